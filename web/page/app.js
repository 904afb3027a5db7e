// The page: code, title and language in; a preview that follows typing, rendered by the engine in a worker; the
// PNG out by download or clipboard. Loaded as a classic script after tablira-wasm.js and worker-source.js, so the
// page works from file:// as well as from any static host, and asks for nothing outside its own files.
(function () {
  'use strict';

  // Cards larger than this are refused before painting: their PNG alone would weigh hundreds of megabytes.
  const maxPixels = 400e6;
  // A paste larger than this is not sent to the engine at all.
  const maxCodeBytes = 16 * 1024 * 1024;

  const $ = (id) => document.getElementById(id);
  const code = $('code');
  const title = $('title');
  const langSearch = $('lang-search');
  const lang = $('lang');
  const langAuto = $('lang-auto');
  const fileInput = $('file');
  const preview = $('preview');
  const canvas = $('preview-pixels');
  const status = $('status');
  const drop = $('drop');
  const previewArea = $('preview-area');

  let worker = null;
  let ready = false;
  let busy = false;
  let dirty = true;
  let nextId = 1;
  let shownId = 0;
  let shown = null;        // what the preview shows when nothing is pending: {input, png}, png null until asked for
  let previewUrl = null;
  let pngRequests = new Map();  // id of a PNG asked of the worker -> its callback
  let waiters = [];
  let sentInput = null;    // the inputs of the render under way        // callbacks waiting for the preview to catch up with the inputs
  let languages = [];
  let fileBytes = null;    // the opened file's bytes, rendered as they are until the code is edited
  let escaped = false;     // Esc was pressed in the code area: the next Tab leaves it

  code.value = 'package main\n\nimport "fmt"\n\nfunc main() {\n\tfmt.Println("¡Hola, tablira!")\n}\n';
  title.value = 'main.go';

  function say(text, isError) {
    status.textContent = text;
    status.classList.toggle('error', Boolean(isError));
  }

  // ---- the worker -------------------------------------------------------------------------------------------------
  function startWorker() {
    const source = new Blob([self.tabliraWorkerSource], { type: 'text/javascript' });
    const url = URL.createObjectURL(source);
    worker = new Worker(url);
    URL.revokeObjectURL(url);
    worker.onmessage = (event) => receive(event.data);
    worker.onerror = (event) => {
      event.preventDefault();
      say('Error del motor: ' + (event.message || 'el proceso de fondo se detuvo'), true);
      busy = false;
    };
    worker.postMessage({ type: 'start', wasm: self.tabliraWasm });
  }

  function receive(message) {
    switch (message.type) {
      case 'ready':
        ready = true;
        languages = message.languages;
        fillLanguages();
        pump();
        break;
      case 'failed':
        say('No se pudo iniciar el motor: ' + message.message, true);
        break;
      case 'rendered':
        busy = false;
        showAuto(message.language);
        if (message.id > shownId) {
          shownId = message.id;
          shown = { input: sentInput, png: message.png || null };
          if (message.pixels) {
            showPixels(message.width, message.height, message.pixels);
          } else {
            showPng(message.png);
          }
        }
        settle();
        break;
      case 'png': {
        const done = pngRequests.get(message.id);
        pngRequests.delete(message.id);
        if (done) done(message.png);
        break;
      }
      case 'error': {
        const done = pngRequests.get(message.id);
        if (done) {
          pngRequests.delete(message.id);
          done(null);
          break;
        }
        busy = false;
        showAuto(message.language);
        if (message.id > shownId) {
          shownId = message.id;
          shown = null;
          preview.classList.add('stale');
          canvas.classList.add('stale');
          say(message.message, true);
        }
        settle();
        break;
      }
    }
  }

  // The card's pixels, drawn as they are: the fastest way to the screen.
  function showPixels(width, height, pixels) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
    // The memory goes back to the worker for the next card: fresh memory is slower than the copy into it.
    worker.postMessage({ type: 'spare', buffer: pixels.buffer }, [pixels.buffer]);
    canvas.hidden = false;
    preview.hidden = true;
    canvas.classList.remove('stale');
    canvas.dataset.renders = String(shownId);
    say('');
  }

  // A card too large for a canvas's pixels: its PNG in an image.
  function showPng(bytes) {
    if (previewUrl) URL.revokeObjectURL(previewUrl);
    previewUrl = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
    preview.src = previewUrl;
    preview.hidden = false;
    canvas.hidden = true;
    preview.classList.remove('stale');
    preview.dataset.renders = String(shownId);
    say('');
  }

  // After a reply: the next render if the inputs changed meanwhile, else whoever waits for the preview.
  function settle() {
    if (dirty) {
      pump();
      if (busy) return;
    }
    previewArea.setAttribute('aria-busy', 'false');
    const pending = waiters;
    waiters = [];
    pending.forEach((resolve) => resolve());
  }

  function currentInput() {
    const name = title.value;
    const input = { lang: lang.value, title: name, fileName: name, maxPixels };
    input.code = fileBytes ? fileBytes.slice() : code.value;
    return input;
  }

  // Sends the inputs to the worker when it is free; typing while it works only marks them changed, so the worker
  // renders the latest inputs next and never falls behind.
  function pump() {
    if (!ready || busy || !dirty) return;
    dirty = false;
    const input = currentInput();
    const size = typeof input.code === 'string' ? input.code.length : input.code.length;
    if (size > maxCodeBytes) {
      shown = null;
      preview.classList.add('stale');
      say('El código es demasiado grande para dibujarlo: ' + (size / 1048576).toFixed(1) +
          ' MB (el máximo es ' + maxCodeBytes / 1048576 + ' MB)', true);
      settle();
      return;
    }
    busy = true;
    previewArea.setAttribute('aria-busy', 'true');
    sentInput = input;
    worker.postMessage({ type: 'render', id: nextId++, input });
  }

  function changed() {
    dirty = true;
    previewArea.setAttribute('aria-busy', 'true');
    pump();
  }

  // The PNG of the inputs as they are now, once the worker has caught up (null when they give an error): the one the
  // preview came as, or one asked of the worker for the same inputs.
  async function upToDate() {
    if (dirty || busy) await new Promise((resolve) => waiters.push(resolve));
    if (!shown) return null;
    if (!shown.png) {
      const id = nextId++;
      const card = shown;
      card.png = await new Promise((resolve) => {
        pngRequests.set(id, resolve);
        worker.postMessage({ type: 'png', id, input: card.input });
      });
      return card.png;
    }
    return shown.png;
  }

  // ---- languages ----------------------------------------------------------------------------------------------------
  function fillLanguages() {
    const query = langSearch.value.trim().toLowerCase();
    const selected = lang.value;
    const options = [new Option('automático', '')];
    for (const l of [...languages].sort((a, b) => a.name.toLowerCase().localeCompare(b.name.toLowerCase()))) {
      const words = [l.name, ...l.aliases, ...l.filenames].map((w) => w.toLowerCase());
      if (query && !words.some((w) => w.includes(query)) && l.name !== selected) continue;
      options.push(new Option(l.aliases.length ? l.name + ' (' + l.aliases.join(', ') + ')' : l.name, l.name));
    }
    lang.replaceChildren(...options);
    lang.value = selected;
  }

  function showAuto(language) {
    if (lang.value !== '') {
      langAuto.textContent = '';
    } else {
      langAuto.textContent = 'automático: ' + (language || 'texto sin colores');
    }
  }

  // ---- files --------------------------------------------------------------------------------------------------------
  async function openFile(file) {
    try {
      const bytes = new Uint8Array(await file.arrayBuffer());
      fileBytes = bytes;
      code.value = new TextDecoder().decode(bytes);
      title.value = file.name;
      lang.value = '';
      say('');
      changed();
    } catch (err) {
      say('Error al leer el archivo ' + file.name + ': ' + (err && err.message ? err.message : err), true);
    }
  }

  fileInput.addEventListener('change', () => {
    if (fileInput.files.length > 0) openFile(fileInput.files[0]);
    fileInput.value = '';
  });

  let dragDepth = 0;
  document.addEventListener('dragenter', (event) => {
    if (!event.dataTransfer || !Array.from(event.dataTransfer.types).includes('Files')) return;
    dragDepth++;
    drop.hidden = false;
  });
  document.addEventListener('dragleave', () => {
    dragDepth = Math.max(0, dragDepth - 1);
    if (dragDepth === 0) drop.hidden = true;
  });
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    dragDepth = 0;
    drop.hidden = true;
    const files = event.dataTransfer ? event.dataTransfer.files : null;
    if (files && files.length > 0) openFile(files[0]);
  });

  // ---- output -------------------------------------------------------------------------------------------------------
  // The download's name: the title with what file systems refuse replaced, and .png after it.
  function downloadName() {
    const base = (title.value.trim() || 'Code Snippet').replace(/[\\/:*?"<>|\u0000-\u001f]/g, '_');
    return base + '.png';
  }

  $('download').addEventListener('click', async () => {
    const bytes = await upToDate();
    if (!bytes) return;
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
    a.download = downloadName();
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 60000);
  });

  $('copy').addEventListener('click', async () => {
    if (!navigator.clipboard || typeof ClipboardItem === 'undefined') {
      say('Este navegador no permite copiar imágenes al portapapeles; use «Descargar PNG».', true);
      return;
    }
    try {
      const blob = upToDate().then((bytes) => {
        if (!bytes) throw new Error('no hay imagen que copiar');
        return new Blob([bytes], { type: 'image/png' });
      });
      await navigator.clipboard.write([new ClipboardItem({ 'image/png': blob })]);
      say('Imagen copiada al portapapeles.');
    } catch (err) {
      say('No se pudo copiar la imagen: ' + (err && err.message ? err.message : err), true);
    }
  });

  // ---- typing -------------------------------------------------------------------------------------------------------
  code.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') {
      escaped = true;
      return;
    }
    if (event.key === 'Tab' && !event.shiftKey && !event.ctrlKey && !event.altKey && !event.metaKey && !escaped) {
      event.preventDefault();
      // insertText keeps the browser's undo history; setRangeText where it is missing.
      if (!document.execCommand || !document.execCommand('insertText', false, '\t')) {
        code.setRangeText('\t', code.selectionStart, code.selectionEnd, 'end');
        code.dispatchEvent(new Event('input'));
      }
      return;
    }
    escaped = false;
  });
  code.addEventListener('blur', () => {
    escaped = false;
  });
  code.addEventListener('input', () => {
    fileBytes = null;
    changed();
  });
  title.addEventListener('input', changed);
  lang.addEventListener('change', changed);
  langSearch.addEventListener('input', fillLanguages);

  startWorker();
})();
