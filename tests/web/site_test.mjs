// The site in headless Chromium (Debian's, driven by playwright-core):
// the still frames at five times of each part against the native screenshots
// of those times, with the stored references' tolerance; the live show started
// with the button, its clock running and the part changing on Space; its end
// and Play again; the words the page says without WebGL and when a download
// fails; no errors in the console. With --fps it prints the frames per
// second of each part and the page's own work per frame instead.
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
    const [web, native] = await reducedPictures(page, `${base}/native/${ms}.png`);
    let sum = 0;
    let worst = 0;
    for (let i = 0; i < web.length; ++i) {
      const difference = Math.abs(web[i] - native[i]);
      sum += difference;
      worst = Math.max(worst, difference);
    }
    if (ms === kSpectrumTime)
      await sameSpectrum(page, `${base}/native/spectrum-${ms}.txt`);
    const mean = sum / web.length;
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
  await page.click('#start', { noWaitAfter: true });
  await page.waitForTimeout(500);
  const ms = await musicMs(page);
  check(ms < 5000, `Play again starts from the beginning (${ms} ms)`);
  await page.close();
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
    await problems(browser, base);
    check(errors.length === 0, `no errors in the console${errors.length ? ': ' + errors.join(' | ') : ''}`);
  }
} finally {
  await browser.close();
  server.close();
}
process.exit(failures ? 1 : 0);
