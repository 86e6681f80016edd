// The game's page in Debian's chromium: a new player's start, level 1 played by its spots
// with touch taps, the win window, the save surviving a reload, and a pinch to 200 %. The
// screenshots (1080 x 1920 device px) go to tests/web/shots, or DIFF_WEB_SHOTS.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { launch, openPhonePage } = require('./support/browser');
const game = require('./support/game');

const shots = process.env.DIFF_WEB_SHOTS || path.join(__dirname, 'shots');
fs.mkdirSync(shots, { recursive: true });

const play = 'Game/**/GameWindow';

test('the page plays, saves to IndexedDB and zooms on a phone', { timeout: 600000 }, async (t) => {
  const browser = await launch();
  t.after(() => browser.close());

  // A new player's start: the page runs the scenario script (the harness's language) through
  // the tutorial into level 1.
  let page = await openPhonePage(browser, '?script=/tests/scripts/tutorial.script');
  await game.waitNode(page, 'Game/Layer0/MainWindow/obj_Main');
  await game.waitNode(page, play + '/**/obj_UpPart/obj_AreaInfo/Clicker_0/btn_Clicker', 120);
  await game.waitText(page, play + '/**/txt_LevelName', 'Level 1');
  await game.pause(800);

  await t.test('level 1 is won by touching its spots, with sound', async () => {
    const audioState = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext
                                                   ? Module.SDL2.audioContext.state : 'none'));
    // Headless chromium lets a page's sound start before any touch, so only the outcome can be
    // seen here: the page's sound runs once it has been touched.
    const spots = await game.findNodes(page, play + '/**/obj_UpPart/obj_AreaInfo/Clicker_*/btn_Clicker');
    assert.ok(spots.length >= 3, 'level 1 has its differences (' + spots.length + ')');
    for (const spot of spots) {
      const c = game.centre(spot);
      await game.tapCanvas(page, c.x, c.y);
      await game.pause(250);
    }
    assert.strictEqual(await audioState(), 'running', 'the sound plays after the first touch');
    await game.waitText(page, 'Game/**/GameSettlementWindow/**/txt_Level', 'Level 1', 30);
    await game.pause(2500);
    await page.screenshot({ path: path.join(shots, 'win.png') });
  });

  await t.test('the save survives going to the background and a reload', async () => {
    await game.sendToBackground(page);
    await page.reload({ waitUntil: 'load' });
    await game.waitNode(page, 'Game/Layer0/MainWindow/obj_Main');
    await game.waitText(page, 'Game/**/obj_LevelCard/txt_Level', 'Level 2');
    assert.strictEqual(await game.findNode(page, 'Game/**/NewGuideWindow/obj_Main'), undefined,
                       'no tutorial for a returning player');
    await game.pause(1500);
    await page.screenshot({ path: path.join(shots, 'home.png') });
  });

  await t.test('a two-finger pinch zooms level 2 to 200 %', async () => {
    await game.tapNode(page, 'Game/**/obj_LevelCard/obj_Start');
    await game.waitNode(page, play + '/**/obj_UpPart/obj_AreaInfo/Clicker_0/btn_Clicker', 120);
    await game.waitText(page, play + '/**/txt_LevelName', 'Level 2');
    await game.pause(800);
    // The zoom grows by the fingers' spread (200 canvas px: 100 %). A touch screen reports
    // whole CSS px, 3 canvas px here: 67 px of spread is 201 canvas px.
    await game.pinchCanvas(page, 540, 1359, 210, 411);
    await game.pause(500);
    const upper = await game.findNode(page, play + '/**/txt_UpScaler');
    const lower = await game.findNode(page, play + '/**/txt_DownScaler');
    assert.match(upper.text, /^\d+%$/);
    assert.ok(Math.abs(parseInt(upper.text, 10) - 200) <= 1, 'zoomed to 200 %: ' + upper.text);
    assert.strictEqual(lower.text, upper.text, 'both pictures zoom together');
    await game.pause(500);
    await page.screenshot({ path: path.join(shots, 'zoomed.png') });
  });

  // Nothing went wrong on the page itself.
  const errors = page.consoleLines.filter((line) => line.startsWith('page error'));
  assert.deepStrictEqual(errors, []);
});
