// What the web server promises the page: the isolation threads need, content that a
// new pack may change under the same name asked for again each time (an unchanged file
// answering 304), and the wasm sent compressed.
'use strict';

const test = require('node:test');
const assert = require('node:assert');

const base = process.env.DIFF_WEB_URL;
const pack = 'pack/Difference/0.1.0/Google/';

test('the server sends the page, its wasm and the content as the game needs them', async (t) => {
  const cases = [
    { what: 'the page', path: '' },
    { what: 'the catalog hash', path: pack + 'catalog.hash' },
    { what: 'a level picture', path: pack + 'levels/ClickArea_Stage_1_up.jpg' },
    { what: 'a level table', path: pack + 'levels/ClickArea_Stage_1.json' },
  ];
  for (const c of cases) {
    await t.test(c.what + ' is revalidated each time and isolated', async () => {
      const first = await fetch(base + c.path);
      assert.strictEqual(first.status, 200);
      await first.arrayBuffer();
      assert.strictEqual(first.headers.get('cache-control'), 'no-cache');
      // An isolated page may load only what says it may be embedded.
      assert.strictEqual(first.headers.get('cross-origin-resource-policy'), 'same-origin');
      if (c.path === '') {
        assert.strictEqual(first.headers.get('cross-origin-opener-policy'), 'same-origin');
        assert.strictEqual(first.headers.get('cross-origin-embedder-policy'), 'require-corp');
      }
      const etag = first.headers.get('etag');
      assert.ok(etag, 'an ETag to revalidate with');
      const again = await fetch(base + c.path, { headers: { 'If-None-Match': etag } });
      assert.strictEqual(again.status, 304);
    });
  }

  await t.test('the wasm goes compressed to a browser that takes gzip', async () => {
    const wasm = await fetch(base + 'page.wasm', { headers: { 'Accept-Encoding': 'gzip' } });
    assert.strictEqual(wasm.status, 200);
    assert.strictEqual(wasm.headers.get('content-encoding'), 'gzip');
    await wasm.arrayBuffer();
  });
});
