// Starts the game in the page: shows the download, builds the command line from the address,
// unlocks audio on the first touch and, for scripted runs, hands the run's files back.
//   ?phone=1|0        touch controls (default: when the main pointer is a finger)
//   ?args=...         more command-line arguments, space separated
//   ?script=URL       runs that script (--script) with --report report.json in /run
//   ?post=1           after the run, POSTs every file of /run to upload/<name>, then upload/exit
'use strict';
(function () {
  const params = new URLSearchParams(location.search);
  const fill = document.getElementById('fill');
  const statusLine = document.getElementById('status');
  const loading = document.getElementById('loading');
  const canvas = document.getElementById('canvas');
  const output = [];

  // Scripted runs read pictures back from the canvas, which needs the frame kept after it shows.
  if (params.has('script')) {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, attrs) {
      if (/webgl/.test(kind)) attrs = Object.assign({}, attrs, { preserveDrawingBuffer: true });
      return getContext.call(this, kind, attrs);
    };
  }

  // Bytes of the wasm and of the data package, as they arrive.
  const got = { wasm: 0, data: 0 };
  const total = { wasm: 0, data: 0 };
  function showProgress() {
    const t = total.wasm + total.data;
    if (!t) return;
    const done = got.wasm + got.data;
    fill.style.width = Math.min(100, (100 * done) / t).toFixed(1) + '%';
    statusLine.textContent = 'Loading… ' + (done / 1048576).toFixed(1) + ' / ' + (t / 1048576).toFixed(1) + ' MB';
  }

  async function fetchWithProgress(url, key) {
    const res = await fetch(url);
    if (!res.ok) throw new Error(url + ': HTTP ' + res.status);
    total[key] = Number(res.headers.get('content-length') || 0);
    if (!res.body || !total[key]) return new Uint8Array(await res.arrayBuffer());
    const reader = res.body.getReader();
    const parts = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      got[key] += value.length;
      showProgress();
    }
    const all = new Uint8Array(got[key]);
    let at = 0;
    for (const p of parts) { all.set(p, at); at += p.length; }
    return all;
  }

  function fail(message) {
    loading.style.display = 'flex';
    statusLine.textContent = message;
    fill.style.background = '#c0392b';
  }

  const args = [];
  const phone = params.has('phone') ? params.get('phone') === '1' : matchMedia('(pointer: coarse)').matches;
  if (phone) args.push('--platform', 'phone');
  args.push('--window', Math.max(64, innerWidth) + 'x' + Math.max(64, innerHeight));
  if (params.get('args')) args.push(...params.get('args').split(' ').filter((a) => a));

  async function postRunFiles(status) {
    const FS = Module.FS;
    const send = (name, body) => fetch('upload/' + encodeURIComponent(name), { method: 'POST', body });
    for (const name of FS.readdir('/run')) {
      const path = '/run/' + name;
      if (FS.isFile(FS.stat(path).mode)) await send(name, FS.readFile(path));
    }
    await send('output.txt', output.join('\n'));
    await send('exit', String(status));
  }

  // A scripted run that breaks still reports, so its caller need not wait for a timeout.
  if (params.get('post') === '1') {
    window.addEventListener('error', (e) => {
      output.push('page error: ' + e.message);
      fetch('upload/output.txt', { method: 'POST', body: output.join('\n') })
        .then(() => fetch('upload/exit', { method: 'POST', body: '1' }));
    });
  }

  window.Module = {
    canvas,
    arguments: args,
    print: (t) => { output.push(t); console.log(t); },
    printErr: (t) => { output.push(t); console.warn(t); },
    // The data package reports its own download through setStatus ("... (got/total)").
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) { got.data = Number(m[1]); total.data = Number(m[2]); showProgress(); }
    },
    instantiateWasm: (imports, receive) => {
      fetchWithProgress('castledash.wasm', 'wasm')
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((r) => receive(r.instance))
        .catch((e) => fail('The game could not be loaded: ' + e.message));
      return {};
    },
    preRun: [() => {
      const FS = Module.FS;
      FS.mkdir('/run');
      FS.chdir('/run');
      if (params.get('script')) {
        Module.addRunDependency('script');
        fetch(params.get('script')).then((r) => r.text()).then((text) => {
          FS.writeFile('/run/script.txt', text);
          Module.removeRunDependency('script');
        });
        args.push('--script', '/run/script.txt', '--report', '/run/report.json');
      }
    }],
    onRuntimeInitialized: () => { loading.style.display = 'none'; canvas.focus(); },
    onGameExit: (status) => {
      if (params.get('post') === '1') postRunFiles(status);
      else if (status !== 0) fail('The game stopped (status ' + status + '). Reload the page to play again.');
    },
    onAbort: (what) => fail('The game stopped: ' + what),
  };

  // Browsers start sound only after a touch, click or key.
  const unlock = () => {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state !== 'running') ctx.resume();
  };
  for (const ev of ['pointerdown', 'touchend', 'keydown']) window.addEventListener(ev, unlock, { capture: true });

  // The package's loader first, then the game.
  for (const src of ['castledash.data.js', 'castledash.js']) {
    const s = document.createElement('script');
    s.src = src;
    s.async = false;
    document.body.appendChild(s);
  }
})();
