// The pile on the page is the pixel canvas's picture. On a screen of a whole, a fractional and a
// phone's device pixel ratio, at views across the whole range and on real piles of up to 300
// boxes, the page canvas's pixels over the pile equal those of the same paint with no face left
// out, drawn by the game into pixels of its own; a paint of a part redraws that part and nothing
// else. Run by ctest (tests/web/CMakeLists.txt) with KUBRIX_PAGE_DIR set.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const {after, before, describe, it} = require('node:test');
const driver = require('./page_driver');

const pageDir = path.resolve(process.env.KUBRIX_PAGE_DIR || 'build-web/web');
const SCREENS = [
  {width: 1280, height: 800},
  {width: 1280, height: 800, deviceScaleFactor: 1.5},
  {width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true},
];
const VIEWS = [[45, 45], [10, 10], [80, 80], [10, 80], [80, 10], [45, 10]];

// Compares the page canvas with the game's paint of every face over rect (game pixels; the pile's
// bounds when null): the number of pixels that differ and the first of them, [x, y, page's R, G,
// B, A, game's R, G, B, A].
function comparePile(page, rect = null) {
  return page.evaluate((rect) => {
    const canvas = document.getElementById('pile');
    const scale = canvas.width / document.getElementById('client').clientWidth;
    const background =
        getComputedStyle(document.getElementById('client')).backgroundColor.match(/\d+/g);
    const at = Module._malloc(16);
    const pixels = Module._kubrix_test_every_face(canvas.width, canvas.height, scale,
                                                  ...background.slice(0, 3).map(Number), at);
    const bounds = Array.from(HEAP32.subarray(at >> 2, (at >> 2) + 4));
    Module._free(at);
    const [left, top, right, bottom] = (rect ?? bounds).map((v, i) =>
      Math.min(Math.max(0, v * scale), i % 2 === 0 ? canvas.width : canvas.height));
    const width = right - left;
    const height = bottom - top;
    const drawn = canvas.getContext('2d').getImageData(left, top, width, height).data;
    let differ = 0;
    let first = null;
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        const p = (y * width + x) * 4;
        const q = pixels + ((top + y) * canvas.width + left + x) * 4;
        const ours = drawn.subarray(p, p + 4);
        const game = HEAPU8.subarray(q, q + 4);
        if (ours.some((v, i) => v !== game[i])) {
          ++differ;
          first ??= [left + x, top + y, ...ours, ...game];
        }
      }
    }
    return {differ, first, compared: width * height, bounds, scale};
  }, rect);
}

function assertSame(result, where) {
  assert.ok(result.compared > 1000, `${where}: only ${result.compared} pixels compared`);
  assert.equal(result.differ, 0, `${where}: ${result.differ} of ${result.compared} pixels differ, ` +
                                 `the first ${JSON.stringify(result.first)}`);
}

// The next real pile: the right answer, and the box that ends a set closed.
async function nextPile(page) {
  await driver.answerRight(page);
  if (await driver.topBox(page) !== null)
    await driver.pressBoxButton(page, 'OK');
}

describe('the pile on the page is the pixel canvas\'s picture', () => {
  let server;
  let browser;

  before(async () => {
    server = await driver.serve(pageDir);
    browser = await driver.launch();
  });

  after(async () => {
    await browser?.close();
    await server?.close();
  });

  for (const screen of SCREENS) {
    const name = `${screen.width} × ${screen.height} at ratio ${screen.deviceScaleFactor ?? 1}`;
    it(`draws every view as drawing every face does, ${name}`, async () => {
      const page = await driver.openFreshPage(browser, screen);
      await page.goto(server.url);
      await driver.waitForLogin(page);
      await driver.typeLogin(page, '', '');
      await driver.chooseLargestPiles(page);
      const ratio = screen.deviceScaleFactor ?? 1;
      // A fractional ratio draws at the whole scale below it.
      const scale = Math.floor(ratio);
      for (const [theta, phi] of VIEWS) {
        await nextPile(page);
        await driver.setView(page, theta, phi);
        const result = await comparePile(page);
        assert.equal(result.scale, scale, `${name}: the canvas's scale`);
        assertSame(result, `${name}, view ${theta}/${phi}`);
      }

      // くっきり表示: the antialiased outlines put as they were drawn.
      await driver.chooseMenuItem(page, 'くっきり表示');
      await driver.settle(page);
      assertSame(await comparePile(page), `${name}, くっきり表示`);
      await driver.chooseMenuItem(page, 'くっきり表示');
      await driver.settle(page);

      // A paint of the middle of the pile over a scribbled canvas: that part is the game's
      // picture again, and the pile's corner outside it stays scribbled. The clock's ticks are
      // stopped first: a tick's row invalidated before the same paint joins the part's
      // rectangle, which then reaches the corner.
      await page.evaluate(() => KubrixPage.timerStop());
      await driver.settle(page);
      const [left, top, right, bottom] = (await comparePile(page)).bounds;
      const part = [left + (right - left) / 4, top + (bottom - top) / 4,
                    right - (right - left) / 4, bottom - (bottom - top) / 4].map(Math.round);
      await page.evaluate((part) => {
        const context = document.getElementById('pile').getContext('2d');
        context.fillStyle = '#ff00ff';
        context.fillRect(0, 0, context.canvas.width, context.canvas.height);
        KubrixPage.invalidateRect(...part);
      }, part);
      await driver.settle(page);
      assertSame(await comparePile(page, part), `${name}, a paint of ${part}`);
      const corner = await page.evaluate((x, y) =>
        Array.from(document.getElementById('pile').getContext('2d').getImageData(x, y, 1, 1).data),
      left * scale, top * scale);
      assert.deepEqual(corner, [255, 0, 255, 255], `${name}: a paint of a part put more than it`);
      assert.deepEqual(page.errors, []);
      await page.browserContext().close();
    });
  }
});
