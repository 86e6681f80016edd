// The web page's three figures, in Debian's chromium with software WebGL, served from
// loopback (run through tests/web/run.sh, which serves the page):
//  - the download before the first level's pictures: every response's bytes on the wire
//    (compressed) from the page's request to the home page ready for taps, the level
//    pictures left out (the award pictures that follow the start are reported apart);
//  - the page load to the home page ready for taps (a new player: the tutorial's first
//    difference waiting for a tap), median of three loads in fresh browser profiles;
//  - the play frame over 300 frames of a level with marks, still and while a zoomed picture
//    is dragged, as the page measures it: each frame's own run time, and the time from one
//    frame's start to the next (which holds the browser's drawing of the frame before, as
//    software WebGL does it); median and 90th percentile.
'use strict';

const path = require('node:path');
const support = path.join(__dirname, '../../tests/web/support');
const { launch, openPhonePage } = require(path.join(support, 'browser'));
const game = require(path.join(support, 'game'));

const homeReady = 'Game/**/NewGuideWindow/**/obj_UpPart/obj_ClickArea/Clicker_0/btn_Clicker';

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}
function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
}

async function loadOnce() {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    const urls = new Map();
    const bytes = [];
    cdp.on('Network.responseReceived', (e) => urls.set(e.requestId, e.response.url));
    cdp.on('Network.loadingFinished', (e) => bytes.push({ url: urls.get(e.requestId), size: e.encodedDataLength }));
    page.consoleLines = [];
    page.on('console', (m) => page.consoleLines.push(m.text()));
    await page.emulate({
      viewport: { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
      userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile',
    });
    await page.goto(process.env.DIFF_WEB_URL, { waitUntil: 'domcontentloaded' });
    await page.waitForFunction((pattern) => {
      if (!window.Module || !Module.dumpScene) return false;
      const re = new RegExp('^' + pattern.split('/').map((p) => (p === '**' ? '(?:[^/]+/)*' : p + '/')).join('') + '$');
      return Module.dumpScene().some((n) => n.active && re.test(n.path + '/'));
    }, { polling: 20, timeout: 60000 }, homeReady);
    const loadMs = await page.evaluate(() => performance.now());
    const before = bytes.filter((b) => b.url);
    return { loadMs, before };
  } finally {
    await browser.close();
  }
}

async function frames() {
  const browser = await launch();
  try {
    const page = await openPhonePage(browser, '?script=/tests/scripts/tutorial.script');
    const play = 'Game/**/GameWindow';
    await game.waitNode(page, play + '/**/obj_UpPart/obj_AreaInfo/Clicker_0/btn_Clicker', 120);
    await game.pause(1000);
    const spots = await game.findNodes(page, play + '/**/obj_UpPart/obj_AreaInfo/Clicker_*/btn_Clicker');
    for (const spot of spots.slice(0, 2)) {
      const c = game.centre(spot);
      await game.tapCanvas(page, c.x, c.y);
      await game.pause(300);
    }
    await game.pause(2000);
    const still = await page.evaluate(() => Module.frameTimes());
    // Zoomed and dragged: every frame draws both pictures moved.
    await game.pinchCanvas(page, 540, 1359, 210, 411);
    const cdp = await page.createCDPSession();
    const start = await game.canvasToPage(page, 540, 1360);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: start.x, y: start.y, id: 1 }] });
    for (let i = 0; i < 320; ++i) {
      const dx = 30 * Math.sin(i / 20);
      await cdp.send('Input.dispatchTouchEvent', {
        type: 'touchMove', touchPoints: [{ x: start.x + dx, y: start.y + dx / 2, id: 1 }],
      });
      await game.pause(16);
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const dragged = await page.evaluate(() => Module.frameTimes());
    return { still, dragged };
  } finally {
    await browser.close();
  }
}

(async () => {
  const loads = [];
  for (let i = 0; i < 3; ++i) loads.push(await loadOnce());
  const first = loads[0].before;
  const total = first.filter((b) => !/\/levels\/[^/]+\.(jpg|png)$/.test(b.url) && !/\/art\.(js|data)$/.test(b.url))
    .reduce((sum, b) => sum + b.size, 0);
  const art = first.filter((b) => /\/art\.(js|data)$/.test(b.url)).reduce((sum, b) => sum + b.size, 0);
  const byFile = first.filter((b) => b.size > 20000).map((b) => `${(b.size / 1e6).toFixed(3)} MB ${b.url.replace(process.env.DIFF_WEB_URL, '/')}`);
  console.log('download before the first level\'s pictures: ' + (total / 1e6).toFixed(2) + ' MB compressed (limit 3 MB)');
  console.log('  the larger files:\n    ' + byFile.join('\n    '));
  console.log('  award pictures fetched after the start: ' + (art / 1e6).toFixed(2) + ' MB');
  console.log('page load to the home page ready for taps: median ' + median(loads.map((l) => l.loadMs)).toFixed(0) +
              ' ms of ' + loads.map((l) => l.loadMs.toFixed(0)).join(', ') + ' (limit 2500 ms)');
  const f = await frames();
  const line = (name, t) => {
    t = t.slice(-300);
    return `${name}: median ${median(t).toFixed(2)} ms, 90th percentile ${percentile(t, 0.9).toFixed(2)} ms over ${t.length} frames`;
  };
  console.log('play frame (limit: median 16.7 ms); run = the frame\'s own work, interval = start to start');
  for (const [name, times] of [['level with marks, still', f.still], ['zoomed level with marks, dragged', f.dragged]]) {
    console.log('  ' + line(name + ', run', times.run));
    console.log('  ' + line(name + ', interval', times.interval));
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
