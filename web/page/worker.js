// The preview worker: the engine (web/tablira.mjs, run as a classic script before this) renders here, so that the
// page answers while a card is painted. Messages in: {type: 'start', wasm: base64}, {type: 'render', id, input}.
// Messages out: {type: 'ready', languages}, {type: 'failed', message}, {type: 'rendered', id, png, language},
// {type: 'error', id, message, kind, language}; language is the name the automatic choice gives, or null.
let engine = null;
let spare = null;  // memory the page gave back: the next pixels go there rather than to fresh memory

self.onmessage = async (event) => {
  const message = event.data;
  if (message.type === 'start') {
    try {
      engine = await Tablira.load({ wasm: decodeBase64(message.wasm) });
      self.postMessage({ type: 'ready', languages: engine.languages() });
    } catch (err) {
      self.postMessage({ type: 'failed', message: String(err && err.message ? err.message : err) });
    }
    return;
  }
  if (message.type === 'spare') {
    if (!spare || message.buffer.byteLength > spare.byteLength) spare = message.buffer;
    return;
  }
  const { id, input } = message;
  let language = null;
  try {
    if (message.type === 'png') {
      const png = engine.render(input);
      self.postMessage({ type: 'png', id, png }, [png.buffer]);
      return;
    }
    if (!input.lang && input.fileName) language = engine.languageFor(input.fileName);
    const card = engine.renderImage(input, { buffer: spare });
    if (card.data && card.data.buffer === spare) spare = null;
    const reply = { type: 'rendered', id, width: card.width, height: card.height, language };
    if (card.data) {
      reply.pixels = card.data;
    } else {
      reply.png = card.png;
    }
    self.postMessage(reply, [(card.data || card.png).buffer]);
  } catch (err) {
    self.postMessage({ type: 'error', id, message: String(err.message || err), kind: err.kind || 'internal', language });
  }
};
