// The site in headless Chromium (Debian's, driven by playwright-core):
// the still frames at five times of each part against the native screenshots
// of those times, with the stored references' tolerance; the live show started
// with the button, its clock running and the part changing on Space; its end,
// its end panel readable over the last picture, and Play again; a paused page
// resized, keys, an edited address and the seek bar seeking exactly; the
// words the page says without WebGL and when a download fails; no errors in
// the console. With --fps it prints the frames per second of each part and
// the page's own work per frame instead.
//
// node site_test.mjs SITE_DIR NATIVE_DIR [--fps]
// NATIVE_DIR holds MS.png for each of kStillTimes and kSpreadTimes (build/demo --screenshot MS MS.png).
// With SAVE_FRAMES=DIR set, the browser's still frames are saved there as MS.png.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { chromium } from 'playwright-core';

// One time in each part, ms.
export const kStillTimes = [2100, 12300, 55000, 70000, 80000, 90000, 112000];
// Four more in each part, at about 15, 40, 65 and 90 % of it: a picture that
// matches at one time can differ a few seconds later.
export const kSpreadTimes = [1600, 4300, 7000, 9700, 15600, 23700, 31700, 39800, 46200, 51400, 56700, 61900, 65600, 68300, 71000, 73600, 76300, 79000, 81700, 84300, 88600, 94000, 99400, 104800, 110100, 115400, 120600, 125800];
// The still frame whose spectrum is compared with the native one's
// (NATIVE_DIR/spectrum-MS.txt, build/demo_print_spectrum), band by band.
export const kSpectrumTime = 55000;
const kSpectrumTolerance = 1e-4;
// Where the parts start, ms (timeline/schedule.h).
const kPartStarts = [0, 10800, 43000, 64000, 74700, 85400, 107000];
const kMeanTolerance = 1.5; // levels, on the 4x4-reduced picture
const kChannelTolerance = 48;

const [siteDir, nativeDir, mode] = process.argv.slice(2);
const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.png': 'image/png', '.data': 'application/octet-stream' };

function serve() {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = path.startsWith('/native/') ? join(nativeDir, path.slice(8))
                                             : join(siteDir, path === '/' ? 'index.html' : path);
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
                                'Content-Length': body.length });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok)
    failures++;
}

// A fresh page that records console errors into `errors`.
async function openPage(browser, errors) {
  const page = await browser.newPage({ viewport: { width: 1024, height: 768 }, deviceScaleFactor: 1 });
  page.on('console', (message) => {
    if (message.type() === 'error')
      errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  return page;
}

async function waitForState(page, states, timeout = 120000) {
  await page.waitForFunction((wanted) => wanted.includes(document.body.dataset.state), states, { timeout });
  return page.evaluate(() => document.body.dataset.state);
}

// Mean of each 4x4 block of the canvas and of the native picture, RGB, in the page.
async function reducedPictures(page, nativeUrl) {
  return page.evaluate(async (url) => {
    const reduce = (source) => {
      const canvas = new OffscreenCanvas(1024, 768);
      const context = canvas.getContext('2d');
      context.drawImage(source, 0, 0);
      const pixels = context.getImageData(0, 0, 1024, 768).data;
      const out = new Float64Array(256 * 192 * 3);
      for (let y = 0; y < 768; ++y)
        for (let x = 0; x < 1024; ++x)
          for (let c = 0; c < 3; ++c)
            out[((y >> 2) * 256 + (x >> 2)) * 3 + c] += pixels[(y * 1024 + x) * 4 + c];
      return out.map((sum) => sum / 16);
    };
    const image = new Image();
    image.src = url;
    await image.decode();
    return [reduce(document.getElementById('screen')), reduce(image)];
  }, nativeUrl);
}

// Mean and worst difference of the 4x4-reduced canvas from the native screenshot at ms.
async function differenceFromNative(page, base, ms) {
  const [web, native] = await reducedPictures(page, `${base}/native/${ms}.png`);
  let sum = 0;
  let worst = 0;
  for (let i = 0; i < web.length; ++i) {
    const difference = Math.abs(web[i] - native[i]);
    sum += difference;
    worst = Math.max(worst, difference);
  }
  return { mean: sum / web.length, worst };
}

async function sameSpectrum(page, nativeUrl) {
  const [web, native] = await page.evaluate(async (url) => {
    const text = await (await fetch(url)).text();
    const bands = text.trim().split('\n').map(Number);
    return [bands.map((_, band) => Module._webSpectrumBand(band)), bands];
  }, nativeUrl);
  const worst = Math.max(...native.map((value, band) => Math.abs(value - web[band])));
  check(native.length === 512 && worst <= kSpectrumTolerance,
        `the spectrum at ${kSpectrumTime} ms as native: ${native.length} bands, worst ${worst.toExponential(2)}`);
}

// The still frame at `ms` against the native one: [within the tolerance, what was seen].
async function stillFrame(browser, base, errors, ms) {
  const page = await openPage(browser, errors);
  try {
    await page.goto(`${base}/#t=${ms}&paused`);
    const state = await waitForState(page, ['still', 'failed']);
    if (state !== 'still')
      return [false, `still frame at ${ms} ms: ${await page.textContent('#message')}`];
    if (process.env.SAVE_FRAMES)
      await page.locator('#screen').screenshot({ path: join(process.env.SAVE_FRAMES, `${ms}.png`) });
    const { mean, worst } = await differenceFromNative(page, base, ms);
    if (ms === kSpectrumTime)
      await sameSpectrum(page, `${base}/native/spectrum-${ms}.txt`);
    return [mean <= kMeanTolerance && worst <= kChannelTolerance,
            `frame at ${ms} ms (part ${kPartStarts.findLastIndex((s) => s <= ms)}) as native: ` +
            `mean ${mean.toFixed(3)}, worst ${worst.toFixed(1)} levels`];
  } finally {
    await page.close();
  }
}

async function stillFrames(browser, base, errors, times) {
  for (const ms of times)
    check(...await stillFrame(browser, base, errors, ms));
}

const musicMs = (page) => page.evaluate(() => Module._webMusicMs());
const part = (page) => page.evaluate(() => Module._webPart());

async function startedAt(browser, base, errors, ms) {
  const page = await openPage(browser, errors);
  await page.goto(`${base}/#t=${ms}`);
  await waitForState(page, ['ready', 'failed']);
  await page.click('#start', { noWaitAfter: true, timeout: 120000 });
  return page;
}

async function livePlay(browser, base, errors) {
  const page = await startedAt(browser, base, errors, 60000);
  check(await page.title() === 'STILLBLOOM', 'the page is titled STILLBLOOM');
  await page.waitForTimeout(300);
  const first = await musicMs(page);
  await page.waitForFunction((from) => Module._webMusicMs() > from + 500, first, { timeout: 20000 })
    .catch(() => {});
  const later = await musicMs(page);
  check(later > first + 500, `the music clock runs after the start button (${first} -> ${later} ms)`);
  const before = await part(page);
  await page.keyboard.press('Space');
  await page.waitForFunction((from) => Module._webPart() !== from, before, { timeout: 10000 }).catch(() => {});
  const after = await part(page);
  check(after === before + 1, `Space moves to the next part (${before} -> ${after})`);
  const beforeSeek = await musicMs(page);
  await page.keyboard.press('ArrowRight');
  await page.waitForTimeout(300);
  const afterSeek = await musicMs(page);
  check(afterSeek >= beforeSeek + 5000, `Right seeks 5 s on (${beforeSeek} -> ${afterSeek} ms)`);
  await page.close();
}

// Started near the end, the show ends by itself, says so and plays again from the start.
async function showEnds(browser, base, errors) {
  const page = await startedAt(browser, base, errors, 126500);
  const state = await waitForState(page, ['ended'], 60000).catch(() => 'not ended');
  const said = await page.textContent('#message');
  const button = await page.textContent('#start');
  check(state === 'ended' && /ended/.test(said) && button === 'Play again',
        `the show ends by itself and says so (${state}: "${said}", button "${button}")`);
  await panelReadable(page, 'the end panel over the last picture');
  await page.click('#start', { noWaitAfter: true });
  await page.waitForTimeout(500);
  const ms = await musicMs(page);
  check(ms < 5000, `Play again starts from the beginning (${ms} ms)`);
  await page.close();
}

// ---- The page's controls: paused frames, the address, the seek bar, the end panel.

const pageState = (page) => page.evaluate(() => document.body.dataset.state);

async function stillAt(browser, base, errors, ms, viewport) {
  const page = await openPage(browser, errors);
  if (viewport)
    await page.setViewportSize(viewport);
  await page.goto(`${base}/#t=${ms}&paused`);
  await waitForState(page, ['still', 'failed']);
  return page;
}

// Waits until the paused page shows ms, then compares it with the native screenshot.
async function pausedLikeNative(page, base, ms, how) {
  await page.waitForFunction((wanted) => document.body.dataset.state === 'still' && Module._webMusicMs() === wanted,
                             ms, { timeout: 60000 }).catch(() => {});
  const shown = await musicMs(page);
  const { mean, worst } = shown === ms ? await differenceFromNative(page, base, ms) : { mean: NaN, worst: NaN };
  check(mean <= kMeanTolerance && worst <= kChannelTolerance,
        `${how}: paused at ${shown} ms (wanted ${ms}), as native: mean ${mean.toFixed(3)}, worst ${worst.toFixed(1)}`);
}

// A paused page that grows keeps the still's 4:3 shape, with black bars at the sides.
async function pausedResize(browser, base, errors) {
  const page = await stillAt(browser, base, errors, 55000);
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  const shape = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const copy = new OffscreenCanvas(canvas.width, canvas.height);
    const context = copy.getContext('2d');
    context.drawImage(canvas, 0, 0);
    const column = (x) => {
      const pixels = context.getImageData(x, 0, 1, canvas.height).data;
      let brightest = 0;
      for (let i = 0; i < pixels.length; i += 4)
        brightest = Math.max(brightest, pixels[i], pixels[i + 1], pixels[i + 2]);
      return brightest;
    };
    // 800 high at 4:3 is 1067 wide: bars of 106 pixels on each side.
    return { width: canvas.width, height: canvas.height, left: column(100), right: column(1179),
             inside: Math.max(column(120), column(640), column(1160)) };
  });
  check(shape.width === 1280 && shape.height === 800 && shape.left === 0 && shape.right === 0 && shape.inside > 40,
        `a paused page resized to 1280x800 keeps 4:3 with bars (canvas ${shape.width}x${shape.height}, ` +
        `bars ${shape.left}/${shape.right}, picture ${shape.inside})`);
  await page.close();
}

// A paused frame says so; the address follows it, and an edited address
// moves it; P goes on and pauses; the keys and the bar seek exactly.
async function pausedControls(browser, base, errors) {
  const page = await stillAt(browser, base, errors, 50000);
  const notice = await page.textContent('#notice');
  check(await page.isVisible('#notice') && /Paused/.test(notice) && /Space/.test(notice),
        `a paused page says so and how to go on: "${notice}"`);

  await page.keyboard.press('ArrowRight');
  await pausedLikeNative(page, base, 55000, 'Right while paused');
  check(await page.evaluate(() => location.hash) === '#t=55000&paused', 'the address follows the paused position');
  await page.keyboard.press('Period');
  await page.waitForFunction(() => Module._webMusicMs() > 55000, null, { timeout: 30000 }).catch(() => {});
  const stepped = await musicMs(page);
  check(stepped > 55000 && stepped <= 55017, `period steps one frame on (55000 -> ${stepped} ms)`);
  await page.keyboard.press('Comma');
  await pausedLikeNative(page, base, 55000, 'comma after period');

  await page.keyboard.press('Digit7'); // another part first
  await page.evaluate(() => { location.hash = '#t=70000&paused'; });
  await pausedLikeNative(page, base, 70000, 'an edited address (hashchange)');

  await page.keyboard.press('KeyP');
  await page.waitForFunction(() => Module._webMusicMs() > 70300, null, { timeout: 20000 }).catch(() => {});
  const playing = [await pageState(page), await musicMs(page), await page.evaluate(() => location.hash)];
  check(playing[0] === 'playing' && playing[1] > 70300 && playing[2] === '',
        `P goes on from a still (${playing.join(', ')})`);
  await page.keyboard.press('KeyP');
  await waitForState(page, ['still'], 20000).catch(() => {});
  const pausedMs = await musicMs(page);
  check(await page.evaluate(() => location.hash) === `#t=${pausedMs}&paused`,
        `P pauses again and the address names the frame (${pausedMs} ms)`);
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: 20000 }), page.keyboard.press('KeyS')]);
  const png = await readFile(await download.path());
  const size = [png.readUInt32BE(16), png.readUInt32BE(20)];
  check(download.suggestedFilename() === `stillbloom-${String(pausedMs).padStart(6, '0')}.png` && size.join('x') === '1024x768',
        `S saves the picture as a 1024x768 PNG named by its time (${download.suggestedFilename()}, ${size.join('x')})`);
  await page.close();
}

// The bar's seven chapters sit at the parts' starts; hovering names the part
// under the pointer, and a click or a drag seeks there, in that part.
async function seekBar(browser, base, errors) {
  const page = await stillAt(browser, base, errors, 2100);
  const chapters = await page.$$eval('#track .chapter', (nodes) => nodes.map((node) => {
    const track = node.parentElement.getBoundingClientRect();
    const box = node.getBoundingClientRect();
    return (box.left - track.left) / track.width;
  }));
  const expected = kPartStarts.map((start) => start / 127900);
  check(chapters.length === 7 && chapters.every((left, i) => Math.abs(left - expected[i]) < 1e-3),
        `the seek bar has the seven parts as chapters (${chapters.map((c) => c.toFixed(3)).join(' ')})`);
  const track = await page.locator('#track').boundingBox();
  const xAt = (ms) => track.x + (track.width * ms) / 127900;
  const tolerance = 127900 / track.width; // one pixel of the bar
  for (const [wanted, ms] of [[1, 30000], [5, 90000], [6, 120000]]) {
    await page.mouse.move(xAt(ms), track.y + track.height / 2);
    const tip = await page.textContent('#tip');
    await page.mouse.down();
    await page.mouse.up();
    await page.waitForFunction((p) => Module._webPart() === p, wanted, { timeout: 30000 }).catch(() => {});
    const at = [await part(page), await musicMs(page)];
    check(tip.startsWith(`${wanted + 1} `) && at[0] === wanted && Math.abs(at[1] - ms) <= tolerance,
          `a click on the bar at ${ms} ms names and seeks part ${wanted} ("${tip}", part ${at[0]} at ${at[1]} ms)`);
  }
  await page.mouse.move(xAt(20000), track.y + track.height / 2);
  await page.mouse.down();
  await page.mouse.move(xAt(45000), track.y + track.height / 2, { steps: 5 });
  await page.mouse.up();
  await page.waitForFunction(() => Module._webPart() === 2, null, { timeout: 30000 }).catch(() => {});
  const dragged = await musicMs(page);
  check(Math.abs(dragged - 45000) <= tolerance, `a drag along the bar seeks to where it ends (${dragged} ms)`);
  await page.close();
}

// WCAG's contrast of two colours given as [r, g, b], 0..255.
function contrast(a, b) {
  const luminance = (rgb) => {
    const [r, g, b] = rgb.map((v) => {
      const c = v / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

// Each text of the panel against the worst of what lies under it (its box
// on the screen with the text hidden): at least 4.5, as for body text.
async function panelReadable(page, what) {
  for (const selector of ['h1', '#message', '#keys']) {
    if (!await page.isVisible(selector))
      continue;
    const box = await page.locator(selector).boundingBox();
    const color = await page.$eval(selector, (node) => getComputedStyle(node).color.match(/\d+/g).map(Number));
    await page.$eval(selector, (node) => { node.style.visibility = 'hidden'; });
    const under = await page.screenshot({ clip: box });
    await page.$eval(selector, (node) => { node.style.visibility = ''; });
    const pixels = await page.evaluate(async (png) => {
      const image = new Image();
      image.src = `data:image/png;base64,${png}`;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return Array.from(context.getImageData(0, 0, image.width, image.height).data);
    }, under.toString('base64'));
    let worst = Infinity;
    for (let i = 0; i < pixels.length; i += 4)
      worst = Math.min(worst, contrast(color, pixels.slice(i, i + 3)));
    check(worst >= 4.5, `${what}: ${selector} reads against what is under it (contrast ${worst.toFixed(1)})`);
  }
}

async function problems(browser, base) {
  const ignored = [];
  let page = await openPage(browser, ignored);
  await page.addInitScript(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind.startsWith('webgl') ? null : getContext.call(this, kind, ...rest);
    };
  });
  await page.goto(base);
  await waitForState(page, ['failed'], 20000);
  const noWebGl = await page.textContent('#message');
  check(/WebGL/.test(noWebGl) && /video/.test(noWebGl), `without WebGL the page says so: "${noWebGl}"`);
  await page.close();

  page = await openPage(browser, ignored);
  await page.route('**/stillbloom.data', (route) => route.abort());
  await page.goto(base);
  await waitForState(page, ['failed'], 20000);
  const failed = await page.textContent('#message');
  check(/stillbloom\.data/.test(failed), `a failed download is named: "${failed}"`);
  await page.close();
}

// The value below which `fraction` of the sorted values lie.
const quantile = (sorted, fraction) => sorted[Math.min(sorted.length - 1, Math.floor(fraction * sorted.length))];

// Frames per second over 4 s from a second into each part, counted in the
// page, and the page's own work per frame over them (median, 95th percentile).
async function partRates(browser, base) {
  const errors = [];
  const parts = process.env.PARTS ? process.env.PARTS.split(',').map(Number) : kPartStarts.keys();
  for (const p of parts) {
    const page = await startedAt(browser, base, errors, kPartStarts[p] + 1000);
    await page.waitForTimeout(1000);
    await page.evaluate(() => { Module.page.frameWorkMs.length = 0; });
    const fps = await page.evaluate(() => new Promise((resolve) => {
      let frames = 0;
      const begin = performance.now();
      const count = (now) => {
        ++frames;
        if (now - begin < 4000)
          requestAnimationFrame(count);
        else
          resolve((frames * 1000) / (now - begin));
      };
      requestAnimationFrame(count);
    }));
    const work = (await page.evaluate(() => Module.page.frameWorkMs)).sort((a, b) => a - b);
    console.log(`part ${p}: ${fps.toFixed(1)} frames per second; own work per frame: median ` +
                `${quantile(work, 0.5).toFixed(1)} ms, 95th percentile ${quantile(work, 0.95).toFixed(1)} ms`);
    await page.close();
  }
}

const server = await serve();
const base = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
});
try {
  if (mode === '--fps') {
    await partRates(browser, base);
  } else {
    const errors = [];
    await stillFrames(browser, base, errors, [...kStillTimes, ...kSpreadTimes]);
    await livePlay(browser, base, errors);
    await showEnds(browser, base, errors);
    await pausedResize(browser, base, errors);
    await pausedControls(browser, base, errors);
    await seekBar(browser, base, errors);
    await problems(browser, base);
    check(errors.length === 0, `no errors in the console${errors.length ? ': ' + errors.join(' | ') : ''}`);
  }
} finally {
  await browser.close();
  server.close();
}
process.exit(failures ? 1 : 0);
