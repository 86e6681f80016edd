// Starts the game on this page: its arguments from the address, the data folder on the
// browser's IndexedDB (written at every save point the game makes, and when hidden), one
// tab at a time owning that folder, the tab's lifecycle as the phone's (hidden =
// background, which saves), and the hooks the browser tests read.
//
// Address parameters: script=URL runs that input script (the headless harness's language),
// now=2026-03-15T10:00:00 starts the test clock, culture=ru-RU picks the language.
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const dataDir = '/data';
  const scriptFile = '/tmp/page.script';
  const args = ['--data-dir', dataDir, '--realm', location.origin + '/pack'];
  if (params.get('now')) args.push('--now', params.get('now'));
  if (params.get('culture')) args.push('--culture', params.get('culture'));
  if (params.get('script')) args.push('--script', scriptFile);

  const status = document.getElementById('status');
  const canvas = document.getElementById('canvas');
  const notice = document.getElementById('notice');

  // The page's own words, in the player's language as the game picks it.
  const culture = params.get('culture') || navigator.language || 'en';
  const russian = culture.toLowerCase().startsWith('ru');
  const words = russian ? {
    title: 'Найди отличия',
    noWasm: 'Этот браузер не может запустить игру: в нём нет WebAssembly.',
    otherTab: 'Игра уже открыта в другой вкладке.',
    takenOver: 'Игра продолжается в другой вкладке.',
    playHere: 'Играть здесь',
  } : {
    title: 'Spot the Difference',
    noWasm: 'This browser cannot run the game: it has no WebAssembly.',
    otherTab: 'The game is already open in another tab.',
    takenOver: 'The game goes on in another tab.',
    playHere: 'Play here',
  };
  document.documentElement.lang = russian ? 'ru' : 'en';
  document.title = words.title;

  // A message over the page, with one button or none.
  function showNotice(text, button, onPress) {
    notice.replaceChildren();
    const line = document.createElement('p');
    line.textContent = text;
    notice.appendChild(line);
    if (button) {
      const b = document.createElement('button');
      b.textContent = button;
      b.addEventListener('click', onPress);
      notice.appendChild(b);
    }
    notice.style.display = '';
    status.style.display = 'none';
  }

  // Writes the data folder to IndexedDB. IDBFS writes every changed file in one IndexedDB
  // transaction, which commits whole or not at all: the save file's replacement (the game
  // writes a temporary file and renames it) reaches the store as one step, so a closed tab
  // leaves the previous save or the new one, never a mix. A download that renames its
  // temporary file while the folder is read fails the pass (the file it listed is gone):
  // then the pass runs again shortly.
  let syncing = false;
  let syncAgain = false;
  let backgroundWanted = false;
  let failures = 0;
  // False once another tab took the data folder over: from then on this tab writes nothing,
  // or it would put its older progress over the other tab's.
  let ownsData = true;
  function persist(forBackground) {
    if (typeof FS === 'undefined' || !Module.dataReady || !ownsData) return;
    if (forBackground) backgroundWanted = true;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    const coversBackground = backgroundWanted;
    backgroundWanted = false;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) {
        backgroundWanted = backgroundWanted || coversBackground;
        if (++failures <= 40) {
          setTimeout(() => persist(false), 250);
        } else {
          console.error('data folder: cannot write to IndexedDB: ' + (error.message || error));
          failures = 0;
        }
        return;
      }
      failures = 0;
      Module.syncCount = (Module.syncCount || 0) + 1;
      if (coversBackground) Module.backgroundSyncs = (Module.backgroundSyncs || 0) + 1;
      if (syncAgain || backgroundWanted) { syncAgain = false; persist(false); }
    });
  }

  function background() {
    console.log('page: hidden, saving');
    if (Module.runtimeReady) Module._diff_page_background();
    persist(true);
  }
  function foreground() {
    if (Module.runtimeReady && ownsData) Module._diff_page_foreground();
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') background(); else foreground();
  });
  window.addEventListener('pagehide', background);
  // Downloads land in the data folder as the game runs: keep the store close behind.
  setInterval(() => persist(false), 5000);

  // No page zoom or scroll from gestures the canvas does not take (iOS pinches the page).
  for (const type of ['gesturestart', 'gesturechange', 'touchmove']) {
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  }

  window.Module = {
    canvas,
    arguments: args,
    noInitialRun: false,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    // Loading progress until the game runs (the later art package reports none).
    setStatus: (text) => {
      const shown = Module.runtimeReady ? '' : text;
      status.textContent = shown;
      status.style.display = shown ? '' : 'none';
    },
    preRun: [function () {
      FS.mkdir(dataDir);
      FS.mount(IDBFS, {}, dataDir);
      addRunDependency('data folder');
      FS.syncfs(true, (error) => {
        if (error) console.error('data folder: cannot read IndexedDB, starting empty: ' + error);
        Module.dataReady = true;
        removeRunDependency('data folder');
      });
      const script = params.get('script');
      if (script) {
        addRunDependency('script');
        fetch(script).then((r) => {
          if (!r.ok) throw new Error('HTTP ' + r.status);
          return r.text();
        }).then((text) => {
          FS.writeFile(scriptFile, text);
        }).catch((error) => {
          console.error('cannot fetch the script ' + script + ': ' + error);
        }).finally(() => removeRunDependency('script'));
      }
    }],
    onRuntimeInitialized: () => {
      Module.runtimeReady = true;
      Module.setStatus('');
      // The award pictures (trophies, postcards) come after the start, in the background.
      const art = document.createElement('script');
      art.src = 'art.js';
      art.onload = () => { Module.artLoading = true; };
      document.body.appendChild(art);
    },
    // The run ended (a script reached its end or failed, or the game quit).
    onGameExit: (code) => {
      Module.exitCode = code;
      persist(true);
      console.log('game: exit ' + code);
    },
    // The tests' view of the game.
    dumpScene: () => (Module.runtimeReady ? JSON.parse(UTF8ToString(Module._diff_page_dump())) : []),
    frameTimes: () => (Module.runtimeReady ? JSON.parse(UTF8ToString(Module._diff_page_frame_times()))
                                         : { run: [], interval: [] }),
    persist,
  };

  // The game's own scripts run once this tab owns the data folder.
  function startGame() {
    Module.ownsData = true;
    for (const src of ['data.js', 'page.js']) {
      const script = document.createElement('script');
      script.src = src;
      script.async = false;
      document.body.appendChild(script);
    }
  }

  // The tab lost the data folder to another tab: the game stops here (its progress is
  // already in the store, written at its last save point) and offers to come back, which
  // reads the store anew.
  function lostData() {
    ownsData = false;
    Module.ownsData = false;
    if (Module.runtimeReady) Module._diff_page_background();
    canvas.style.visibility = 'hidden';
    showNotice(words.takenOver, words.playHere, () => location.reload());
  }

  // Holds the lock for the tab's life; `steal` takes it from the tab holding it.
  function own(steal) {
    const options = steal ? { steal: true } : { ifAvailable: true };
    return navigator.locks.request('difference-data-folder', options, (lock) => {
      if (!lock) {
        showNotice(words.otherTab, words.playHere, () => {
          notice.style.display = 'none';
          own(true);
        });
        return undefined;
      }
      startGame();
      return new Promise(() => {});
    }).catch((error) => {
      if (error && error.name === 'AbortError') lostData();
      else console.error('data folder lock: ' + error);
    });
  }

  // Installed on the home screen, the page starts and plays offline from what it fetched;
  // the browser may then also keep the progress when it runs short of room.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch((error) => console.error('service worker: ' + error));
  }
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then((kept) => console.log('page: storage kept for good: ' + kept));
  }

  if (typeof WebAssembly !== 'object') {
    showNotice(words.noWasm);
  } else if (navigator.locks) {
    own(false);
  } else {
    // Web Locks exist only in a secure context (https, or this machine's own address).
    console.log('page: no Web Locks here; this tab does not check for another tab of the game');
    startGame();
  }
})();
