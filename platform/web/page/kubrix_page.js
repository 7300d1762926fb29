// The page side of the web platform: the main window, its canvas and buttons, the modal layers
// (dialogs built from the game's templates, message boxes), the window menu and the page's own
// items (record files in and out). The game (kubrix.js) calls in through kubrix_library.js and
// takes the page's events from one queue. Every text of the game is set as text, never as markup.
'use strict';

const KubrixPage = (() => {
  // Event kinds, numbered as WebPlatform::Event.
  const EVENT = {
    command: 1, sysCommand: 2, size: 3, paint: 4,
    dialogCommand: 6, dialogCancel: 7, messageClosed: 8, import: 9, timer: 10, key: 11,
  };
  // Key of platform/window.h by its number; Character (0) is a digit or a letter. Enter goes to
  // the game first, which answers a typed number with it and otherwise hands it back to the
  // focused button (pressFocused); Space and Tab stay the focused button's own, as on the desktop.
  const KEY = {Enter: 1, Backspace: 2, Escape: 3, ArrowLeft: 4, ArrowRight: 5, ArrowUp: 6,
               ArrowDown: 7, Home: 8, End: 9, PageUp: 10, PageDown: 11};
  // ControlKind of resources/resources.h, in its order.
  const KIND = ['button', 'edit', 'static', 'list', 'check', 'icon'];
  const STYLE = {defaultButton: 1 << 1, password: 1 << 2, sorted: 1 << 5,
                 centerVertically: 1 << 9, noPrefix: 1 << 10, tabStop: 1 << 0};
  const ICON_CLASS = ['', 'info', 'warning', 'error'];
  const FONT_FAMILY = '"kubrix gothic", "IPAPGothic", "IPAexGothic", "Noto Sans CJK JP", ' +
                      '"Hiragino Kaku Gothic ProN", "Yu Gothic", "Meiryo", sans-serif';
  const RECORDS = '/records';
  const MAX_RECORD_BYTES = 64 * 1024;

  const queue = [];
  let waiter = null;
  let current = {kind: 0, values: [], text: '', bytes: null};

  const layers = [];  // open modal layers, bottom first
  let nextLayer = 1;
  let shown = false;  // the client area is set up
  let sizePending = false;
  let paintPending = false;
  let dirty = null;  // what the next paint redraws: null, 'all' or [left, top, right, bottom]
  let timer = null;
  let timerQueued = false;
  let iconPixels = null;
  const controls = new Map();
  let lastControl = null;  // the answer or view button clicked last
  const menuItems = [];  // {id, text} of the game, {separator: true}
  const paintTimes = [];
  let firstDialogShownAt = null;
  let loading = false;  // a chosen file is being read

  const $ = (id) => document.getElementById(id);
  // The page's own texts come from the game's catalogue (kubrix_texts.js), in the game's
  // language: Japanese until the game has chosen the run's from the browser's languages.
  let language = 'ja';
  const pageText = (id) => KUBRIX_TEXTS[language][id];
  const fillPageTexts = () => fillKubrixTexts(language);
  fillPageTexts();

  function browserLanguages() {
    return (navigator.languages?.length ? navigator.languages : [navigator.language ?? '']).join(',');
  }

  function pageLanguage(code) {
    if (!(code in KUBRIX_TEXTS))
      return;
    language = code;
    document.documentElement.lang = code;
    fillPageTexts();
  }

  // The game wakes after the page's event has been dispatched to the end, so that a key that
  // closed a box cannot reach the window that the game shows next: in a task of its own, posted
  // as a message, which the browser runs at once (a timeout of 0 may wait a frame).
  const wakeChannel = new MessageChannel();
  const wakers = [];
  wakeChannel.port1.onmessage = () => wakers.shift()();

  function post(kind, values = [], text = '', bytes = null) {
    queue.push({kind, values, text, bytes});
    if (waiter !== null) {
      wakers.push(waiter);
      waiter = null;
      wakeChannel.port2.postMessage(0);
    }
  }

  // A click on a main-window button is answered within the click, so that its frame shows the
  // answer: a click reaches nothing else, and the browser may run a frame before a new task.
  function postNow(kind, values) {
    if (waiter === null || queue.length > 0) {
      post(kind, values);
      return;
    }
    queue.push({kind, values, text: '', bytes: null});
    const wake = waiter;
    waiter = null;
    wake();
  }

  // Hands the next event to the game; a paint is taken only while it is still due.
  function waitEvent(wakeUp) {
    const deliver = () => {
      current = queue.shift();
      if (current.kind === EVENT.paint)
        paintPending = false;
      if (current.kind === EVENT.timer)
        timerQueued = false;
      wakeUp(current.kind);
    };
    if (queue.length > 0) {
      deliver();
    } else {
      waiter = deliver;
    }
  }

  // ---- Text with the desktop's mnemonic marks: "&S" underlines S, "&&" is "&".
  function setLabel(element, text, prefix = true) {
    element.textContent = '';
    if (!prefix || text.indexOf('&') < 0) {
      element.textContent = text;
      return '';
    }
    let mnemonic = '';
    let plain = '';
    for (let i = 0; i < text.length; ++i) {
      if (text[i] === '&' && i + 1 < text.length) {
        ++i;
        if (text[i] !== '&') {
          element.append(plain);
          plain = '';
          const u = document.createElement('u');
          u.textContent = text[i];
          element.append(u);
          if (!mnemonic)
            mnemonic = text[i].toLowerCase();
          continue;
        }
      }
      plain += text[i];
    }
    element.append(plain);
    return mnemonic;
  }

  // ---- Dialog units, from the dialog font's metrics as the desktop measures them.
  function fontCss(points) {
    return `${Math.round(points * 96 / 72)}px ${FONT_FAMILY}`;
  }

  function dialogUnits(points) {
    const context = document.createElement('canvas').getContext('2d');
    context.font = fontCss(points);
    const metrics = context.measureText('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz');
    const letters = Math.round(metrics.width);
    const baseX = Math.floor((Math.floor(letters / 26) + 1) / 2);
    const baseY = Math.round(metrics.fontBoundingBoxAscent) +
                  Math.round(metrics.fontBoundingBoxDescent);
    const scale = (units, base, divisor) => {
      const product = units * base;
      const half = Math.floor(divisor / 2);
      return product >= 0 ? Math.floor((product + half) / divisor)
                          : -Math.floor((-product + half) / divisor);
    };
    return {x: (u) => scale(u, baseX, 4), y: (u) => scale(u, baseY, 8)};
  }

  function place(element, x, y, width, height) {
    Object.assign(element.style, {left: `${x}px`, top: `${y}px`, width: `${width}px`,
                                  height: `${height}px`});
  }

  // ---- The main window.
  let units = null;

  // The page is the window: it fills the screen, however small, and the game lays the client
  // out for it, so the desktop's minimum size does not apply.
  function windowOpenCall(caption) {
    units = dialogUnits(9);
    $('caption').textContent = caption;
    document.title = caption;
    const win = $('window');
    // The frame shows at once, so that the page's menu is there during the login; the client
    // area shows once the game has set it up.
    win.hidden = false;
    $('client').classList.add('starting');
    shown = false;
  }

  function windowShow() {
    $('client').classList.remove('starting');
    shown = true;
    resizeCanvas();
    post(EVENT.size, clientSize());
    invalidate();
  }

  // A game the player ended starts again at its login, as a desktop program is started again:
  // an ended page would need a reload. An orderly stop with its code stays on the end screen.
  function windowClose(code) {
    if (code === 0) {
      location.reload();
      return;
    }
    timerStop();
    shown = false;
    closeMenu();
    for (const layer of layers.splice(0))
      layer.element.remove();
    $('window').hidden = true;
    $('ended-code').textContent = code === 0 ? '' : `(${code})`;
    $('ended').hidden = false;
    $('restart').focus();
  }

  function windowRect() {
    const r = $('window').getBoundingClientRect();
    return [Math.round(r.left), Math.round(r.top), Math.round(r.right), Math.round(r.bottom)];
  }

  // The size the canvas was last made for: a read of the element's own in the game's paint would
  // force a layout after every change of a button's text.
  let canvasSize = null;

  function clientSize() {
    if (canvasSize !== null)
      return canvasSize;
    const client = $('client');
    return [client.clientWidth, client.clientHeight];
  }

  // A finger is answered as it lifts, not at the click that the browser makes of the tap some
  // round trips later. The touch is not held by the button, so it lifts on whatever lies under it:
  // one that slid off, or that the browser took for a pan, does not answer. The tap's own click is
  // cancelled at its touchend: it would answer twice, or reach a box that the answer opened under
  // the finger; the focus that its mousedown gave is given here.
  let fingerOn = null;  // {button, pointer} of the last pointerdown, while it is a touch on one

  function controlAdd(id, text, x, y, width, height) {
    const button = document.createElement('button');
    button.className = 'control';
    button.type = 'button';
    button.dataset.id = String(id);
    button.textContent = text;
    place(button, units.x(x), units.y(y), units.x(width), units.y(height));
    const press = () => {
      if (layers.length === 0) {
        lastControl = button;
        postNow(EVENT.command, [id]);
      }
    };
    button.addEventListener('click', press);
    button.addEventListener('pointerdown', (event) => {
      if (event.pointerType !== 'touch')
        return;
      fingerOn = {button, pointer: event.pointerId};
      button.releasePointerCapture(event.pointerId);
    });
    button.addEventListener('pointerup', (event) => {
      if (fingerOn?.button !== button || fingerOn.pointer !== event.pointerId)
        return;
      fingerOn = null;
      if (layers.length === 0)
        button.focus({preventScroll: true});
      press();
    });
    button.addEventListener('touchend', (event) => {
      if (event.cancelable)
        event.preventDefault();
    });
    $('client').append(button);
    controls.set(id, button);
  }

  function controlTextSet(id, text) {
    const control = controls.get(id);
    if (control)
      control.textContent = text;
  }

  function controlShow(id, visible) {
    const control = controls.get(id);
    if (control)
      control.hidden = !visible;
  }

  // Labels grow with their buttons, as on the desktop: 2/5 of the height, never below 12 px.
  function controlPlace(id, x, y, width, height) {
    const control = controls.get(id);
    if (!control)
      return;
    place(control, x, y, width, height);
    control.style.fontSize = `${Math.max(12, Math.floor(height * 2 / 5))}px`;
    control.hidden = false;
  }

  // Enter that the game left to the window: the focused button takes it, as on the desktop.
  function pressFocused() {
    const focused = document.activeElement;
    if (focused && focused.classList.contains('control') && !focused.hidden && layers.length === 0)
      focused.click();
  }

  // After a box, keyboard play goes on where it was: on the clicked button while it shows, else
  // on the window.
  function restoreFocus() {
    if (lastControl && !lastControl.hidden && document.contains(lastControl))
      lastControl.focus();
    else
      $('client').focus();
  }

  function focusFirstControl() {
    for (const control of controls.values()) {
      if (!control.hidden) {
        if (layers.length === 0)
          control.focus();
        return;
      }
    }
  }

  // The paint is queued at once, behind what the game is doing: a tap's answer is drawn before
  // the browser's next frame, not one frame later. Invalidations until it is taken share it.
  function schedulePaint() {
    if (paintPending || !shown)
      return;
    paintPending = true;
    post(EVENT.paint);
  }

  function invalidate() {
    dirty = 'all';
    schedulePaint();
  }

  function invalidateRect(left, top, right, bottom) {
    if (right <= left || bottom <= top)
      return;
    if (dirty === null) {
      dirty = [left, top, right, bottom];
    } else if (dirty !== 'all') {
      dirty = [Math.min(dirty[0], left), Math.min(dirty[1], top), Math.max(dirty[2], right),
               Math.max(dirty[3], bottom)];
    }
    schedulePaint();
  }

  // Ticks do not pile up while the game is busy: one waits in the queue at most.
  function timerStart(interval) {
    timerStop();
    timer = setInterval(() => {
      if (!timerQueued) {
        timerQueued = true;
        post(EVENT.timer);
      }
    }, Math.max(1, interval));
  }

  function timerStop() {
    if (timer !== null)
      clearInterval(timer);
    timer = null;
  }

  function settingLoad(key) {
    try {
      return localStorage.getItem(`kubrix.${key}`) ?? '';
    } catch (e) {
      return '';  // storage refused (a private window): the defaults hold
    }
  }

  function settingStore(key, value) {
    try {
      localStorage.setItem(`kubrix.${key}`, value);
    } catch (e) {
      // a full or refused storage keeps the choice for this run only
    }
  }

  // The favicon is the page's own kubrix-icon.svg, drawn from the same pile at build time.
  function windowIcon(pixels, width) {
    iconPixels = {pixels: Uint32Array.from(pixels), width};
  }

  function iconCanvas() {
    const canvas = document.createElement('canvas');
    const {pixels, width} = iconPixels;
    canvas.width = canvas.height = width;
    const context = canvas.getContext('2d');
    const image = context.createImageData(width, width);
    for (let i = 0; i < pixels.length; ++i) {
      const p = pixels[i];
      image.data.set([(p >>> 16) & 255, (p >>> 8) & 255, p & 255, (p >>> 24) & 255], i * 4);
    }
    context.putImageData(image, 0, 0);
    return canvas;
  }

  // ---- The canvas: the game draws the pile into pixels of its own memory, which are put here
  // before each text; the text is the canvas's own.
  let context = null;
  let scale = 1;  // canvas pixels to a CSS pixel
  let background = [0, 0, 0];
  let image = null;  // the game's pixels as image data, while they stay where they are
  let imageAt = 0;
  let paintStart = 0;

  function resizeCanvas() {
    const canvas = $('pile');
    canvasSize = null;
    const [width, height] = canvasSize = clientSize();
    // A whole device pixel ratio draws device pixel for device pixel. A fractional one draws at
    // the whole scale below it, which the browser widens by nearest neighbour (the canvas is
    // pixelated): every edge stays one hard step, where smoothing would blur each over two
    // device pixels, and no outline loses pixels, as shrinking from the scale above would.
    scale = Math.max(1, Math.floor((window.devicePixelRatio || 1) + 1e-6));
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
    canvas.width = width * scale;
    canvas.height = height * scale;
    context = canvas.getContext('2d', {alpha: false});
    context.imageSmoothingEnabled = false;
    // Read here, not at every paint, where the read would force a style recalculation.
    background = getComputedStyle($('client')).backgroundColor.match(/\d+/g).slice(0, 3).map(Number);
    dirty = 'all';  // a resized canvas has lost its pixels
  }

  // Only the invalid part is erased and drawn, as in a desktop's paint. Tells the game the
  // canvas's size, its scale, the part to draw in canvas pixels and the background's colour;
  // the game puts only the pixels its faces drew.
  function paintBegin() {
    paintStart = performance.now();
    const region = dirty === null ? 'all' : dirty;
    dirty = null;
    const {width, height} = context.canvas;
    const clip = region === 'all' ? [0, 0, width, height] : region.map((v) => v * scale);
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.save();
    context.beginPath();
    context.rect(clip[0], clip[1], clip[2] - clip[0], clip[3] - clip[1]);
    context.clip();
    context.fillStyle = `rgb(${background.join(',')})`;
    context.fillRect(clip[0], clip[1], clip[2] - clip[0], clip[3] - clip[1]);
    return [width, height, scale, ...clip, ...background];
  }

  // The game's pixels of the whole canvas, R, G, B, A, at pointer in its memory; rects holds
  // left, top, right, bottom of each part to put.
  function paintPixels(memory, pointer, width, height, rects) {
    if (image === null || image.data.buffer !== memory || imageAt !== pointer ||
        image.width !== width || image.height !== height) {
      image = new ImageData(new Uint8ClampedArray(memory, pointer, width * height * 4), width, height);
      imageAt = pointer;
    }
    for (let i = 0; i < rects.length; i += 4)
      context.putImageData(image, 0, 0, rects[i], rects[i + 1], rects[i + 2] - rects[i],
                           rects[i + 3] - rects[i + 1]);
  }

  function paintIcon(x, y) {
    if (iconPixels)
      context.drawImage(iconCanvas(), x * scale, y * scale, iconPixels.width * scale,
                        iconPixels.width * scale);
  }

  function paintText(x, y, size, red, green, blue, text) {
    context.font = `${Math.max(1, size * scale)}px ${FONT_FAMILY}`;
    context.textBaseline = 'alphabetic';
    const ascent = context.measureText(text).fontBoundingBoxAscent;
    context.fillStyle = `rgb(${red},${green},${blue})`;
    context.fillText(text, x * scale, Math.round(y * scale + ascent));
  }

  function paintEnd() {
    context.restore();
    paintTimes.push(performance.now() - paintStart);
  }

  // ---- Modal layers.
  function openLayer(box) {
    const element = document.createElement('div');
    element.className = 'layer';
    element.style.zIndex = String(10 + layers.length);
    element.append(box);
    document.body.append(element);
    const layer = {number: nextLayer++, element, box, items: new Map()};
    layers.push(layer);
    closeMenu();
    return layer;
  }

  function findLayer(number) {
    return layers.find((layer) => layer.number === number);
  }

  function layerClose(number) {
    const index = layers.findIndex((layer) => layer.number === number);
    if (index < 0)
      return;
    layers[index].element.remove();
    layers.splice(index, 1);
    const top = layers[layers.length - 1];
    if (top) {
      focusInto(top);
      return;
    }
    restoreFocus();
    if (sizePending) {
      sizePending = false;
      resizeCanvas();
      post(EVENT.size, clientSize());
    }
  }

  function focusInto(layer) {
    const first = layer.box.querySelector('[data-first]') ||
                  layer.box.querySelector('input, select, button:not(.close)');
    if (first)
      first.focus();
  }

  function titled(caption, onClose) {
    const box = document.createElement('div');
    box.className = 'box';
    box.setAttribute('role', 'dialog');
    box.setAttribute('aria-modal', 'true');
    const title = document.createElement('div');
    title.className = 'box-title';
    const text = document.createElement('span');
    text.className = 'box-caption';
    text.id = `box-caption-${++captionCount}`;
    text.textContent = caption;
    box.setAttribute('aria-labelledby', text.id);
    const close = document.createElement('button');
    close.className = 'close';
    close.type = 'button';
    close.tabIndex = -1;
    close.setAttribute('aria-label', pageText('Close'));
    close.textContent = '×';
    close.addEventListener('click', onClose);
    title.append(text, close);
    box.append(title);
    return box;
  }

  let captionCount = 0;  // names the boxes' captions, which name the boxes

  function dialogOpen(caption, width, height, fontFace, fontPoints) {
    const number = nextLayer;
    const box = titled(caption, () => post(EVENT.dialogCancel, [number]));
    const body = document.createElement('div');
    body.className = 'box-body template';
    body.style.font = fontCss(fontPoints);
    const dialogUnitsOf = dialogUnits(fontPoints);
    body.style.width = `${dialogUnitsOf.x(width)}px`;
    body.style.height = `${dialogUnitsOf.y(height)}px`;
    box.append(body);
    const layer = openLayer(box);
    layer.body = body;
    layer.units = dialogUnitsOf;
    layer.defaultButton = null;
    layer.element.hidden = true;
    box.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') {
        event.preventDefault();
        event.stopPropagation();
        post(EVENT.dialogCancel, [number]);
      } else if (event.key === 'Enter' && !(event.target instanceof HTMLButtonElement) &&
                 !(event.target instanceof HTMLSelectElement) && layer.defaultButton) {
        event.preventDefault();
        layer.defaultButton.click();
      }
    });
    return number;
  }

  function dialogItem(number, kind, id, text, x, y, width, height, style) {
    const layer = findLayer(number);
    if (!layer)
      return;
    const u = layer.units;
    let element;
    let value = null;
    switch (KIND[kind]) {
      case 'button':
        element = document.createElement('button');
        element.type = 'button';
        setLabel(element, text);
        element.addEventListener('click', () => post(EVENT.dialogCommand, [number, id]));
        if ((style & STYLE.defaultButton) && !layer.defaultButton) {
          layer.defaultButton = element;
          element.classList.add('default');
        }
        break;
      case 'edit':
        element = value = document.createElement('input');
        element.type = (style & STYLE.password) ? 'password' : 'text';
        element.autocomplete = 'off';
        element.spellcheck = false;
        element.value = text;
        break;
      case 'static':
        element = document.createElement('div');
        element.className = 'static';
        if (style & STYLE.centerVertically)
          element.classList.add('middle');
        setLabel(element, text, !(style & STYLE.noPrefix));
        break;
      case 'list':
        element = value = document.createElement('select');
        element.dataset.sorted = (style & STYLE.sorted) ? '1' : '';
        height = 14;  // the template's height is that of the open list
        break;
      case 'check': {
        element = document.createElement('label');
        element.className = 'check';
        value = document.createElement('input');
        value.type = 'checkbox';
        const span = document.createElement('span');
        setLabel(span, text);
        element.append(value, span);
        break;
      }
      case 'icon':
        element = iconPixels ? iconCanvas() : document.createElement('div');
        element.className = 'icon';
        width = height = null;
        break;
      default:
        return;
    }
    element.style.position = 'absolute';
    element.style.left = `${u.x(x)}px`;
    element.style.top = `${u.y(y)}px`;
    if (width !== null) {
      element.style.width = `${u.x(width)}px`;
      element.style.height = `${u.y(height)}px`;
    }
    const focusable = value || (element instanceof HTMLButtonElement ? element : null);
    if (focusable && !(style & STYLE.tabStop))
      focusable.tabIndex = -1;
    if (focusable && (style & STYLE.tabStop) && !layer.body.querySelector('[data-first]'))
      focusable.dataset.first = '1';
    element.templatePlace = {x, y};
    layer.body.append(element);
    if (id !== -1)
      layer.items.set(id, {kind: KIND[kind], element, value, text});
  }

  // A sorted list keeps its order as items come in, so that an index means the same from the
  // first call on.
  function dialogListItem(number, id, text) {
    const item = findLayer(number)?.items.get(id);
    if (!item || item.kind !== 'list')
      return;
    const option = document.createElement('option');
    option.textContent = text;
    const list = item.value;
    const before = list.dataset.sorted ?
        [...list.options].find((o) => o.text.localeCompare(text, 'ja') > 0) : undefined;
    list.insertBefore(option, before || null);
    list.selectedIndex = -1;
  }

  // A template's edit or list is named by its static label: the nearest one that starts on its
  // line to the left of it, or above it.
  function labelFields(layer) {
    const statics = [...layer.body.querySelectorAll('.static')].filter((s) => s.textContent);
    for (const field of layer.body.querySelectorAll('input:not([type=checkbox]), select')) {
      const at = field.templatePlace;
      let best = null;
      let bestDistance = Infinity;
      for (const label of statics) {
        const p = label.templatePlace;
        if (p.x > at.x || p.y > at.y + 4)
          continue;
        const distance = Math.abs(at.y - p.y) * 4 + (at.x - p.x);
        if (distance < bestDistance) {
          best = label;
          bestDistance = distance;
        }
      }
      if (best) {
        best.id = best.id || `field-label-${++captionCount}`;
        field.setAttribute('aria-labelledby', best.id);
      }
    }
  }

  // A label, check box or button whose text needs more room than its template gives (another
  // language, the browser's font) grows to it; the controls to its right on the same row move
  // over, and the dialog widens to keep its right margin.
  function growToText(body) {
    const items = [...body.children].filter((e) => e.style.position === 'absolute');
    const edges = (e) => ({left: e.offsetLeft, top: e.offsetTop, right: e.offsetLeft + e.offsetWidth,
                           bottom: e.offsetTop + e.offsetHeight});
    const rightmost = () => Math.max(0, ...items.map((e) => edges(e).right));
    const margin = Math.max(0, body.clientWidth - rightmost());
    for (const element of [...items].sort((a, b) => a.offsetLeft - b.offsetLeft)) {
      const grow = element.scrollWidth - element.clientWidth;
      if (!element.matches('.static, .check, button') || grow <= 0)
        continue;
      const was = edges(element);
      for (const other of items) {
        const place = edges(other);
        if (other !== element && place.top < was.bottom && place.bottom > was.top &&
            place.left >= was.right)
          other.style.left = `${place.left + grow}px`;
      }
      element.style.width = `${element.offsetWidth + grow}px`;
    }
    if (rightmost() + margin > body.clientWidth)
      body.style.width = `${rightmost() + margin}px`;
  }

  function dialogShow(number) {
    const layer = findLayer(number);
    if (!layer)
      return;
    labelFields(layer);
    layer.element.hidden = false;
    growToText(layer.body);
    focusInto(layer);
    if (firstDialogShownAt === null)
      firstDialogShownAt = performance.now();
  }

  function dialogCaption(number, text) {
    const caption = findLayer(number)?.box.querySelector('.box-caption');
    if (caption)
      caption.textContent = text;
  }

  function dialogText(number, id) {
    const item = findLayer(number)?.items.get(id);
    if (!item)
      return '';
    if (item.kind === 'edit')
      return item.value.value;
    if (item.kind === 'list') {
      const list = item.value;
      return list.selectedIndex >= 0 ? list.options[list.selectedIndex].text : '';
    }
    return item.text;
  }

  function dialogTextSet(number, id, text) {
    const item = findLayer(number)?.items.get(id);
    if (!item)
      return;
    item.text = text;
    if (item.kind === 'edit')
      item.value.value = text;
    else if (item.kind === 'check')
      setLabel(item.element.querySelector('span'), text);
    else if (item.kind !== 'list')
      setLabel(item.element, text);
  }

  function dialogCheck(number, id) {
    const item = findLayer(number)?.items.get(id);
    return item && item.kind === 'check' && item.value.checked ? 1 : 0;
  }

  function dialogCheckSet(number, id, state) {
    const item = findLayer(number)?.items.get(id);
    if (item && item.kind === 'check')
      item.value.checked = state !== 0;
  }

  function dialogSelection(number, id) {
    const item = findLayer(number)?.items.get(id);
    return item && item.kind === 'list' ? item.value.selectedIndex : -1;
  }

  function dialogSelectionSet(number, id, index) {
    const item = findLayer(number)?.items.get(id);
    if (item && item.kind === 'list')
      item.value.selectedIndex = index >= 0 && index < item.value.options.length ? index : -1;
  }

  // A box with a text and buttons; each button's handler runs after the box is closed.
  function pageBox(caption, iconClass, text, buttons, onClose) {
    const box = titled(caption, onClose);
    const body = document.createElement('div');
    body.className = 'box-body message';
    if (iconClass) {
      const icon = document.createElement('span');
      icon.className = `message-icon ${iconClass}`;
      icon.setAttribute('aria-hidden', 'true');
      body.append(icon);
    }
    const message = document.createElement('div');
    message.className = 'message-text';
    message.textContent = text;
    body.append(message);
    return withButtons(box, body, buttons, onClose);
  }

  // The box's body, then its row of buttons; Escape closes it. Labels are plain text (a file's
  // name may hold "&") unless mnemonics is set.
  function withButtons(box, body, buttons, onClose, mnemonics = false) {
    const row = document.createElement('div');
    row.className = 'message-buttons';
    for (const [label, handler] of buttons) {
      const button = document.createElement('button');
      button.type = 'button';
      if (mnemonics)
        setLabel(button, label);
      else
        button.textContent = label;
      button.addEventListener('click', handler);
      row.append(button);
    }
    box.append(body, row);
    box.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') {
        event.preventDefault();
        event.stopPropagation();
        onClose();
      }
    });
    return box;
  }

  function messageOpen(icon, caption, text) {
    const number = nextLayer;
    const closed = () => post(EVENT.messageClosed, [number]);
    const buttons = [[pageText('Ok'), closed]];
    const layer = openLayer(pageBox(caption, ICON_CLASS[icon], text, buttons, closed));
    layer.box.querySelector('.message-buttons button').dataset.first = '1';
    focusInto(layer);
    return number;
  }

  // Escape and the close box say no, as on the desktop.
  function questionOpen(caption, text) {
    const number = nextLayer;
    const answer = (yes) => () => post(EVENT.messageClosed, [number, yes ? 1 : 0]);
    const buttons = [[pageText('Yes'), answer(true)], [pageText('No'), answer(false)]];
    const layer = openLayer(pageBox(caption, ICON_CLASS[0], text, buttons, answer(false)));
    layer.box.querySelector('.message-buttons button').dataset.first = '1';
    focusInto(layer);
    return number;
  }

  // ---- The progress window: the desktop's chart as SVG, seconds per box per set (left axis),
  // the level after each set (right axis) and the level-up line, then the figures.
  const SVG = 'http://www.w3.org/2000/svg';

  function svgElement(name, attributes, text) {
    const element = document.createElementNS(SVG, name);
    for (const [key, value] of Object.entries(attributes))
      element.setAttribute(key, String(value));
    if (text !== undefined)
      element.textContent = text;
    return element;
  }

  // Round steps of about a fifth of the range: 1, 2 or 5 times a power of ten.
  function ticks(top) {
    const rough = top / 5;
    const power = 10 ** Math.floor(Math.log10(rough));
    const step = [1, 2, 5, 10].map((f) => f * power).find((s) => s >= rough);
    const values = [0];
    while (values[values.length - 1] < top)
      values.push(Number((values.length * step).toFixed(6)));
    return values;
  }

  // Drawn at the width it gets, so that its texts keep their size on a phone.
  function progressChart(report) {
    // A phone on its side has the figures beside the chart (kubrix.css) and little height.
    const low = window.innerHeight < 394;
    const width = Math.max(240, Math.min(640, (window.innerWidth - 34) * (low ? 0.6 : 1)));
    const height = Math.round(Math.max(150, Math.min(360, width * 0.6,
                                                     window.innerHeight - (low ? 200 : 260))));
    const left = 56;
    const right = 48;
    const top = 16;
    const bottom = 44;
    const plotW = width - left - right;
    const plotH = height - top - bottom;
    const sets = report.sets;
    const highest = Math.max(report.levelUp, ...sets.map((s) => s[1]), 0.001) * 1.1;
    const secondsTicks = ticks(highest);
    const secondsTop = secondsTicks[secondsTicks.length - 1];
    const levelTop = Math.max(1, ...sets.map((s) => s[2]));
    const levelTicks = ticks(levelTop).filter((v) => Number.isInteger(v));
    const levelScale = levelTicks[levelTicks.length - 1] || 1;
    const x = (i) => left + (sets.length <= 1 ? plotW / 2 : (i * plotW) / (sets.length - 1));
    const ySeconds = (v) => top + plotH - (v / secondsTop) * plotH;
    const yLevel = (v) => top + plotH - (v / levelScale) * plotH;
    const svg = svgElement('svg', {viewBox: `0 0 ${width} ${height}`, class: 'chart', role: 'img',
                                   'aria-label': report.caption});
    const axes = svgElement('g', {class: 'axes'});
    for (const v of secondsTicks) {
      axes.append(svgElement('line', {x1: left, x2: left + plotW, y1: ySeconds(v), y2: ySeconds(v),
                                      class: 'grid'}));
      axes.append(svgElement('text', {x: left - 6, y: ySeconds(v) + 4, 'text-anchor': 'end'},
                             v.toFixed(secondsTop < 2 ? 1 : 0)));
    }
    for (const v of levelTicks) {
      axes.append(svgElement('text', {x: left + plotW + 6, y: yLevel(v) + 4, class: 'level'},
                             String(v)));
    }
    axes.append(svgElement('text', {x: left + plotW / 2, y: height - 8, 'text-anchor': 'middle'},
                           report.texts.sets));
    axes.append(svgElement('text', {x: 14, y: top + plotH / 2, 'text-anchor': 'middle',
                                    transform: `rotate(-90 14 ${top + plotH / 2})`},
                           report.texts.secondsPerBox));
    axes.append(svgElement('text', {x: width - 10, y: top + plotH / 2, 'text-anchor': 'middle',
                                    class: 'level',
                                    transform: `rotate(90 ${width - 10} ${top + plotH / 2})`},
                           report.texts.level));
    axes.append(svgElement('rect', {x: left, y: top, width: plotW, height: plotH, class: 'frame'}));
    svg.append(axes);
    if (report.levelUp > 0) {
      const y = ySeconds(report.levelUp);
      svg.append(svgElement('line', {x1: left, x2: left + plotW, y1: y, y2: y, class: 'levelup'}));
      svg.append(svgElement('text', {x: left + plotW - 4, y: y - 6, 'text-anchor': 'end',
                                     class: 'levelup-label'}, report.levelUpLabel));
    }
    const points = (y, index) => sets.map((s, i) => `${x(i).toFixed(1)},${y(s[index]).toFixed(1)}`)
                                     .join(' ');
    svg.append(svgElement('polyline', {points: points(yLevel, 2), class: 'level-line'}));
    svg.append(svgElement('polyline', {points: points(ySeconds, 1), class: 'speed-line'}));
    sets.forEach((s, i) => {
      svg.append(svgElement('rect', {x: x(i) - 3, y: yLevel(s[2]) - 3, width: 6, height: 6,
                                     class: 'level-dot'}));
      const dot = svgElement('circle', {cx: x(i), cy: ySeconds(s[1]), r: 4, class: 'speed-dot'});
      dot.append(svgElement('title', {}, `${s[0]}  ${s[1].toFixed(3)} s/box  ${s[2]}`));
      svg.append(dot);
    });
    return svg;
  }

  // Sets per day as the desktop draws them: a column per week, Monday at the top, one hue the
  // darker the more sets, with a legend of what each shade counts and each day's count as its
  // title, so that it reads without telling colours apart.
  const HEAT_LEVELS = [[0, '0'], [1, '1'], [2, '2-3'], [4, '4-6'], [7, '7+']];
  const HEAT_PITCH = 13;

  function heatLevel(sets) {
    return HEAT_LEVELS.reduce((level, [lowest], i) => (sets >= lowest ? i : level), 0);
  }

  function practiceHeatMap(calendar) {
    const day = 24 * 60 * 60 * 1000;
    const first = Date.parse(`${calendar.first}T00:00:00Z`);
    const offset = (new Date(first).getUTCDay() + 6) % 7;
    const weeks = Math.ceil((offset + calendar.sets.length) / 7);
    const width = weeks * HEAT_PITCH + 1;
    const figure = document.createElement('div');
    figure.className = 'heat';
    const svg = svgElement('svg', {viewBox: `0 0 ${width} ${7 * HEAT_PITCH + 1}`, class: 'heat-map',
                                   role: 'img', 'aria-label': calendar.label});
    svg.style.maxWidth = `${width * 1.4}px`;
    calendar.sets.forEach((sets, k) => {
      const at = offset + k;
      const date = new Date(first + k * day).toISOString().slice(0, 10);
      const cell = svgElement('rect', {x: Math.floor(at / 7) * HEAT_PITCH, y: (at % 7) * HEAT_PITCH,
                                       width: HEAT_PITCH - 2, height: HEAT_PITCH - 2,
                                       class: `day level-${heatLevel(sets)}`});
      cell.append(svgElement('title', {},
                             calendar.day.replace('%s', () => date).replace('%d', String(sets))));
      svg.append(cell);
    });
    const legend = document.createElement('p');
    legend.className = 'heat-legend';
    legend.append(calendar.legend);
    HEAT_LEVELS.forEach(([, label], i) => {
      const swatch = document.createElement('span');
      swatch.className = `swatch level-${i}`;
      legend.append(' ', swatch, label);
    });
    figure.append(svg, legend);
    return figure;
  }

  function progressOpen(report) {
    const number = nextLayer;
    const closed = () => post(EVENT.messageClosed, [number]);
    const box = titled(report.caption, closed);
    box.classList.add('progress');
    const body = document.createElement('div');
    body.className = 'box-body progress-body';
    if (report.notice) {
      const notice = document.createElement('p');
      notice.className = 'progress-notice';
      notice.textContent = report.notice;
      body.append(notice);
    } else {
      body.append(progressChart(report));
      if (report.calendar)
        body.append(practiceHeatMap(report.calendar));
    }
    if (report.figures.length > 0) {
      const table = document.createElement('dl');
      table.className = 'progress-figures';
      for (const [label, value] of report.figures) {
        const term = document.createElement('dt');
        term.textContent = label;
        const data = document.createElement('dd');
        data.textContent = value;
        table.append(term, data);
      }
      body.append(table);
    }
    const buttons = [];
    if (report.exportText) {
      const csv = new TextEncoder().encode(report.exportText);
      buttons.push([report.texts.export, () => downloadBytes(report.exportName, csv)]);
    }
    buttons.push([report.texts.close, closed]);
    const layer = openLayer(withButtons(box, body, buttons, closed, true));
    box.querySelector('.message-buttons').lastChild.dataset.first = '1';
    focusInto(layer);
    return number;
  }

  // "save失敗" on the page: what the browser did, and the record file to keep instead.
  const SAVE_FAILURE = {unavailable: 'PageSaveUnavailable', refused: 'PageSaveRefused',
                        full: 'PageSaveFull', aborted: 'PageSaveAborted'};

  function saveFailedOpen(text, failure) {
    const number = nextLayer;
    const closed = () => post(EVENT.messageClosed, [number]);
    const reason = pageText(SAVE_FAILURE[failure] || 'PageSaveRefused');
    const buttons = [[pageText('PageSaveRecordCaption'), downloadNewest], [pageText('Ok'), closed]];
    const said = `${text}\n\n${reason}\n${pageText('PageSaveOffer')}`;
    const layer = openLayer(pageBox('kubrix', '', said, buttons, closed));
    layer.box.querySelector('.message-buttons button').dataset.first = '1';
    focusInto(layer);
    return number;
  }

  // Told once, at start: the page plays on, and every save offers its file.
  function storageUnavailable(then) {
    pageMessage('kubrix', pageText('PageStorageUnavailable'), [[pageText('Ok'), then]], then);
  }

  // The page's own boxes: they answer no game call, so they close themselves.
  function pageMessage(caption, text, buttons, onClose = () => {}) {
    let layer = null;
    const close = () => layerClose(layer.number);
    const wrapped = buttons.map(([label, handler]) => [label, () => {
      close();
      handler();
    }]);
    layer = openLayer(pageBox(caption, '', text, wrapped, () => {
      close();
      onClose();
    }));
    focusInto(layer);
  }

  // ---- The window menu: the game's items, then the page's own, in the run's language.
  const pageItems = () => [
    {text: pageText('PageMenuSaveRecord'), run: chooseDownload},
    {text: pageText('PageMenuLoadRecord'), run: () => $('load-file').click()},
  ];

  function menuSeparator() {
    menuItems.push({separator: true});
  }

  function menuItem(id, text) {
    menuItems.push({id, text});
  }

  function liveSet(text) {
    $('live').textContent = text;
  }

  // A toggle of the game's: its item shows whether it is on.
  function menuCheck(id, checked) {
    const item = menuItems.find((entry) => entry.id === id);
    if (item)
      item.checked = checked;
  }

  function openMenu(x, y) {
    const menu = $('menu');
    menu.textContent = '';
    const entries = [...menuItems, {separator: true}, ...pageItems()];
    const mnemonics = new Map();
    for (const entry of entries) {
      if (entry.separator) {
        if (menu.lastChild && menu.lastChild.tagName !== 'HR')
          menu.append(document.createElement('hr'));
        continue;
      }
      const item = document.createElement('button');
      item.type = 'button';
      item.setAttribute('role', entry.checked === undefined ? 'menuitem' : 'menuitemcheckbox');
      if (entry.checked !== undefined)
        item.setAttribute('aria-checked', String(entry.checked));
      const mnemonic = setLabel(item, entry.text);
      const run = entry.run || (() => post(EVENT.sysCommand, [entry.id]));
      // The game's commands wait while a dialog or box is open; the page's items do not.
      item.disabled = !entry.run && (layers.length > 0 || !shown);
      item.addEventListener('click', () => {
        closeMenu();
        run();
      });
      if (mnemonic && !item.disabled)
        mnemonics.set(mnemonic, item);
      menu.append(item);
    }
    menu.mnemonics = mnemonics;
    menu.returnFocus = document.activeElement;
    menu.hidden = false;
    const limit = {x: window.innerWidth - menu.offsetWidth, y: window.innerHeight - menu.offsetHeight};
    menu.style.left = `${Math.max(0, Math.min(x, limit.x))}px`;
    menu.style.top = `${Math.max(0, Math.min(y, limit.y))}px`;
    menu.querySelector('button:not(:disabled)')?.focus();
  }

  function closeMenu() {
    const menu = $('menu');
    if (menu.hidden)
      return;
    menu.hidden = true;
    if (menu.returnFocus && document.contains(menu.returnFocus) && layers.length === 0)
      menu.returnFocus.focus();
  }

  function menuKey(event) {
    const menu = $('menu');
    const items = [...menu.querySelectorAll('button:not(:disabled)')];
    const at = items.indexOf(document.activeElement);
    if (event.key === 'Escape') {
      closeMenu();
    } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      const step = event.key === 'ArrowDown' ? 1 : items.length - 1;
      items[(Math.max(at, 0) + step) % items.length]?.focus();
    } else if (event.key.length === 1 && menu.mnemonics.has(event.key.toLowerCase())) {
      menu.mnemonics.get(event.key.toLowerCase()).click();
    } else if (event.key !== 'Enter' && event.key !== ' ' && event.key !== 'Tab') {
      return;
    } else if (event.key === 'Tab') {
      closeMenu();
      return;
    } else {
      return;  // the focused item's own click
    }
    event.preventDefault();
  }

  function titleMenuPosition() {
    const r = $('menu-button').getBoundingClientRect();
    return [r.left, r.bottom];
  }

  // ---- Record files in and out of the browser.
  function recordFiles() {
    try {
      return FS.readdir(RECORDS).filter((name) => name.endsWith('.box')).sort();
    } catch (e) {
      return [];
    }
  }

  function download(name) {
    downloadBytes(name, FS.readFile(`${RECORDS}/${name}`));
  }

  function downloadBytes(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  // The record written last: the one whose save just failed.
  function downloadNewest() {
    const newest = recordFiles().map((name) => [FS.stat(`${RECORDS}/${name}`).mtime, name])
        .sort((a, b) => b[0] - a[0])[0];
    if (newest)
      download(newest[1]);
  }

  // A record goes out with its history beside it, so that a pupil can hand in both.
  function downloadRecord(name) {
    download(name);
    const history = `${name.slice(0, -'.box'.length)}.history.csv`;
    if (FS.analyzePath(`${RECORDS}/${history}`).exists)
      download(history);
  }

  function chooseDownload() {
    const files = recordFiles();
    if (files.length === 0) {
      pageMessage('kubrix', pageText('PageNoRecordFiles'), [[pageText('Ok'), () => {}]]);
      return;
    }
    pageMessage(pageText('PageSaveRecordCaption'), pageText('PageChooseRecord'),
                [...files.map((name) => [name, () => downloadRecord(name)]),
                 [pageText('Cancel'), () => {}]]);
  }

  async function loadChosenFile(file) {
    loading = true;
    let bytes;
    try {
      bytes = new Uint8Array(await file.slice(0, MAX_RECORD_BYTES).arrayBuffer());
    } finally {
      loading = false;
    }
    const name = file.name;
    const store = () => post(EVENT.import, [], name, bytes);
    // The name the game stores it under (ImportRecordFile): a browser's "hanako (1).box" is
    // hanako's record.
    const files = recordFiles();
    const stored = files.includes(name) ? name : name.replace(/ \(\d+\)\.box$/, '.box');
    if (files.includes(stored)) {
      pageMessage('kubrix', pageText('PageReplaceRecord').replace('%s', () => stored),
                  [[pageText('Ok'), store], [pageText('Cancel'), () => {}]]);
    } else {
      store();
    }
  }

  // ---- Keys and pointer of the page.
  function onKeyDown(event) {
    if (!$('menu').hidden) {
      menuKey(event);
      return;
    }
    const menuKeys = (event.altKey && event.key === ' ') ||
                     (event.shiftKey && event.key === 'F10') || event.key === 'ContextMenu';
    if (menuKeys) {
      event.preventDefault();
      openMenu(...titleMenuPosition());
      return;
    }
    const top = layers[layers.length - 1];
    if (top) {
      // Focus stays inside the box on top, as in a modal dialog.
      if (event.key === 'Tab') {
        const focusable = [...top.box.querySelectorAll(
            'input, select, button:not(.close)')].filter((e) => e.tabIndex >= 0);
        const at = focusable.indexOf(document.activeElement);
        if (focusable.length > 0 && (at < 0 || at === (event.shiftKey ? 0 : focusable.length - 1))) {
          event.preventDefault();
          focusable[event.shiftKey ? focusable.length - 1 : 0].focus();
        }
      }
      return;
    }
    if (!shown || event.ctrlKey || event.altKey || event.metaKey)
      return;
    if (/^[0-9A-Za-z]$/.test(event.key)) {
      post(EVENT.key, [0], event.key);
    } else if (event.key in KEY) {
      post(EVENT.key, [KEY[event.key]]);
    } else {
      return;
    }
    event.preventDefault();
  }

  function onResize() {
    if (!shown)
      return;
    if (layers.length > 0) {
      sizePending = true;  // a disabled window is resized once its modal layers are gone
      return;
    }
    resizeCanvas();
    post(EVENT.size, clientSize());
  }

  // The service worker keeps the page for offline play. A new version takes over at once; the
  // player is told, and a reload brings it in.
  function registerServiceWorker() {
    if (!('serviceWorker' in navigator))
      return;
    let controlled = false;
    try {
      controlled = navigator.serviceWorker.controller !== null;
      navigator.serviceWorker.addEventListener('controllerchange', () => {
        if (controlled) {
          const reload = [pageText('PageReload'), () => location.reload()];
          pageMessage('kubrix', pageText('PageUpdated'), [reload, [pageText('Ok'), () => {}]]);
        }
        controlled = true;
      });
      navigator.serviceWorker.register('sw.js').catch(() => {});  // blocked site data: online only
    } catch (e) {
      // a browser that refuses service workers plays online only
    }
  }

  // The game's rule for a page where the game never starts (catalogue/language.h): the kept
  // choice, else the first browser language whose country, or language alone, has a catalogue.
  function languageWithoutTheGame() {
    const kept = settingLoad('language');
    if (Object.hasOwn(KUBRIX_TEXTS, kept))
      return kept;
    for (const tag of browserLanguages().split(',')) {
      const name = tag.split(/[.@]/)[0];
      const country = name.search(/[-_]/);
      const own = (country < 0 ? name : name.slice(0, country)).toLowerCase();
      const regional = `${own}_${name.slice(country + 1).toUpperCase()}`;
      if (country >= 0 && Object.hasOwn(KUBRIX_TEXTS, regional))
        return regional;
      if (Object.hasOwn(KUBRIX_TEXTS, own))
        return own;
    }
    return 'ja';
  }

  function refuseSecondTab() {
    pageLanguage(languageWithoutTheGame());
    $('second-tab').hidden = false;
  }

  function start() {
    document.addEventListener('keydown', onKeyDown);
    window.addEventListener('resize', onResize);
    $('menu-button').addEventListener('click', (event) => {
      event.stopPropagation();
      if ($('menu').hidden)
        openMenu(...titleMenuPosition());
      else
        closeMenu();
    });
    $('client').addEventListener('contextmenu', (event) => {
      event.preventDefault();
      if (event.target.closest('button') === null)
        openMenu(event.clientX, event.clientY);
    });
    // Before the control's own: a finger counts only from its own press.
    document.addEventListener('pointerdown', () => { fingerOn = null; }, true);
    document.addEventListener('pointercancel', () => { fingerOn = null; }, true);
    // A pointer, not a mouse: a tap on a control has no mousedown (its click is cancelled).
    document.addEventListener('pointerdown', (event) => {
      if (!$('menu').hidden && !$('menu').contains(event.target) &&
          event.target !== $('menu-button'))
        closeMenu();
    });
    $('load-file').addEventListener('change', (event) => {
      const file = event.target.files[0];
      event.target.value = '';
      if (file)
        loadChosenFile(file);
    });
    $('restart').addEventListener('click', () => location.reload());
    registerServiceWorker();
  }

  return {
    start, waitEvent, refuseSecondTab,
    event: () => current,
    windowOpen: windowOpenCall, windowShow, windowClose, windowRect, clientSize, windowIcon,
    controlAdd, controlTextSet, controlShow, controlPlace, focusFirstControl, pressFocused,
    invalidate, invalidateRect, timerStart, timerStop, settingLoad, settingStore,
    browserLanguages, pageLanguage, menuSeparator, menuItem, menuCheck, liveSet,
    paintBegin, paintPixels, paintIcon, paintText, paintEnd,
    dialogOpen, dialogItem, dialogListItem, dialogShow, dialogCaption, dialogText, dialogTextSet,
    dialogCheck, dialogCheckSet, dialogSelection, dialogSelectionSet, messageOpen, questionOpen, layerClose,
    saveFailedOpen, storageUnavailable, progressOpen,
    fontCss,
    // What the browser test reads.
    test: {
      paintTimes,
      firstDialogShownAt: () => firstDialogShownAt,
      idle: () => queue.length === 0 && waiter !== null && !paintPending && !loading,
      loading: () => loading,
      answer: () => Module._kubrix_test_answer(),
      problemsDone: () => Module._kubrix_test_problems_done(),
      view: () => ({theta: Module._kubrix_test_view_theta(), phi: Module._kubrix_test_view_phi()}),
      // The game's layout of control id for the client as it is: [x, y, width, height] or null.
      layoutOf: (id) => {
        const [cx, cy] = clientSize();
        const at = Module._malloc(16);
        try {
          return Module._kubrix_test_control_place(id, cx, cy, at) ?
              Array.from(HEAP32.subarray(at >> 2, (at >> 2) + 4)) : null;
        } finally {
          Module._free(at);
        }
      },
      fillPile: (count, pileSize) => {
        Module._kubrix_test_fill_pile(count, pileSize);
        invalidate();
      },
    },
  };
})();

// Emscripten's module: the game starts once the page's font is there, so that the dialog units
// are measured with it, and only in one tab of the page at a time: each tab syncs the whole
// records folder to IndexedDB, so a second one would write back its older copy of the folder.
var Module = {
  preRun: [() => {
    addRunDependency('kubrix-font');
    document.fonts.load(KubrixPage.fontCss(9), 'kubrix').finally(() => {
      removeRunDependency('kubrix-font');
    });
    if (!navigator.locks)
      return;
    addRunDependency('kubrix-tab');
    // With site data blocked the browser refuses the lock too; there is no folder in IndexedDB
    // to guard then, so the game runs.
    navigator.locks.request('kubrix-records', {ifAvailable: true}, (lock) => {
      if (lock === null) {
        KubrixPage.refuseSecondTab();
        return undefined;
      }
      removeRunDependency('kubrix-tab');
      return new Promise(() => {});  // held while the page lives
    }).catch(() => removeRunDependency('kubrix-tab'));
  }],
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
};

KubrixPage.start();
