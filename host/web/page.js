// The page around the book: shows the poster and the downloads' progress (or what failed, with
// a retry), fetches the program and its assets, turns the address into the program's command
// line, keeps the store in the browser's storage (store.js), sizes the canvas at the book's 3:4
// and passes the browser's back button on.
// Addresses:
//   index.html                        the book, live (lang= overrides the browser's language,
//                                     start= opens a screen as the runner's --start does,
//                                     verbose=1 also prints the book's debug lines)
//   ?script=tour.pbs&seed=1[&expect=DIR][&live=1][&trace=1][&start=page2][&lose=SHOT]
//                                     a runner script, fetched beside the page; with expect,
//                                     its shots are compared with DIR/NAME.png; with lose, the
//                                     WebGL context is lost and given back after that shot
// #status shows the outcome: data-state is loading, running, pass or fail. With trace=1 the
// trace's lines are the console's log lines.
(function () {
  'use strict';
  const query = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const poster = document.getElementById('poster');
  const progress = document.getElementById('progress');
  const bar = document.getElementById('bar');
  const problem = document.getElementById('problem');
  const store = new PageStore('/data', 'UserDefault.sqlite');
  window.pbMarks = {};
  window.pbFrames = [];  // [milliseconds of the host's work, screen] per drawn animation frame
  window.pbStore = store;

  // The files the page downloads, with their sizes as the program reads them (written in by
  // scripts/build-web.sh: a precompressed file's Content-Length is not the size it unpacks to).
  const downloads = { 'picturebook.js': 0, 'picturebook.wasm': 0, 'picturebook.data': 0 };
  const fileSizes = {/*@FILE_SIZES@*/};
  // No byte for this long: the download is taken as failed.
  const stallMs = 20000;

  let pendingStatus = null;

  function show(state, text) {
    status.dataset.state = state;
    status.textContent = text;
  }

  function mark(name) {
    if (!(name in pbMarks)) pbMarks[name] = performance.now();  // from the navigation's start
  }

  // The book's 3:4 page, as large as the window allows.
  function fittedSize() {
    const width = Math.max(1, Math.floor(Math.min(innerWidth, innerHeight * 3 / 4)));
    return [width, Math.floor(width * 4 / 3)];
  }

  function commandLine() {
    const args = ['--data', '/data'];
    for (const name of ['seed', 'lang', 'start'])
      if (query.has(name)) args.push('--' + name, query.get(name));
    if (query.has('script')) {
      // A script draws its shots at the design size; the window keeps it too, so its points
      // land on the same pixels as the desktop runner's.
      args.push('--script', '/run/script.pbs', '--size', '768x1024');
      if (query.has('expect')) args.push('--expect', query.get('expect'));
      if (query.has('lose')) args.push('--lose-context-after', query.get('lose'));
      if (query.get('live')) args.push('--live');
    } else {
      const [width, height] = fittedSize();
      args.push('--size', width + 'x' + height);
    }
    if (query.get('trace')) args.push('--trace', '-');
    if (query.get('verbose')) args.push('--verbose');
    return args;
  }

  // --- The downloads -------------------------------------------------------------------------

  const done = {};  // name: the downloaded bytes (kept across a retry)
  const loaded = {};  // name: bytes so far

  function showProgress() {
    let total = 0, got = 0;
    for (const name of Object.keys(downloads)) {
      total += downloads[name];
      got += Math.min(loaded[name] || 0, downloads[name]);
    }
    const fraction = total > 0 ? got / total : 0;
    bar.style.width = (100 * fraction).toFixed(1) + '%';
    progress.setAttribute('aria-valuenow', Math.round(100 * fraction));
  }

  async function download(name, controller, touched) {
    const response = await fetch(name, { signal: controller.signal });
    if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
    if (!downloads[name]) {
      const length = Number(response.headers.get('Content-Length'));
      if (!response.headers.get('Content-Encoding') && length > 0) downloads[name] = length;
    }
    const reader = response.body.getReader();
    const chunks = [];
    loaded[name] = 0;
    for (;;) {
      const { done: end, value } = await reader.read();
      if (end) break;
      chunks.push(value);
      loaded[name] += value.length;
      touched();
      showProgress();
    }
    const bytes = new Uint8Array(loaded[name]);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    downloads[name] = Math.max(downloads[name], bytes.length);
    return bytes;
  }

  // Every file not yet here, at once; a failure or a stall stops them all and offers a retry.
  async function downloadAll() {
    Object.assign(downloads, fileSizes);
    const controller = new AbortController();
    let lastByte = performance.now();
    let stalled = false;
    const watch = setInterval(() => {
      if (performance.now() - lastByte < stallMs) return;
      stalled = true;
      controller.abort();
    }, 1000);
    try {
      await Promise.all(Object.keys(downloads).filter(name => !done[name]).map(async name => {
        done[name] = await download(name, controller, () => { lastByte = performance.now(); });
      }));
    } catch (error) {
      controller.abort();
      throw stalled ? new Error('the download stopped') : error;
    } finally {
      clearInterval(watch);
    }
  }

  // A plain message on the poster, with a button that tries again.
  function showProblem(text, retry) {
    poster.hidden = false;
    progress.hidden = true;
    problem.hidden = false;
    document.getElementById('problem-text').textContent = text;
    document.getElementById('retry').onclick = retry;
  }

  function offerRetry(error) {
    console.warn('picturebook: the book could not be downloaded:', String(error));
    show('fail', 'the book could not be downloaded: ' + String(error.message || error));
    showProblem(navigator.onLine === false
      ? 'The book could not load: this device is offline. Connect to the internet, then try again.'
      : 'The book could not load. Check the connection, then try again.', load);
  }

  // The program stopped before it drew anything: the poster says so.
  function offerReload() {
    if (!('first frame' in pbMarks)) showProblem('The book could not start. Please try again.', () => location.reload());
  }

  async function load() {
    problem.hidden = true;
    progress.hidden = false;
    show('loading', 'loading');
    showProgress();
    try {
      await downloadAll();
    } catch (error) {
      offerRetry(error);
      return;
    }
    mark('downloaded');
    Module.wasmBinary = done['picturebook.wasm'];
    const data = done['picturebook.data'];
    Module.getPreloadedPackage = () => data.buffer;
    const script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([done['picturebook.js']], { type: 'text/javascript' }));
    document.body.appendChild(script);
  }

  // --- The program ---------------------------------------------------------------------------

  async function fetchScript() {
    const response = await fetch(query.get('script'));
    if (!response.ok) throw new Error('cannot fetch the script ' + query.get('script') + ': ' + response.status);
    FS.mkdirTree('/run');
    FS.writeFile('/run/script.pbs', new Uint8Array(await response.arrayBuffer()));
  }

  async function start() {
    mark('runtime ready');
    FS.mkdirTree('/data');
    await store.load();
    try {
      if (query.has('script')) await fetchScript();
    } catch (e) {
      show('fail', e.message);
      offerReload();
      return;
    }
    Module.callMain(commandLine());
  }

  // The program's console lines: "D/tag: text" and "I/…" are information, "W/…" and anything
  // else on standard error a warning, "E/…" an error; with trace=1 standard output is the trace.
  function printError(text) {
    if (/^[DI]\//.test(text)) console.log(text);
    else if (/^E\//.test(text)) console.error(text);
    else console.warn(text);
  }

  window.Module = {
    canvas: canvas,
    locateFile: path => path,
    print: text => console.log(text),
    printErr: printError,
    onRuntimeInitialized: start,
    onAbort: what => {
      show('fail', 'the program stopped: ' + what);
      offerReload();
    },

    // Called by the program (PageBridge.cpp).
    pbSetStatus(state, text) {
      if (state === 'fail') offerReload();
      // An outcome waits for the store to reach the browser's storage, so a reload finds it.
      if (state === 'running' || !store.saving) {
        show(state, text);
        return;
      }
      pendingStatus = [state, text];
      store.settled().then(() => {
        if (pendingStatus) show(...pendingStatus);
        pendingStatus = null;
      });
    },
    pbMark(name) {
      mark(name);
      if (name === 'first frame') poster.hidden = true;
    },
    pbFrameDone(milliseconds, screen) {
      pbFrames.push([milliseconds, screen]);
    },
    pbStoreFlushed(keys) {
      store.flushed(keys);
    },
    pbLoseContext() {
      const lose = canvas.getContext('webgl').getExtension('WEBGL_lose_context');
      canvas.addEventListener('webglcontextlost', () => setTimeout(() => lose.restoreContext(), 0), { once: true });
      lose.loseContext();
    },
    pbFetchExpected(names, url, folder) {
      FS.mkdirTree(folder);
      Promise.all(names.map(async name => {
        const response = await fetch(url + '/' + encodeURIComponent(name) + '.png');
        if (response.ok) FS.writeFile(folder + '/' + name + '.png', new Uint8Array(await response.arrayBuffer()));
      })).catch(e => console.warn('picturebook: fetching the expected shots:', e))
        .then(() => Module.ccall('pb_compare_shots', null, ['string'], [folder]));
    },
  };

  addEventListener('resize', () => {
    if (query.has('script') || !Module.calledRun) return;
    Module._pb_resize(...fittedSize());
  });

  // The browser's back button is the book's back key: the first touch leaves a history entry
  // of the page's own to come back to (browsers skip entries made without one).
  let historyEntry = false;
  function keepHistoryEntry() {
    if (historyEntry) return;
    historyEntry = true;
    history.pushState({ book: true }, '');
  }
  canvas.addEventListener('pointerdown', keepHistoryEntry);
  addEventListener('keydown', keepHistoryEntry);
  addEventListener('popstate', () => {
    if (Module._pb_back) Module._pb_back();
    history.pushState({ book: true }, '');
  });

  const drawn = new Image();
  drawn.onload = () => mark('poster');
  drawn.src = 'poster.png';
  load();
})();
