// What the browser test and the page benchmarks share: the page served from the build's web/
// folder on a loopback port, headless Chromium, and the steps a player takes on the page.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.woff2': 'font/woff2', '.svg': 'image/svg+xml',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// Serves folder on 127.0.0.1 at a free port; resolves to {url, close}.
function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name === '/' ? 'index.html' : path.normalize(name));
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      close: () => new Promise((done) => server.close(done)),
    }));
  });
}

// A browser whose languages are those of a player of language (a --lang tag).
async function launch(language = 'ja') {
  return puppeteer.launch({
    executablePath: process.env.KUBRIX_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // CI runs as root, where Chromium's sandbox cannot start. Headless Chromium takes its
    // languages (navigator.languages) from --accept-lang, not from --lang.
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', `--lang=${language}`,
           `--accept-lang=${language}`],
  });
}

// The game's first start shows 遊び方とキー before the login; a page marked so starts at the
// login, as a player's later starts do. Holds for every load of the page, reloads included;
// documents without storage (the report's sandboxed frame) are left as they are.
async function markHowToPlayShown(page) {
  await page.evaluateOnNewDocument(() => {
    try {
      localStorage.setItem('kubrix.howToPlayShown', '1');
    } catch (e) {
      // no storage of its own to mark
    }
  });
}

// A page, past the first start, whose errors fail the test that reads them.
async function openPage(browser, width = 1280, height = 800) {
  const page = await browser.newPage();
  await markHowToPlayShown(page);
  await page.setViewport({width, height});
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  return page;
}

// A page in a browser context of its own (its own storage, its own tab lock), on a viewport of
// puppeteer's form, past the first start unless firstStart, whose errors fail the test that reads
// them.
async function openFreshPage(browser, viewport, {firstStart = false} = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  if (!firstStart)
    await markHowToPlayShown(page);
  await page.setViewport(viewport);
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  return page;
}

// Waits until the game sleeps on the page's event queue with nothing left in it.
async function settle(page) {
  await page.waitForFunction(() => KubrixPage.test.idle());
}

// A reload can be followed by a second navigation (the service worker taking the page over), which
// ends the document a wait was looking at, or the one whose node it had just found; the wait then
// starts again in the new document.
async function waitForLogin(page) {
  for (let attempt = 0; ; ++attempt) {
    try {
      await page.waitForSelector('.layer .box-caption');
      await page.waitForFunction(() =>
        [...document.querySelectorAll('.layer:not([hidden]) .box-caption')]
            .some((caption) => caption.textContent === 'kubrix LOGIN'));
      break;
    } catch (error) {
      const documentGone = /context|navigat|does not belong to the document/i;
      if (attempt >= 2 || !documentGone.test(String(error.message)))
        throw error;
    }
  }
  await settle(page);
}

async function typeLogin(page, id, password) {
  const userId = await page.$('.layer input[type=text]');
  const secret = await page.$('.layer input[type=password]');
  await userId.click({clickCount: 3});
  await page.keyboard.press('Backspace');
  await userId.type(id);
  await secret.click({clickCount: 3});
  await page.keyboard.press('Backspace');
  await secret.type(password);
  await page.keyboard.press('Enter');
  await settle(page);
}

// The box on top: {caption, text, icon}, or null.
function topBox(page) {
  return page.evaluate(() => {
    const layers = [...document.querySelectorAll('.layer:not([hidden])')];
    const top = layers[layers.length - 1];
    if (!top)
      return null;
    const icon = top.querySelector('.message-icon');
    return {
      caption: top.querySelector('.box-caption').textContent,
      text: top.querySelector('.message-text')?.textContent ?? null,
      icon: icon ? icon.classList[1] : null,
    };
  });
}

// Presses the button of the box on top with this label.
async function pressBoxButton(page, label) {
  const pressed = await page.evaluate((label) => {
    const layers = [...document.querySelectorAll('.layer:not([hidden])')];
    const top = layers[layers.length - 1];
    const button = top && [...top.querySelectorAll('button')].find((b) => b.textContent === label);
    if (!button)
      return false;
    button.click();
    return true;
  }, label);
  if (!pressed)
    throw new Error(`no button "${label}" on the box on top`);
  await settle(page);
}

// Opens the window menu with its button and chooses the item whose text starts with label.
async function chooseMenuItem(page, label) {
  await page.click('#menu-button');
  await page.waitForSelector('#menu:not([hidden])');
  const items = await page.$$('#menu button');
  for (const item of items) {
    if ((await item.evaluate((e) => e.textContent)).startsWith(label)) {
      await item.click();
      return;
    }
  }
  throw new Error(`no menu item "${label}"`);
}

// Loads a file into the page through its menu item and the browser's file chooser.
async function loadRecordFile(page, file) {
  const [chooser] = await Promise.all([
    page.waitForFileChooser(),
    chooseMenuItem(page, '記録ファイルを読み込む'),
  ]);
  await chooser.accept([file]);
  await page.waitForFunction(() => !KubrixPage.test.loading());
  await settle(page);
}

// Clicks the visible answer button with the pile's count, as the script driver reads it.
async function answerRight(page) {
  const answer = await page.evaluate(() => KubrixPage.test.answer());
  const id = await page.evaluate((answer) => {
    const button = [...document.querySelectorAll('.control:not([hidden])')]
        .find((b) => b.textContent === String(answer) && Number(b.dataset.id) > 1000);
    return button ? button.dataset.id : null;
  }, answer);
  if (id === null)
    throw new Error(`no answer button reads ${answer}`);
  await page.click(`.control[data-id="${id}"]`);
  await settle(page);
}

// Fills the free-mode dialog with the largest piles and closes it.
async function chooseLargestPiles(page) {
  const max = await page.$('.layer:not([hidden]) input[type=text]');
  await max.click({clickCount: 3});
  await page.keyboard.press('Backspace');
  await max.type('300');
  await page.evaluate(() => {
    const list = document.querySelector('.layer:not([hidden]) select');
    list.selectedIndex = [...list.options].findIndex((o) => o.text === '40');
    list.dispatchEvent(new Event('change', {bubbles: true}));
  });
  await page.click('.layer:not([hidden]) input[type=checkbox]');
  await pressBoxButton(page, 'OK');
}

// Turns and tilts to (theta, phi) from the view of Home, 5 degrees a key.
async function setView(page, theta, phi) {
  await page.keyboard.press('Home');
  for (let k = 0; k < Math.abs(theta - 45) / 5; ++k)
    await page.keyboard.press(theta > 45 ? 'ArrowLeft' : 'ArrowRight');
  for (let k = 0; k < Math.abs(phi - 45) / 5; ++k)
    await page.keyboard.press(phi > 45 ? 'ArrowUp' : 'ArrowDown');
  await settle(page);
}

// The bytes of a file in the page's records folder, or null.
function recordBytes(page, name) {
  return page.evaluate((name) => {
    try {
      return Array.from(FS.readFile(`/records/${name}`));
    } catch (e) {
      return null;
    }
  }, name);
}

module.exports = {
  serve, launch, markHowToPlayShown, openPage, openFreshPage, settle, waitForLogin, typeLogin, topBox, pressBoxButton,
  chooseMenuItem, loadRecordFile, answerRight, chooseLargestPiles, setView, recordBytes,
};
