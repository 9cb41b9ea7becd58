'use strict';
// The page's half of the web backend (the game's half is platform/web/*.cpp): the canvas and its WebGL 2
// painting, the pointer and keys, image and text textures, the music, the saves (kingdom_store.js), the
// analytics lines, full screen and the landscape lock, one running game per browser profile, and the
// cards that cover the game (loading, "turn your phone", open elsewhere, closed), and the updates.

const KingdomWeb = (() => {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('game');
  const $ = (id) => document.getElementById(id);

  // ---- the display: the page's landscape size, scaled so that its shorter side is 720
  const coarse = matchMedia('(pointer: coarse)').matches;
  // A phone plays full screen: its display is the whole screen, not the tab under the address bar.
  const pageW = coarse ? screen.width : innerWidth, pageH = coarse ? screen.height : innerHeight;
  const longSide = Math.max(pageW, pageH, 1), shortSide = Math.max(Math.min(pageW, pageH), 1);
  const displayW = Math.round((720 * longSide) / shortSide), displayH = 720;

  // Where the display lies in the canvas, in canvas pixels: whole, centred, letterboxed.
  let fit = { scale: 1, x: 0, y: 0, cssScale: 1, cssX: 0, cssY: 0 };
  function layout() {
    const dpr = window.devicePixelRatio || 1;
    const cssW = canvas.clientWidth || innerWidth, cssH = canvas.clientHeight || innerHeight;
    const w = Math.max(1, Math.round(cssW * dpr)), h = Math.max(1, Math.round(cssH * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    const scale = Math.min(w / displayW, h / displayH);
    const cssScale = Math.min(cssW / displayW, cssH / displayH);
    fit = {
      scale, x: (w - displayW * scale) / 2, y: (h - displayH * scale) / 2,
      cssScale, cssX: (cssW - displayW * cssScale) / 2, cssY: (cssH - displayH * cssScale) / 2,
    };
    measureSafeArea();
    if (window.kingdom && window.kingdom.running) Module._kingdom_repaint();
  }

  // ---- the safe area: the insets of a notch, a camera hole and rounded corners, in CSS pixels from the
  // page's edges (?insets=L,T,R,B stands in for a phone's in tests), kept as display units from the
  // display's edges, where the display reaches under them.
  const givenInsets = (params.get('insets') || '').split(',').map(Number);
  let safe = [0, 0, 0, 0];
  function measureSafeArea() {
    let css;
    if (givenInsets.length === 4 && givenInsets.every((v) => Number.isFinite(v) && v >= 0)) {
      css = givenInsets;
    } else {
      const probe = getComputedStyle($('safe-area'));
      css = [probe.paddingLeft, probe.paddingTop, probe.paddingRight, probe.paddingBottom].map((v) => parseFloat(v) || 0);
    }
    const s = fit.cssScale || 1;
    safe = [Math.max(0, css[0] - fit.cssX) / s, Math.max(0, css[1] - fit.cssY) / s,
      Math.max(0, css[2] - fit.cssX) / s, Math.max(0, css[3] - fit.cssY) / s];
  }
  function safeInsets(at, heapF64) {
    for (let i = 0; i < 4; ++i) heapF64[(at >> 3) + i] = safe[i];
  }

  // ---- WebGL 2: one shader for every quad, tinted, premultiplied
  // Made once the downloads are under way: the first context can take the browser a while to open.
  let gl = null;
  let program = null, vertexBuffer = null, indexBuffer = null, indexQuads = 0, uScale = null, uOffset = null;
  const textures = [null];  // handle -> { tex, w, h, outline }; 0 is none
  let white = 0;
  const finishEachFrame = params.get('finish') === '1';

  function compile(type, source) {
    const s = gl.createShader(type);
    gl.shaderSource(s, source);
    gl.compileShader(s);
    if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(s));
    return s;
  }
  function setupGL() {
    program = gl.createProgram();
    gl.attachShader(program, compile(gl.VERTEX_SHADER, `#version 300 es
      in vec2 a_pos; in vec2 a_uv; in vec4 a_colour;
      uniform vec2 u_scale, u_offset;
      out vec2 v_uv; out vec4 v_colour;
      void main() {
        v_uv = a_uv;
        v_colour = vec4(a_colour.rgb * a_colour.a, a_colour.a);
        gl_Position = vec4(a_pos * u_scale + u_offset, 0.0, 1.0);
      }`));
    gl.attachShader(program, compile(gl.FRAGMENT_SHADER, `#version 300 es
      precision mediump float;
      uniform sampler2D u_image;
      in vec2 v_uv; in vec4 v_colour;
      out vec4 colour;
      void main() { colour = texture(u_image, v_uv) * v_colour; }`));
    gl.bindAttribLocation(program, 0, 'a_pos');
    gl.bindAttribLocation(program, 1, 'a_uv');
    gl.bindAttribLocation(program, 2, 'a_colour');
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(program));
    gl.useProgram(program);
    uScale = gl.getUniformLocation(program, 'u_scale');
    uOffset = gl.getUniformLocation(program, 'u_offset');
    gl.uniform1i(gl.getUniformLocation(program, 'u_image'), 0);
    vertexBuffer = gl.createBuffer();
    indexBuffer = gl.createBuffer();
    const vao = gl.createVertexArray();
    gl.bindVertexArray(vao);
    gl.bindBuffer(gl.ARRAY_BUFFER, vertexBuffer);
    gl.enableVertexAttribArray(0);
    gl.enableVertexAttribArray(1);
    gl.enableVertexAttribArray(2);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 32, 0);
    gl.vertexAttribPointer(1, 2, gl.FLOAT, false, 32, 8);
    gl.vertexAttribPointer(2, 4, gl.FLOAT, false, 32, 16);
    gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, indexBuffer);
    gl.enable(gl.BLEND);
    gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, true);
  }
  // One clear quad painted while the game's code downloads: a GPU emulated on the processor prepares
  // its shader at the first draw, which then costs the first screen nothing.
  function warmUp() {
    // x, y, u, v and a clear colour at each corner of a one-pixel square.
    const quad = new Float32Array([0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0,
      1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0]);
    draw(quad, new Int32Array([whiteTexture(), 0, 1, 0]), 1, 0, 0, 1, 1);
    gl.flush();
  }
  function ensureIndices(quads) {
    if (quads <= indexQuads) return;
    let n = 1024;
    while (n < quads) n *= 2;
    const indices = new Uint32Array(n * 6);
    for (let q = 0; q < n; ++q) {
      const v = q * 4, i = q * 6;
      indices[i] = v; indices[i + 1] = v + 1; indices[i + 2] = v + 2;
      indices[i + 3] = v; indices[i + 4] = v + 2; indices[i + 5] = v + 3;
    }
    gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, indices, gl.STATIC_DRAW);
    indexQuads = n;
  }
  // The bytes all textures take, and the most they have taken (bench/web reads both).
  let textureBytes = 0, textureBytesPeak = 0;
  function newTexture(w, h) {
    const tex = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, tex);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    let handle = textures.indexOf(null, 1);
    if (handle < 0) handle = textures.length;
    textures[handle] = { tex, w, h, outline: 0 };
    textureBytes += w * h * 4;
    textureBytesPeak = Math.max(textureBytesPeak, textureBytes);
    return handle;
  }
  // A texture of its final size, filled later (uploadSlices).
  function allocate(w, h) {
    const handle = newTexture(w, h);
    gl.texStorage2D(gl.TEXTURE_2D, 1, gl.RGBA8, w, h);
    return handle;
  }
  function upload(source, w, h) {
    const handle = newTexture(w, h);
    if (source instanceof Uint8Array)
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, source);
    else
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, source);
    return handle;
  }
  function freeTexture(handle) {
    const t = textures[handle];
    if (!t) return;
    gl.deleteTexture(t.tex);
    textures[handle] = null;
    textureBytes -= t.w * t.h * 4;
    if (t.outline) freeTexture(t.outline);
  }

  function draw(vertices, batches, count, portX, portY, portW, portH) {
    gl.viewport(0, 0, canvas.width, canvas.height);
    gl.disable(gl.SCISSOR_TEST);
    gl.clearColor(0, 0, 0, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    gl.uniform2f(uScale, (2 * fit.scale) / canvas.width, (-2 * fit.scale) / canvas.height);
    gl.uniform2f(uOffset, (2 * fit.x) / canvas.width - 1, 1 - (2 * fit.y) / canvas.height);
    gl.bindBuffer(gl.ARRAY_BUFFER, vertexBuffer);
    gl.bufferData(gl.ARRAY_BUFFER, vertices, gl.STREAM_DRAW);
    ensureIndices(vertices.length / 32);
    // The port, in canvas pixels from the bottom left.
    const sx = Math.floor(fit.x + portX * fit.scale), sw = Math.ceil(portW * fit.scale);
    const sh = Math.ceil(portH * fit.scale);
    const sy = Math.floor(canvas.height - (fit.y + portY * fit.scale) - sh);
    let clipped = -1;
    for (let b = 0; b < count; ++b) {
      const t = textures[batches[b * 4]];
      if (!t) continue;
      if (batches[b * 4 + 3] !== clipped) {
        clipped = batches[b * 4 + 3];
        if (clipped) {
          gl.enable(gl.SCISSOR_TEST);
          gl.scissor(sx, sy, sw, sh);
        } else {
          gl.disable(gl.SCISSOR_TEST);
        }
      }
      gl.bindTexture(gl.TEXTURE_2D, t.tex);
      gl.drawElements(gl.TRIANGLES, batches[b * 4 + 2] * 6, gl.UNSIGNED_INT, batches[b * 4 + 1] * 24);
    }
    // Measuring, the frame's cost includes the rasterising, not only the commands handed to the GPU.
    if (finishEachFrame) gl.finish();
    painted = true;
  }

  // ---- texts, drawn by a canvas in the game's fonts
  const families = ['KingdomSans', 'KingdomSerif'];
  const textCanvas = document.createElement('canvas');
  // Kept in memory, not on the GPU: its pixels are copied to a texture, never drawn on the screen.
  const text2d = textCanvas.getContext('2d', { willReadFrequently: true });
  function layoutLines(text, wrap) {
    const lines = [];
    for (const paragraph of text.split('#')) {
      let line = '';
      for (const word of paragraph.split(' ')) {
        const candidate = line === '' ? word : line + ' ' + word;
        if (wrap > 0 && line !== '' && text2d.measureText(candidate).width > wrap) {
          lines.push(line);
          line = word;
        } else {
          line = candidate;
        }
      }
      lines.push(line);
    }
    return lines;
  }
  function renderText(lines, widths, width, height, pad, skip, ascent, align, ring) {
    textCanvas.width = width + 2 * pad;
    textCanvas.height = height + 2 * pad;
    text2d.font = currentFont;
    text2d.textBaseline = 'alphabetic';
    text2d.fillStyle = '#fff';
    text2d.strokeStyle = '#fff';
    text2d.lineJoin = 'round';
    text2d.lineWidth = 2 * ring;
    lines.forEach((line, i) => {
      if (line === '') return;
      const x = align === 0 ? 0 : align === 1 ? Math.floor((width - widths[i]) / 2) : width - widths[i];
      if (ring > 0) text2d.strokeText(line, pad + x, pad + i * skip + ascent);
      text2d.fillText(line, pad + x, pad + i * skip + ascent);
    });
    return upload(textCanvas, textCanvas.width, textCanvas.height);
  }
  let currentFont = '';
  // Until the game's fonts are in, no text is made (the frame is painted again once they are): a screen
  // without text, the menu, need not wait for them.
  let fontsReady = false;
  function makeText(face, pixels, wrap, line, ring, align, text) {
    if (!gl || !fontsReady) return 0;
    currentFont = `bold ${pixels}px ${families[face]}`;
    text2d.font = currentFont;
    const m = text2d.measureText('Hg');
    const ascent = Math.ceil(m.fontBoundingBoxAscent ?? pixels * 0.93);
    const descent = Math.ceil(m.fontBoundingBoxDescent ?? pixels * 0.24);
    const lines = layoutLines(text, wrap);
    const skip = line > 0 ? line : ascent + descent;
    const widths = lines.map((l) => (l === '' ? 0 : Math.ceil(text2d.measureText(l).width)));
    const width = Math.max(1, ...widths);
    const height = Math.max(1, skip * (lines.length - 1) + ascent + descent);
    const pad = ring > 0 ? ring : 0;
    const handle = renderText(lines, widths, width, height, pad, skip, ascent, align, 0);
    if (ring > 0) textures[handle].outline = renderText(lines, widths, width, height, pad, skip, ascent, align, ring);
    return handle;
  }
  function textInfo(handle, what) {
    const t = textures[handle];
    if (!t) return 0;
    return what === 0 ? t.w : what === 1 ? t.h : t.outline;
  }

  // ---- image sheets: fetched ahead for the screens that may come next, made into textures when a frame
  // first draws them, in slices that keep each animation frame short
  const pngOnly = new Set(KingdomSite.png || []);
  const pictureUrl = (name) => `assets/${name}.${pngOnly.has(name) ? 'png' : 'webp'}`;
  const fetched = new Map();  // name -> Promise of its bytes as a Blob, for the near screens
  let nearNames = new Set();
  let loading = 0, loaded = 0, requested = 0;
  let unloading = false;
  addEventListener('beforeunload', () => { unloading = true; });
  addEventListener('pagehide', (e) => { if (!e.persisted) unloading = true; });
  const asked = [];  // { id, name } waiting for a fetch slot
  function fetchPicture(name, low) {
    let bytes = fetched.get(name);
    if (!bytes) {
      // Fetched ahead at a low priority, so that what the screen draws now comes first.
      // The build's digest of the picture: a damaged one is refused as a missing one is, never drawn.
      const integrity = self.KingdomSite && KingdomSite.pictures ? KingdomSite.pictures[name] : undefined;
      const options = integrity ? { integrity } : {};
      if (low) options.priority = 'low';
      bytes = fetchOwn(pictureUrl(name), options).then((r) => {
        if (!r.ok) throw new Error(`${r.status} for ${pictureUrl(name)}`);
        return r.blob();
      });
      bytes.catch(() => fetched.delete(name));
      fetched.set(name, bytes);
    }
    return bytes;
  }
  // The pictures of the screen on show and of those that may follow it, fetched two at a time behind
  // what is drawn now; the bytes of the others go.
  let ahead = [], fetchingAhead = 0;
  function prefetch(names) {
    nearNames = new Set(names.split(' ').filter((n) => n !== ''));
    for (const name of [...fetched.keys()]) if (!nearNames.has(name)) fetched.delete(name);
    ahead = [...nearNames].filter((n) => !fetched.has(n));
    // Once the page is idle: the frame that asked is often a screen's first, busy enough.
    whenIdle(fetchAhead);
  }
  const whenIdle = (fn) => (window.requestIdleCallback ? requestIdleCallback(fn, { timeout: 1000 }) : setTimeout(fn, 200));
  function fetchAhead() {
    while (fetchingAhead < 2 && ahead.length) {
      const name = ahead.shift();
      if (fetched.has(name) || !nearNames.has(name)) continue;
      ++fetchingAhead;
      fetchPicture(name, true).catch(() => { /* asked again when drawn */ }).finally(() => {
        --fetchingAhead;
        fetchAhead();
      });
    }
  }
  function requestImage(id, name) {
    ++requested;
    asked.push({ id, name });
    pumpImages();
  }
  function pumpImages() {
    while (loading < 6 && asked.length) {
      const { id, name } = asked.shift();
      ++loading;
      fetchPicture(name, false)
        .then(decode)
        .then((picture) => uploads.push({ id, picture, handle: 0, row: 0 }))
        .catch((e) => {
          // A page that is going away has its fetches cut short (Firefox says so): that is no fault.
          if (!unloading) console.warn(`Small Kingdom: the picture ${name} did not load (${e.message})`);
          Module._kingdom_image_ready(id, 0);
          finished();
        })
        .finally(() => {
          if (!nearNames.has(name)) fetched.delete(name);
          --loading;
          pumpImages();
        });
    }
  }
  function finished() {
    ++loaded;
    showProgress();
  }
  // Decoded off the page's thread where the browser can, premultiplied as the shader takes it; else
  // through an image element, which the upload premultiplies.
  function decode(blob) {
    const byElement = () => {
      const url = URL.createObjectURL(blob);
      const img = new Image();
      img.src = url;
      return img.decode().then(() => img).finally(() => URL.revokeObjectURL(url));
    };
    if (!window.createImageBitmap) return byElement();
    return createImageBitmap(blob, { premultiplyAlpha: 'premultiply', colorSpaceConversion: 'none' }).catch(byElement);
  }
  // Decoded pictures become textures a band of rows at a time, a quarter of a million pixels an
  // animation frame (1 MiB, a few ms on a phone), so that a screen's sheets never make one long task.
  const uploads = [];
  const pixelsPerFrame = 1 << 18;
  function uploadSlices() {
    let budget = pixelsPerFrame;
    while (uploads.length && budget > 0 && gl) {
      const u = uploads[0];
      const w = u.picture.width, h = u.picture.height;
      if (!u.handle) u.handle = allocate(w, h);
      const rows = Math.min(h - u.row, Math.max(1, Math.floor(budget / w)));
      gl.bindTexture(gl.TEXTURE_2D, textures[u.handle].tex);
      gl.pixelStorei(gl.UNPACK_SKIP_ROWS, u.row);
      gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, u.row, w, rows, gl.RGBA, gl.UNSIGNED_BYTE, u.picture);
      gl.pixelStorei(gl.UNPACK_SKIP_ROWS, 0);
      // Sent on at once, so that the GPU does each slice in its own frame rather than all of them at the
      // next paint.
      gl.flush();
      u.row += rows;
      budget -= rows * w;
      if (u.row < h) break;
      uploads.shift();
      if (u.picture.close) u.picture.close();
      Module._kingdom_image_ready(u.id, u.handle);
      finished();
    }
  }
  function whiteTexture() {
    if (!white && gl) white = upload(new Uint8Array([255, 255, 255, 255]), 1, 1);
    return white;
  }

  // ---- cards over the game
  let firstScreenShown = false;
  function showCard(id, on) {
    $(id).hidden = !on;
  }
  // The card's bar until the first screen, then a thin strip at the top while a screen lacks pictures.
  function showProgress() {
    const share = `scaleX(${requested ? loaded / requested : 0})`;
    if (!working) $('loading-fill').style.transform = share;
    $('loading-strip').style.transform = share;
  }
  function frameShown(complete) {
    if (complete && !firstScreenShown) {
      firstScreenShown = true;
      performance.mark('kingdom-first-screen');
      showCard('loading', false);
      whenIdle(keepOffline);
    }
    $('loading-strip').hidden = complete || !firstScreenShown;
  }
  // The same card and bar while a long piece of work of the game's goes on without frames (a resumed
  // game's replay), its share from 0 to 1; below 0, the card goes (the game's frame is painted under it).
  let working = false;
  function workProgress(share) {
    working = share >= 0;
    showCard('loading', working);
    if (working) $('loading-fill').style.transform = `scaleX(${share})`;
  }
  function gameEnded() {
    stopLoop();
    stopMusic();
    showCard('ended', true);
  }
  // A problem report goes to the player's downloads, to be sent to us; the game replays it headless.
  function downloadReport(text) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    const t = new Date(), two = (n) => String(n).padStart(2, '0');
    link.download = `small-kingdom-report-${t.getFullYear()}${two(t.getMonth() + 1)}${two(t.getDate())}-` +
      `${two(t.getHours())}${two(t.getMinutes())}${two(t.getSeconds())}.txt`;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // ---- input: the first finger or the mouse is the one pointer
  const queue = [];  // pointer events in order: { t: 'down' | 'up' | 'move', x, y }
  const keys = { escape: [], back: [] };  // true = down, false = up
  const state = { x: 0, y: 0, held: 0, escapeHeld: false, backHeld: false, background: 0 };
  let active = null;
  function toDisplay(e) {
    const r = canvas.getBoundingClientRect();
    return { x: (e.clientX - r.left - fit.cssX) / fit.cssScale, y: (e.clientY - r.top - fit.cssY) / fit.cssScale };
  }
  function pushMove(p) {
    const last = queue[queue.length - 1];
    if (last && last.t === 'move') queue[queue.length - 1] = { t: 'move', ...p };
    else queue.push({ t: 'move', ...p });
  }
  canvas.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    firstTouch(e);
    if (active !== null) heldPress.endIfOrphaned();
    if (active !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
    active = e.pointerId;
    try { canvas.setPointerCapture(e.pointerId); } catch (_) { /* the pointer is already gone */ }
    queue.push({ t: 'down', ...heldPress.began(e) });
  });
  canvas.addEventListener('pointermove', (e) => {
    if (e.pointerId === active) pushMove(heldPress.at(e));
    else if (active === null && e.pointerType === 'mouse') pushMove(toDisplay(e));
  });
  const release = (e) => {
    if (e.pointerId !== active) return;
    active = null;
    queue.push({ t: 'up', ...heldPress.at(e) });
  };
  canvas.addEventListener('pointerup', (e) => {
    release(e);
    firstTap(e);
  });
  canvas.addEventListener('pointercancel', (e) => {
    if (e.pointerId === active) heldPress.cancelled(e);
  });
  const keyName = (e) => (e.key === 'Escape' ? 'escape' : e.key === 'Backspace' ? 'back' : null);
  addEventListener('keydown', (e) => {
    const k = keyName(e);
    firstTap(e);
    if (!k) return;
    e.preventDefault();
    if (!e.repeat) keys[k].push(true);
  });
  addEventListener('keyup', (e) => {
    const k = keyName(e);
    if (!k) return;
    e.preventDefault();
    keys[k].push(false);
  });
  // The Android back button walks back through the page's history: the page keeps one entry of its own
  // on top, and each step back to it is the Back key.
  history.pushState({ kingdom: true }, '');
  addEventListener('popstate', () => {
    if (stopped) return;
    keys.back.push(true, false);
    history.pushState({ kingdom: true }, '');
  });
  // No long-press menu, no selection, no double-tap zoom or pinch, no pull-to-refresh.
  for (const type of ['contextmenu', 'selectstart', 'dblclick', 'gesturestart'])
    document.addEventListener(type, (e) => e.preventDefault());
  document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });

  // Moves the gathered input into the game's frame. The pointer goes down or up at most once a frame, so
  // that a tap quicker than a frame still has its press and its release in frames of their own.
  function takeInput(at, heapF64, heap32) {
    let pressed = 0, released = 0, changed = false;
    while (queue.length) {
      const ev = queue[0];
      if (ev.t !== 'move') {
        if (changed) break;
        changed = true;
        if (ev.t === 'down') { pressed = 1; state.held = 1; } else { released = 1; state.held = 0; }
      }
      state.x = ev.x;
      state.y = ev.y;
      queue.shift();
    }
    const edges = (list, heldKey) => {
      let down = 0, up = 0;
      while (list.length) {
        const isDown = list[0];
        if ((isDown && (down || up)) || (!isDown && up)) break;
        list.shift();
        if (isDown) { down = 1; state[heldKey] = true; } else { up = 1; state[heldKey] = false; }
      }
      return [down, up];
    };
    const [escDown, escUp] = edges(keys.escape, 'escapeHeld');
    const [backDown, backUp] = edges(keys.back, 'backHeld');
    heapF64[at >> 3] = state.x;
    heapF64[(at >> 3) + 1] = state.y;
    const i = (at >> 2) + 4;
    heap32[i] = pressed; heap32[i + 1] = released; heap32[i + 2] = state.held;
    heap32[i + 3] = escDown; heap32[i + 4] = escUp; heap32[i + 5] = backDown; heap32[i + 6] = backUp;
    heap32[i + 7] = state.background;
    state.background = 0;
  }

  // ---- a press held through a change of the page
  // Between a finger's press and its release the page may go full screen, lock its orientation, change
  // size or flip out of sight and back; the game must still get both, and see a finger that stayed put
  // as a tap. So the press keeps its place on the display when the page moves under it: each change of
  // the fit while it is held is made up by a shift, and the finger's moves count from where it was. And
  // the browser's cancel of a touch (chromium cancels the pointer of a touch that the page's going full
  // screen or turning interrupts) is not the finger's lifting: the press waits for the touch's own end,
  // which the touch events still bring, at the finger's last place.
  const heldPress = (() => {
    let shift = { x: 0, y: 0 }, lastClient = null, fitAtLast = null, last = { x: 0, y: 0 };
    let cancelledId = null;
    const fitKey = () => `${fit.cssScale} ${fit.cssX} ${fit.cssY} ${canvas.getBoundingClientRect().left} ` +
      `${canvas.getBoundingClientRect().top}`;
    // The fit as the page now stands: a resize may reach a pointer event before its own event comes.
    function currentFit() {
      const cssW = canvas.clientWidth || innerWidth, cssH = canvas.clientHeight || innerHeight;
      const r = canvas.getBoundingClientRect();
      const scale = Math.min(cssW / displayW, cssH / displayH);
      if (Math.abs(scale - fit.cssScale) > 1e-9 || Math.abs((cssW - displayW * scale) / 2 - fit.cssX) > 1e-6 ||
          Math.abs((cssH - displayH * scale) / 2 - fit.cssY) > 1e-6)
        layout();
      return r;
    }
    function place(client) {
      const r = currentFit();
      return { x: (client.x - r.left - fit.cssX) / fit.cssScale + shift.x, y: (client.y - r.top - fit.cssY) / fit.cssScale + shift.y };
    }
    // Where the held finger is on the display now that the page may have moved under it.
    function follow() {
      if (!lastClient) return;
      currentFit();
      const key = fitKey();
      if (key === fitAtLast) return;
      // The finger's last place read through the new fit, shifted back to where the game saw it.
      shift = { x: 0, y: 0 };
      const now = place(lastClient);
      shift = { x: last.x - now.x, y: last.y - now.y };
      fitAtLast = key;
    }
    function seen(client) {
      follow();
      last = place(client);
      lastClient = client;
      fitAtLast = fitKey();
      return last;
    }
    function end() {
      lastClient = null;
      cancelledId = null;
      shift = { x: 0, y: 0 };
    }
    function lift(at) {
      if (active === null) return;
      active = null;
      queue.push({ t: 'up', ...at });
      end();
    }
    addEventListener('resize', follow);
    document.addEventListener('fullscreenchange', follow);
    document.addEventListener('visibilitychange', follow);
    if (screen.orientation) screen.orientation.addEventListener('change', follow);
    // The touch that outlived its pointer ends with it; touch events carry the finger after a cancel.
    const touchEnd = (e) => {
      if (cancelledId === null) return;
      const t = e.changedTouches && e.changedTouches[0];
      lift(t && e.type === 'touchend' ? seen({ x: t.clientX, y: t.clientY }) : last);
    };
    const touchMove = (e) => {
      if (cancelledId === null || !e.touches || !e.touches[0]) return;
      pushMove(seen({ x: e.touches[0].clientX, y: e.touches[0].clientY }));
    };
    document.addEventListener('touchend', touchEnd, true);
    document.addEventListener('touchcancel', touchEnd, true);
    document.addEventListener('touchmove', touchMove, { capture: true, passive: true });
    return {
      began(e) {
        end();
        return seen({ x: e.clientX, y: e.clientY });
      },
      at(e) {
        const p = seen({ x: e.clientX, y: e.clientY });
        if (e.type === 'pointerup') end();
        return p;
      },
      // A cancelled mouse has no touch to wait for: the button is let go where it last was.
      cancelled(e) {
        if (e.pointerType === 'touch') cancelledId = e.pointerId;
        else lift(last);
      },
      // A new press while the old one waits for an end that never came (the page was away when the
      // finger lifted): the old one is let go where it last was, and the new one is the pointer.
      endIfOrphaned() {
        if (cancelledId !== null) lift(last);
      },
    };
  })();

  // ---- full screen and the landscape lock, at the first tap (a page may ask only then)
  let fullscreenWanted = false, tapped = false;
  function wantFullscreen(on) {
    fullscreenWanted = on;
  }
  function firstTouch() {
    startAudio();
  }
  function firstTap(e) {
    startAudio();
    if (tapped || e.pointerType !== 'touch') return;
    tapped = true;
    const root = document.documentElement;
    if (!fullscreenWanted || document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: 'hide' })
      .then(() => (screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null))
      .catch(() => { /* iOS and some browsers: the "turn your phone" card stands in */ });
  }

  // ---- music: Web Audio, after the first touch
  let audio = null, musicWanted = null, musicSource = null;
  const musicBuffers = {};
  function musicExists(name) {
    return KingdomSite.music.includes(name);
  }
  function startAudio() {
    if (audio || !window.AudioContext) return;
    // The browser's first audio context sets up its audio output on the page's thread, a long task of
    // its own on a slow phone; it can only follow a touch, so it is timed for bench/web to name.
    const at = performance.now();
    audio = new AudioContext();
    performance.measure('kingdom-audio-start', { start: at, end: performance.now() });
    if (document.hidden) audio.suspend();
    if (musicWanted) musicPlay(musicWanted);
  }
  function musicPlay(name) {
    musicStop();
    musicWanted = name;
    if (!audio) return;
    const start = (buffer) => {
      if (musicWanted !== name || musicSource) return;
      musicSource = audio.createBufferSource();
      musicSource.buffer = buffer;
      musicSource.loop = true;
      musicSource.connect(audio.destination);
      musicSource.start();
    };
    if (musicBuffers[name]) {
      start(musicBuffers[name]);
      return;
    }
    fetchOwn(`assets/${name}.opus`)
      .then((r) => r.arrayBuffer())
      .then((bytes) => audio.decodeAudioData(bytes))
      .then((buffer) => {
        musicBuffers[name] = buffer;
        start(buffer);
      })
      .catch((e) => console.warn(`Small Kingdom: this browser cannot play the music (${e.message})`));
  }
  function stopMusic() {
    if (musicSource) {
      musicSource.stop();
      musicSource.disconnect();
      musicSource = null;
    }
  }
  function musicStop() {
    musicWanted = null;
    stopMusic();
  }

  // ---- the page going out of sight: one frame saves, then nothing runs or draws until it is back
  let hidden = false;
  function toBackground() {
    if (hidden || stopped || !window.kingdom.running) return;
    hidden = true;
    state.background = 1;
    Module._kingdom_frame_now();
    if (audio) audio.suspend();
  }
  function toForeground() {
    if (!hidden) return;
    hidden = false;
    if (audio) audio.resume();
    if (window.kingdom.running) Module._kingdom_repaint();
  }
  document.addEventListener('visibilitychange', () => (document.hidden ? toBackground() : toForeground()));
  addEventListener('pagehide', toBackground);
  addEventListener('pageshow', (e) => {
    if (e.persisted) toForeground();
  });

  // ---- the frame loop: every animation frame offers the game a frame; it runs its own 30 or 25 a second
  let stopped = false, loopId = 0;
  // What the last frames cost, the game's work and its painting, in ms, when each began and what of it
  // went to texture uploads (bench/web reads them, and names the cause of a long task by them).
  const frameCosts = new Float64Array(4096), framePainted = new Uint8Array(4096);
  const frameStarts = new Float64Array(4096), frameUploads = new Float64Array(4096);
  let framesRun = 0, painted = false;
  function startLoop() {
    window.kingdom.running = true;
    const tick = (now) => {
      if (stopped) return;
      loopId = requestAnimationFrame(tick);
      if (hidden) return;
      const start = performance.now();
      painted = false;
      uploadSlices();
      const uploaded = performance.now();
      if (!Module._kingdom_animation_frame(now)) return;
      const slot = framesRun++ % frameCosts.length;
      framePainted[slot] = painted ? 1 : 0;
      frameStarts[slot] = start;
      frameUploads[slot] = uploaded - start;
      frameCosts[slot] = performance.now() - start;
    };
    loopId = requestAnimationFrame(tick);
  }
  function stopLoop() {
    stopped = true;
    cancelAnimationFrame(loopId);
  }
  // ---- work in slices: each in a task of its own, one after the other, so that the browser draws and
  // hears the player between them (a message comes sooner than a timer, which may wait 4 ms or more)
  const workChannel = new MessageChannel();
  // When the last slices began and what each took, in ms (bench/web reads them).
  const workStarts = new Float64Array(4096), workCosts = new Float64Array(4096);
  let workRun = 0;
  workChannel.port1.onmessage = () => {
    if (stopped) return;
    const start = performance.now();
    Module._kingdom_work();
    const slot = workRun++ % workCosts.length;
    workStarts[slot] = start;
    workCosts[slot] = performance.now() - start;
  };
  function workSoon() {
    workChannel.port2.postMessage(0);
  }

  // ---- updates: a page runs the build it started with, from first file to last; a newer build waits
  // for the menu, which offers it, or for the next launch
  const cacheOfThisBuild = `small-kingdom-${KingdomSite.version}`;
  // What the page fetches once it has started comes from its own build: that build's offline copy where
  // there is one (a newer worker may serve the site by now, or the site itself may have moved on), else
  // the site. The offline copy holds only files that passed their build's digests.
  function fetchOwn(url, options) {
    if (!window.caches) return fetch(url, options);
    return caches.match(url, { cacheName: cacheOfThisBuild })
      .catch(() => undefined)  // site data blocked: no offline copy
      .then((hit) => hit || fetch(url, options));
  }
  let registration = null, updateWaiting = false, lastLook = -Infinity;
  // Whether a newer build is ready, from the copies there are rather than from what the registration
  // shows at the moment a worker's state changes, which the browser updates in steps of its own (the old
  // worker reads redundant while the new one still waits, for one). A worker waiting behind the one that
  // serves this page is of a newer build. A page no
  // worker serves (its first visit) is behind when the copy made last is another build's and whole:
  // copies are listed in the order they were made, a worker's install puts the list of files in its copy
  // last, and a failed one takes its copy away.
  function look() {
    const reg = registration;
    if (!reg || updateWaiting) return;
    if (navigator.serviceWorker.controller) {
      if (reg.waiting) updateWaiting = true;
      return;
    }
    caches.keys().then((names) => {
      const copies = names.filter((n) => n.startsWith('small-kingdom-'));
      const last = copies[copies.length - 1];
      if (!last || last === cacheOfThisBuild) return false;
      return caches.match('site_files.js', { cacheName: last }).then((list) => list !== undefined);
    }).then((newer) => { if (newer) updateWaiting = true; })
      .catch(() => { /* no copies to look at */ });
  }
  function watchForUpdates(reg) {
    registration = reg;
    look();
    reg.addEventListener('updatefound', () => {
      const w = reg.installing;
      if (w) w.addEventListener('statechange', look);
    });
    // A tab left open looks for a new build when it comes back into sight, and every hour.
    const check = () => reg.update().catch(() => { /* offline: the next look */ });
    document.addEventListener('visibilitychange', () => { if (!document.hidden) check(); });
    setInterval(check, 3600 * 1000);
  }
  // The menu asks every frame; while nothing is ready it looks again every two seconds, so that a moment
  // the workers' events did not show is made up.
  const updateReady = () => {
    const now = performance.now();
    if (!updateWaiting && now - lastLook >= 2000) {
      lastLook = now;
      look();
    }
    return updateWaiting;
  };
  // The menu's tap: the waiting worker takes over, and the page starts again in its build once every
  // write is on the disk.
  function takeUpdate() {
    if (!updateWaiting) return;
    updateWaiting = false;
    const w = registration && registration.waiting;
    const restart = () => KingdomStore.written().then(() => location.reload());
    if (w && navigator.serviceWorker.controller) {
      navigator.serviceWorker.addEventListener('controllerchange', restart, { once: true });
      w.postMessage('take-the-update');
    } else {
      restart();
    }
  }

  // ---- storage (kingdom_store.js) and analytics
  const storageGet = KingdomStore.get, storageSet = KingdomStore.set, storageRemove = KingdomStore.remove;
  const analyticsKey = 'small-kingdom/analytics';
  function analyticsEvent(category, action) {
    const line = JSON.stringify({ category, action, time: new Date().toISOString() });
    console.info(`Small Kingdom analytics: ${line}`);
    const kept = (storageGet(analyticsKey) || '').split('\n').filter((l) => l !== '');
    kept.push(line);
    storageSet(analyticsKey, kept.slice(-100).join('\n') + '\n', false);
  }

  function setting(name) {
    const v = params.get(name);
    if (v === null || v === '' || !/^\d+$/.test(v)) return null;
    return Number(v);
  }
  function osKind() {
    const ua = navigator.userAgent;
    if (/iPad|iPhone|iPod/.test(ua) || (/Macintosh/.test(ua) && navigator.maxTouchPoints > 1)) return 1;
    return /Android/.test(ua) ? 2 : 0;
  }

  // ---- start: one game per browser profile, the fonts, then the game itself
  function holdTheGame() {
    if (!navigator.locks) return Promise.resolve();
    return new Promise((resolve) => {
      const hold = () => {
        showCard('elsewhere', false);
        resolve();
        return new Promise(() => { /* held as long as the page lives */ });
      };
      // Where site data is blocked the browser refuses the lock (a SecurityError): with nothing kept there
      // is no save for two tabs to share, and the game plays.
      const refused = (e) => {
        console.info(`Small Kingdom: no lock of the game here (${e && e.message})`);
        resolve();
      };
      try {
        navigator.locks.request('small-kingdom', { ifAvailable: true }, (lock) => {
          if (lock) return hold();
          showCard('loading', false);
          showCard('elsewhere', true);
          // Played here as soon as the other tab lets go.
          navigator.locks.request('small-kingdom', () => {
            showCard('loading', true);
            return hold();
          }).catch(refused);
          return null;
        }).catch(refused);
      } catch (e) {
        refused(e);
      }
    });
  }
  function callText(fn) {
    const at = fn();
    const text = Module.UTF8ToString(at);
    Module._free(at);
    return text;
  }
  // The game's code compiles while the page opens its WebGL context and waits for the game's lock; it
  // starts once all three are done.
  function compileGame() {
    if (WebAssembly.compileStreaming) return WebAssembly.compileStreaming(fetch('kingdom.wasm'));
    return fetch('kingdom.wasm').then((r) => r.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes));
  }
  function openCanvas() {
    gl = canvas.getContext('webgl2', { alpha: false, antialias: false, depth: false, stencil: false,
      premultipliedAlpha: true, preserveDrawingBuffer: false, powerPreference: 'low-power' });
    if (!gl) throw new Error('no WebGL 2');
    setupGL();
    layout();
    warmUp();
    addEventListener('resize', layout);
    if (window.ResizeObserver) new ResizeObserver(layout).observe(canvas);
    canvas.addEventListener('webglcontextlost', (e) => {
      // The textures are gone with the context: the page starts again, from the last save, once that
      // save is on the disk.
      e.preventDefault();
      toBackground();
      KingdomStore.written().then(() => location.reload());
    });
  }
  function start() {
    const compiled = compileGame();
    Promise.all(families.map((f) => document.fonts.load(`bold 36px ${f}`))).then(() => {
      fontsReady = true;
      if (window.kingdom.running) Module._kingdom_repaint();
    });
    // The files are read once this page holds the game, so that it never starts from what another tab
    // was about to replace.
    const held = holdTheGame().then(KingdomStore.open);
    const canvasOpen = new Promise((resolve, reject) => setTimeout(() => {
      try {
        openCanvas();
        resolve();
      } catch (e) {
        reject(e);
      }
    }, 0));
    canvasOpen.catch(() => {
      showCard('loading', false);
      showCard('nowebgl', true);
    });
    window.Module = {
      canvas,
      print: (s) => console.log(s),
      printErr: (s) => console.error(s),
      instantiateWasm(imports, done) {
        Promise.all([compiled, canvasOpen, held])
          .then(([module]) => WebAssembly.instantiate(module, imports).then((instance) => done(instance, module)))
          .catch((e) => console.warn(`Small Kingdom did not start: ${e.message}`));
        return {};
      },
    };
    const script = document.createElement('script');
    script.src = 'kingdom.js';
    document.body.appendChild(script);
  }
  // The offline copy downloads the whole site, and the app's manifest and the tab's icon their pictures:
  // all start once the first screen shows, so that they do not share the link with what that screen needs.
  function keepOffline() {
    document.querySelector('link[rel=icon]').href = 'icons/icon-32.png';
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.appendChild(manifest);
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    // Where site data is blocked there is no offline copy to keep: the game plays from the site.
    if (KingdomStore.kind() === 'memory') return;
    navigator.serviceWorker.register('sw.js').then(watchForUpdates)
      .catch((e) => console.warn(`Small Kingdom: no offline play (${e.message})`));
  }

  // What a test or a curious player may ask of the running game.
  window.kingdom = {
    dump: () => JSON.parse(callText(Module._kingdom_dump)),
    finishRecording: () => callText(Module._kingdom_finish_recording),
    // Downloads a problem report of the session so far, and gives its text.
    report() {
      const text = callText(Module._kingdom_problem_report);
      downloadReport(text);
      return text;
    },
    // Where a point of the scene lies on the page, in CSS pixels.
    sceneToPage(x, y, view) {
      const v = view || window.kingdom.dump().view;
      // As the game fits its port: a port of the display's size fills it, a smaller one keeps to the safe area.
      const whole = Math.abs(v.port_w - displayW) < 1 && Math.abs(v.port_h - displayH) < 1;
      const [left, top, right, bottom] = whole ? [0, 0, 0, 0] : safe;
      const aw = displayW - left - right, ah = displayH - top - bottom;
      const s = Math.min(aw / v.port_w, ah / v.port_h);
      const ox = left + (aw - v.port_w * s) / 2, oy = top + (ah - v.port_h * s) / 2;
      const rawX = ox + ((x - v.x) * v.port_w) / v.w * s, rawY = oy + ((y - v.y) * v.port_h) / v.h * s;
      const r = canvas.getBoundingClientRect();
      return { x: r.left + fit.cssX + rawX * fit.cssScale, y: r.top + fit.cssY + rawY * fit.cssScale };
    },
    display: { w: displayW, h: displayH },
    running: false,
    // The last `n` frames run, oldest first: [ms, whether it painted, when it began, ms of its uploads].
    frameCosts(n) {
      const count = Math.min(n, framesRun, frameCosts.length), out = [];
      for (let i = framesRun - count; i < framesRun; ++i) {
        const k = i % frameCosts.length;
        out.push([frameCosts[k], framePainted[k], frameStarts[k], frameUploads[k]]);
      }
      return out;
    },
    framesRun: () => framesRun,
    // The last `n` slices of work run (a resumed game's replay), oldest first: [when it began, ms].
    workSlices(n) {
      const count = Math.min(n, workRun, workCosts.length), out = [];
      for (let i = workRun - count; i < workRun; ++i) out.push([workStarts[i % workCosts.length], workCosts[i % workCosts.length]]);
      return out;
    },
    // A file of the game as the page keeps it (null: none), and a promise that every write is on the disk.
    stored: (file) => KingdomStore.get(`small-kingdom/${file}`),
    // Removes a file of the game from the page's storage (a test's clean slate).
    forget: (file) => KingdomStore.remove(`small-kingdom/${file}`),
    written: () => KingdomStore.written(),
    storageKind: () => KingdomStore.kind(),
    build: KingdomSite.version,
    picturesLoading: () => requested - loaded,
    textureBytes: () => textureBytes,
    textureBytesPeak: () => textureBytesPeak,
  };

  start();
  return {
    displayW, displayH, shortSide, setting, osKind, takeInput, safeInsets, wantFullscreen, startLoop, frameShown, gameEnded,
    downloadReport, workSoon, workProgress,
    requestImage, prefetch, whiteTexture, makeText, textInfo, freeTexture, draw, storageGet, storageSet,
    storageRemove, musicExists, musicPlay, musicStop, analyticsEvent, updateReady, takeUpdate,
    storageNote: KingdomStore.note, storageLateFailure: KingdomStore.takeLateFailure,
  };
})();
