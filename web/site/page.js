// Loads the module and the packed assets with a progress bar, then starts
// the show on a click (browsers start sound only after one). The address's
// #t=MS starts at a music position; #t=MS&paused shows that frame, still,
// and follows a paused show's position, so that a paused frame can be shared
// as a link. The keys and the seek bar are those of the native player, as
// far as a page can have them.
'use strict';

const kShowEndMs = 127900;
const kPartCount = 7;
const kSeekStepMs = 5000; // Left and Right
const kBarShownMs = 2000; // after the pointer last moved
const kFiles = ['stillbloom.wasm', 'stillbloom.data'];

const panel = document.getElementById('panel');
const message = document.getElementById('message');
const progress = document.getElementById('progress');
const startButton = document.getElementById('start');
const keys = document.getElementById('keys');
const screen = document.getElementById('screen');
const notice = document.getElementById('notice');
const toast = document.getElementById('toast');
const seekBar = document.getElementById('seek');
const track = document.getElementById('track');
const played = document.getElementById('played');
const knob = document.getElementById('knob');
const tip = document.getElementById('tip');
const clock = document.getElementById('clock');

function say(text) {
  message.textContent = text;
  panel.hidden = false;
}

function sayProblem(text) {
  say(text);
  progress.hidden = true;
  startButton.hidden = true;
  seekBar.hidden = true;
  notice.hidden = true;
  document.body.dataset.state = 'failed';
}

// #t=MS and #t=MS&paused; anything else starts at the beginning.
function startFromAddress() {
  const fields = new URLSearchParams(location.hash.slice(1));
  const ms = Number(fields.get('t'));
  return {
    startMs: Number.isFinite(ms) ? Math.min(Math.max(Math.round(ms), 0), kShowEndMs) : 0,
    still: fields.has('paused'),
  };
}

function hasWebGl2() {
  return !!document.createElement('canvas').getContext('webgl2');
}

// Each file as an ArrayBuffer; the bar follows the bytes of all of them.
async function download(names) {
  const responses = await Promise.all(names.map(async (name) => {
    let response;
    try {
      response = await fetch(name);
    } catch (error) {
      throw new Error(`${name} could not be downloaded (${error.message}).`);
    }
    if (!response.ok)
      throw new Error(`${name} could not be downloaded (${response.status} ${response.statusText}).`);
    return response;
  }));
  const sizes = responses.map((r) => Number(r.headers.get('Content-Length')) || 0);
  const total = sizes.reduce((a, b) => a + b, 0);
  let received = 0;
  return Promise.all(responses.map(async (response, i) => {
    const chunks = [];
    const reader = response.body.getReader();
    try {
      for (;;) {
        const { done, value } = await reader.read();
        if (done)
          break;
        chunks.push(value);
        received += value.length;
        if (total)
          progress.firstElementChild.style.width = `${Math.min(100, (100 * received) / total)}%`;
      }
    } catch (error) {
      throw new Error(`${names[i]} could not be downloaded (${error.message}).`);
    }
    return new Blob(chunks).arrayBuffer();
  }));
}

function loadScript(name) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = name;
    script.onload = resolve;
    script.onerror = () => reject(new Error(`${name} could not be downloaded.`));
    document.body.appendChild(script);
  });
}

function toggleFullScreen() {
  if (document.fullscreenElement)
    document.exitFullscreen();
  else
    document.documentElement.requestFullscreen().catch(() => {});
}

// Music time as m:ss.t.
function clockText(ms) {
  const tenths = Math.floor(ms / 100);
  const seconds = Math.floor(tenths / 10);
  return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}.${tenths % 10}`;
}

// ---- The show, once the module runs --------------------------------------

const parts = []; // {startMs, name} of each part, from the module
let muted = false;

const running = () => ['playing', 'still'].includes(document.body.dataset.state);
const isPaused = () => Module._webPaused() === 1;
const musicMs = () => Module._webMusicMs();
const partAt = (ms) => parts.findLastIndex((part) => part.startMs <= ms);

// Sound may start only in a click or a key, so this is called in them.
function resumeSound() {
  if (Module.audio)
    Module.audio.context.resume();
}

function soundMayPlay() {
  return !Module.audio || Module.audio.context.state === 'running';
}

let toastTimer = 0;
function sayBriefly(text) {
  toast.textContent = text;
  toast.hidden = false;
  clearTimeout(toastTimer);
  toastTimer = setTimeout(() => { toast.hidden = true; }, 2500);
}

// After anything that moved or paused the show: the page's state, what the
// paused show says, and the address of a paused frame.
function showWhereTheShowIs() {
  const paused = isPaused();
  const ms = musicMs();
  document.body.dataset.state = paused ? 'still' : 'playing';
  notice.hidden = !paused;
  if (paused) {
    notice.textContent = `Paused at ${clockText(ms)}, ${parts[partAt(ms)].name}. ` +
                         'Click, P or Space to go on; comma and period step a frame.';
    history.replaceState(null, '', `#t=${ms}&paused`);
  } else if (startFromAddress().still) {
    history.replaceState(null, '', location.pathname + location.search);
  }
  seekBar.hidden = false;
  followMusic();
  showBar();
}

function seekTo(ms) {
  Module._webSeek(Math.min(Math.max(Math.round(ms), 0), kShowEndMs));
  showWhereTheShowIs();
}

function setPaused(paused) {
  if (!paused)
    resumeSound();
  Module._webSetPaused(paused ? 1 : 0);
  showWhereTheShowIs();
}

function stepFrame(direction) {
  Module._webStepFrame(direction);
  showWhereTheShowIs();
}

function toggleMute() {
  muted = !muted;
  if (Module.audio && Module.audio.gain)
    Module.audio.gain.gain.value = muted ? 0 : 1;
  sayBriefly(muted ? 'Sound off (M for on)' : 'Sound on');
}

// The show's own 1024x768 picture as a PNG download, named by its music time.
function savePicture() {
  const width = 1024;
  const height = 768;
  const ms = musicMs();
  const pointer = Module._webReadScreen();
  const rgb = Module.HEAPU8.subarray(pointer, pointer + width * height * 3);
  const image = new ImageData(width, height);
  for (let i = 0, j = 0; j < rgb.length; i += 4, j += 3) {
    image.data.set(rgb.subarray(j, j + 3), i);
    image.data[i + 3] = 255;
  }
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  canvas.getContext('2d').putImageData(image, 0, 0);
  const name = `stillbloom-${String(ms).padStart(6, '0')}.png`;
  canvas.toBlob((blob) => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    sayBriefly(`Saved the picture as ${name}`);
  }, 'image/png');
}

// The keys while the show runs: code -> what it does; `once` keys do not repeat when held.
const kShowKeys = {
  Space: () => (isPaused() ? setPaused(false) : (Module._webNextPart(), showWhereTheShowIs())),
  ArrowLeft: () => seekTo(musicMs() - kSeekStepMs),
  ArrowRight: () => seekTo(musicMs() + kSeekStepMs),
  Home: () => seekTo(0),
  KeyP: { once: () => setPaused(!isPaused()) },
  Period: () => stepFrame(1),
  Comma: () => stepFrame(-1),
  KeyM: { once: toggleMute },
  KeyS: { once: savePicture },
};
for (let part = 0; part < kPartCount; ++part) {
  kShowKeys[`Digit${part + 1}`] = () => seekTo(parts[part].startMs);
  kShowKeys[`Numpad${part + 1}`] = kShowKeys[`Digit${part + 1}`];
}

window.addEventListener('keydown', (event) => {
  if (event.ctrlKey || event.metaKey || event.altKey)
    return;
  if (event.code === 'KeyF') {
    if (!event.repeat)
      toggleFullScreen();
    return;
  }
  const action = running() && kShowKeys[event.code];
  if (!action)
    return; // Escape leaves full screen by itself
  event.preventDefault(); // the page neither scrolls nor clicks a focused button
  if (typeof action === 'function')
    action();
  else if (!event.repeat)
    action.once();
  showBar();
});

screen.addEventListener('click', () => {
  if (running())
    setPaused(!isPaused());
});

// A changed #t= in the address moves the show there, paused or playing. A
// page that has had no click yet cannot start its sound, so it shows the
// frame still until one comes.
window.addEventListener('hashchange', () => {
  const { startMs, still } = startFromAddress();
  const state = document.body.dataset.state;
  if (!running() && state !== 'ended' && !(state === 'ready' && still))
    return; // not started yet: the start button reads the address
  panel.hidden = true;
  Module._webGoTo(startMs, still || !soundMayPlay() ? 1 : 0);
  showWhereTheShowIs();
});

// ---- The seek bar --------------------------------------------------------

function buildChapters() {
  for (let part = 0; part < kPartCount; ++part) {
    const startMs = Module._webPartStartMs(part);
    const endMs = part + 1 < kPartCount ? Module._webPartStartMs(part + 1) : kShowEndMs;
    parts.push({ startMs, name: `${part + 1} ${Module.UTF8ToString(Module._webPartName(part))}` });
    const chapter = document.createElement('div');
    chapter.className = part === 0 ? 'chapter first' : 'chapter';
    chapter.style.left = `${(100 * startMs) / kShowEndMs}%`;
    chapter.style.width = `${(100 * (endMs - startMs)) / kShowEndMs}%`;
    chapter.dataset.part = String(part);
    track.insertBefore(chapter, knob);
  }
}

// The music time under a pointer at clientX.
function msAtPointer(clientX) {
  const box = track.getBoundingClientRect();
  return Math.round(Math.min(Math.max((clientX - box.left) / box.width, 0), 1) * kShowEndMs);
}

function followMusic() {
  const ms = musicMs();
  const share = `${(100 * ms) / kShowEndMs}%`;
  played.style.width = share;
  knob.style.left = share;
  clock.textContent = `${clockText(ms)} / ${clockText(kShowEndMs)}`;
  track.setAttribute('aria-valuenow', String(ms));
  track.setAttribute('aria-valuetext', `${clockText(ms)}, part ${parts[partAt(ms)].name}`);
}

function followEveryFrame() {
  if (running())
    followMusic();
  requestAnimationFrame(followEveryFrame);
}

let barTimer = 0;
function showBar() {
  seekBar.classList.remove('faded');
  document.body.classList.remove('idle');
  clearTimeout(barTimer);
  barTimer = setTimeout(() => {
    if (isPaused() || track.matches(':hover') || track.classList.contains('dragging'))
      return showBar();
    seekBar.classList.add('faded');
    document.body.classList.add('idle');
  }, kBarShownMs);
}

function nameUnderPointer(clientX) {
  const ms = msAtPointer(clientX);
  const box = track.getBoundingClientRect();
  tip.textContent = `${parts[partAt(ms)].name} · ${clockText(ms)}`;
  tip.style.left = `${clientX - box.left}px`;
  tip.hidden = false;
}

// A drag seeks at most once a frame; its last position always.
let dragMs = null;
function seekWhileDragging() {
  if (dragMs === null)
    return;
  seekTo(dragMs);
  dragMs = null;
}

track.addEventListener('pointerdown', (event) => {
  track.setPointerCapture(event.pointerId);
  track.classList.add('dragging');
  seekTo(msAtPointer(event.clientX));
});
track.addEventListener('pointermove', (event) => {
  nameUnderPointer(event.clientX);
  if (!track.classList.contains('dragging'))
    return;
  if (dragMs === null)
    requestAnimationFrame(seekWhileDragging);
  dragMs = msAtPointer(event.clientX);
});
track.addEventListener('pointerup', (event) => {
  seekWhileDragging();
  track.classList.remove('dragging');
  track.releasePointerCapture(event.pointerId);
});
track.addEventListener('pointerleave', () => { tip.hidden = true; });
window.addEventListener('pointermove', () => {
  if (running())
    showBar();
});

// ---- What the module calls (web/page.cpp) --------------------------------

function showStarted() {
  panel.hidden = true;
  if (!parts.length) {
    buildChapters();
    followEveryFrame();
  }
  showWhereTheShowIs();
}

const page = {
  noWebGl() {
    sayProblem('This browser has no WebGL 2, which the show draws with. ' +
               'Try another browser, or watch the show as a video: ./play without a display renders one.');
  },
  unsupported(why) {
    sayProblem(`${why} Try another browser, or watch the show as a video.`);
  },
  readyToStart() {
    say('Ready.');
    progress.hidden = true;
    startButton.hidden = false;
    keys.hidden = false;
    startButton.textContent = 'Start';
    startButton.onclick = () => {
      // Resumed in the click itself, the only place a browser allows it.
      resumeSound();
      Module._webGoTo(startFromAddress().startMs, 0);
      showStarted();
    };
    startButton.focus();
    document.body.dataset.state = 'ready';
  },
  still() {
    showStarted();
  },
  // Our main-thread work per live frame, ms: the last thousand, for the page's figures.
  frameWorkMs: [],
  frameWork(ms) {
    if (this.frameWorkMs.push(ms) > 1000)
      this.frameWorkMs.shift();
  },
  ended() {
    say('The show has ended.');
    seekBar.hidden = true;
    notice.hidden = true;
    keys.hidden = false;
    startButton.textContent = 'Play again';
    startButton.hidden = false;
    startButton.onclick = () => {
      resumeSound();
      Module._webGoTo(0, 0);
      showStarted();
    };
    startButton.focus();
    document.body.dataset.state = 'ended';
  },
};

async function main() {
  if (!hasWebGl2()) {
    page.noWebGl();
    return;
  }
  const start = startFromAddress();
  try {
    const [wasm, data] = await download(kFiles);
    window.Module = {
      page,
      startMs: start.startMs,
      still: start.still,
      canvas: screen,
      useWebGL: true, // the legacy GL emulation sets itself up only with this
      wasmBinary: wasm,
      getPreloadedPackage: () => data,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => sayProblem(`The show stopped: ${what}`),
    };
    say('Starting…');
    await loadScript('stillbloom.js');
  } catch (error) {
    sayProblem(error.message);
  }
}

main();
