// The game's page as the tests see it: the scene dump (the headless harness's, read through
// the page's hook), node lookups with the harness's patterns, and real touches sent through
// the browser's input pipeline at canvas positions.
'use strict';

const kCanvasWidth = 1080;
const kCanvasHeight = 1920;

// A harness pattern ("Game/**/obj_Start", "Clicker_*", a trailing "#i") as a matcher of paths.
function patternMatcher(pattern) {
  let index = 0;
  const hash = pattern.match(/#(\d+)$/);
  if (hash) {
    index = Number(hash[1]);
    pattern = pattern.slice(0, hash.index);
  }
  const parts = pattern.split('/').map((part) => {
    if (part === '**') return '(?:[^/]+/)*';
    if (part === '*') return '[^/]+/';
    return part.replace(/[.+?^${}()|[\]\\]/g, '\\$&').replace(/\*/g, '[^/]*') + '/';
  });
  const regex = new RegExp('^' + parts.join('') + '$');
  return { test: (path) => regex.test(path + '/'), index };
}

async function dump(page) {
  return page.evaluate(() => (window.Module && Module.dumpScene ? Module.dumpScene() : []));
}

// The active nodes matching the pattern, in draw order.
async function findNodes(page, pattern) {
  const matcher = patternMatcher(pattern);
  return (await dump(page)).filter((node) => node.active && matcher.test(node.path));
}

async function findNode(page, pattern) {
  const matcher = patternMatcher(pattern);
  return (await findNodes(page, pattern))[matcher.index];
}

// Waits (real time, polling the dump) until a node matches; fails after `seconds`.
async function waitNode(page, pattern, seconds = 60) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const node = await findNode(page, pattern);
    if (node) return node;
    if (Date.now() > deadline) {
      throw new Error('no node ' + pattern + ' after ' + seconds + ' s; page said:\n' +
                      page.consoleLines.slice(-30).join('\n'));
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

async function waitText(page, pattern, text, seconds = 60) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const node = await findNode(page, pattern);
    if (node && node.text === text) return node;
    if (Date.now() > deadline) {
      throw new Error('no node ' + pattern + ' reading "' + text + '" after ' + seconds + ' s (found ' +
                      JSON.stringify(node && node.text) + ')');
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Canvas px to the page's CSS px: the canvas fills the page and the game letterboxes its
// portrait canvas in it.
async function canvasToPage(page, x, y) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const scale = Math.min(box.width / kCanvasWidth, box.height / kCanvasHeight);
  const left = box.left + (box.width - kCanvasWidth * scale) / 2;
  const top = box.top + (box.height - kCanvasHeight * scale) / 2;
  return { x: left + x * scale, y: top + y * scale };
}

function centre(node) {
  const [x, y, w, h] = node.rect;
  return { x: x + w / 2, y: y + h / 2 };
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function touchSession(page) {
  if (!page.touchSession) page.touchSession = await page.createCDPSession();
  return page.touchSession;
}

// One finger down and up at a canvas point, as a phone's touch screen sends it.
async function tapCanvas(page, x, y) {
  const at = await canvasToPage(page, x, y);
  const cdp = await touchSession(page);
  const point = { x: at.x, y: at.y, id: 1 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await pause(80);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await pause(80);
}

async function tapNode(page, pattern) {
  const node = await waitNode(page, pattern);
  const c = centre(node);
  await tapCanvas(page, c.x, c.y);
  return node;
}

// Two fingers on a horizontal line through (x, y), `from` canvas px apart, moving apart
// to `to` px over `steps` moves.
async function pinchCanvas(page, x, y, from, to, steps = 12) {
  const cdp = await touchSession(page);
  const fingers = async (distance) => {
    const a = await canvasToPage(page, x - distance / 2, y);
    const b = await canvasToPage(page, x + distance / 2, y);
    return [{ x: a.x, y: a.y, id: 1 }, { x: b.x, y: b.y, id: 2 }];
  };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: await fingers(from) });
  for (let i = 1; i <= steps; ++i) {
    await pause(30);
    await cdp.send('Input.dispatchTouchEvent', {
      type: 'touchMove', touchPoints: await fingers(from + ((to - from) * i) / steps),
    });
  }
  await pause(50);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await pause(100);
}

// Minimises the browser window (the tab is hidden, as when the phone shows another app or
// locks), waits until the page has written its data folder to IndexedDB, and brings the
// window back.
async function sendToBackground(page) {
  const saved = await page.evaluate(() => Module.backgroundSyncs || 0);
  const cdp = await page.createCDPSession();
  const { windowId } = await cdp.send('Browser.getWindowForTarget');
  await cdp.send('Browser.setWindowBounds', { windowId, bounds: { windowState: 'minimized' } });
  try {
    const deadline = Date.now() + 20000;
    while ((await page.evaluate(() => Module.backgroundSyncs || 0)) <= saved) {
      if (Date.now() > deadline) throw new Error('the page did not write its data folder after going to the background');
      await pause(100);
    }
  } finally {
    await cdp.send('Browser.setWindowBounds', { windowId, bounds: { windowState: 'normal' } });
    await cdp.detach();
  }
}

module.exports = {
  dump, findNode, findNodes, waitNode, waitText, tapCanvas, tapNode, pinchCanvas, centre,
  canvasToPage, sendToBackground, pause, patternMatcher,
};
