// Debian's chromium, headless, driven by puppeteer-core (which never downloads a browser),
// showing the game's page as a phone does: 360 x 640 CSS px at 3 device px each, i.e. a
// 1080 x 1920 screen, with touch.
'use strict';

const puppeteer = require('puppeteer-core');

const executablePath = process.env.DIFF_CHROMIUM || '/usr/bin/chromium';
const baseUrl = process.env.DIFF_WEB_URL || 'http://127.0.0.1:8080/';

async function launch() {
  return puppeteer.launch({
    executablePath,
    headless: true,
    args: [
      '--no-sandbox',
      // Software WebGL, as on a machine without a GPU.
      '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    ],
  });
}

// A tab at phone size whose console lines are kept (and printed when DIFF_WEB_VERBOSE=1).
async function openPhonePage(browser, query = '') {
  const page = await browser.newPage();
  page.consoleLines = [];
  page.on('console', (msg) => {
    page.consoleLines.push(msg.text());
    if (process.env.DIFF_WEB_VERBOSE === '1') console.log('page: ' + msg.text());
  });
  page.on('pageerror', (error) => page.consoleLines.push('page error: ' + error.message));
  await page.emulate({
    viewport: { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Mobile Safari/537.36',
  });
  await page.goto(baseUrl + query, { waitUntil: 'load' });
  return page;
}

module.exports = { launch, openPhonePage, baseUrl };
