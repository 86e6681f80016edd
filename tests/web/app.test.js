// The page as a phone app: installable (a manifest with the art pipeline's icons, a service
// worker that answers fetches), in the player's language, and starting again offline from
// what one visit fetched.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const { launch, openPhonePage, baseUrl } = require('./support/browser');
const game = require('./support/game');

// Width and height of a PNG from its header.
function pngSize(bytes) {
  assert.strictEqual(bytes.subarray(1, 4).toString('latin1'), 'PNG');
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

test('the page installs as an app and starts offline', { timeout: 600000 }, async (t) => {
  const browser = await launch();
  t.after(() => browser.close());

  await t.test('its manifest names the game, a portrait standalone app, with both icons', async () => {
    const manifest = await (await fetch(new URL('manifest.webmanifest', baseUrl))).json();
    assert.strictEqual(manifest.name, 'Spot the Difference');
    assert.strictEqual(manifest.display, 'standalone');
    assert.strictEqual(manifest.orientation, 'portrait');
    assert.ok(manifest.start_url);
    for (const size of [192, 512]) {
      const icon = manifest.icons.find((i) => i.sizes === size + 'x' + size);
      assert.ok(icon, 'an icon of ' + size + ' px');
      const response = await fetch(new URL(icon.src, baseUrl));
      assert.strictEqual(response.status, 200, icon.src);
      assert.deepStrictEqual(pngSize(Buffer.from(await response.arrayBuffer())), [size, size]);
    }
  });

  const missing = [];
  const page = await openPhonePage(browser, '');
  page.on('response', (r) => { if (r.status() >= 400) missing.push(r.status() + ' ' + r.url()); });
  await game.waitNode(page, 'Game/Layer0/MainWindow/obj_Main', 120);

  await t.test('every file the page asks for is there, and a service worker controls it', async () => {
    await page.reload({ waitUntil: 'load' });
    await game.waitNode(page, 'Game/Layer0/MainWindow/obj_Main', 120);
    assert.deepStrictEqual(missing, []);
    const worker = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      return { active: !!registration.active, controlled: !!navigator.serviceWorker.controller };
    });
    assert.deepStrictEqual(worker, { active: true, controlled: true });
  });

  await t.test('a reload without a network starts the game from what was fetched', async () => {
    // The data folder reaches IndexedDB within a few seconds of a download.
    await game.pause(6000);
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    await game.waitNode(page, 'Game/Layer0/MainWindow/obj_Main', 120);
    await page.setOfflineMode(false);
  });

  await t.test('the page speaks the player\'s language', async () => {
    const russian = await openPhonePage(browser, '?culture=ru-RU');
    const head = await russian.evaluate(() => ({ lang: document.documentElement.lang, title: document.title }));
    assert.deepStrictEqual(head, { lang: 'ru', title: 'Найди отличия' });
    await russian.close();
  });
});
