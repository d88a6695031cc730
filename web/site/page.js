// Loads the module and the packed assets with a progress bar, then starts
// the show on a click (browsers start sound only after one). The address's
// #t=MS starts at a music position; #t=MS&paused shows that frame, still.
'use strict';

const kShowEndMs = 127900;
const kFiles = ['stillbloom.wasm', 'stillbloom.data'];

const panel = document.getElementById('panel');
const message = document.getElementById('message');
const bar = document.getElementById('bar');
const startButton = document.getElementById('start');
const keys = document.getElementById('keys');

function say(text) {
  message.textContent = text;
  panel.hidden = false;
}

function sayProblem(text) {
  say(text);
  bar.hidden = true;
  startButton.hidden = true;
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
          bar.firstElementChild.style.width = `${Math.min(100, (100 * received) / total)}%`;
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

window.addEventListener('keydown', (event) => {
  if (event.code === 'KeyF' && !event.repeat)
    toggleFullScreen();
  else if (event.code === 'Escape' && document.fullscreenElement)
    document.exitFullscreen();
});

// What the module calls (web/page.cpp).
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
    bar.hidden = true;
    startButton.hidden = false;
    keys.hidden = false;
    startButton.textContent = 'Start';
    startButton.onclick = () => {
      // Resumed in the click itself, the only place a browser allows it.
      if (Module.audio)
        Module.audio.context.resume();
      panel.hidden = true;
      Module._webStart();
      document.body.dataset.state = 'playing';
    };
    startButton.focus();
    document.body.dataset.state = 'ready';
  },
  still() {
    panel.hidden = true;
    document.body.dataset.state = 'still';
  },
  // Our main-thread work per live frame, ms: the last thousand, for the page's figures.
  frameWorkMs: [],
  frameWork(ms) {
    if (this.frameWorkMs.push(ms) > 1000)
      this.frameWorkMs.shift();
  },
  ended() {
    say('The show has ended.');
    startButton.textContent = 'Play again';
    startButton.hidden = false;
    startButton.onclick = () => {
      panel.hidden = true;
      Module._webPlayAgain();
      document.body.dataset.state = 'playing';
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
      canvas: document.getElementById('screen'),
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
