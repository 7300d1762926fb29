// The page on phones and tablets, and played from the keyboard: at each screen size every control
// stands inside the screen and is a finger's tap at least, the answer buttons stand where the
// game's layout puts them, and a whole set is played by taps; typed counts, the arrows, the focus
// after a box and Escape. Run by ctest (tests/web/CMakeLists.txt) with KUBRIX_PAGE_DIR and
// KUBRIX_SCREENSHOT_DIR set.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const {after, before, describe, it} = require('node:test');
const driver = require('./page_driver');

const pageDir = path.resolve(process.env.KUBRIX_PAGE_DIR || 'build-web/web');
// Where the pictures of the README go (the phone and the tablet upright), when set.
const screenshots = process.env.KUBRIX_SCREENSHOT_DIR;
const TARGET = 44;
const SIZES = [
  {width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true},
  {width: 360, height: 740},
  {width: 320, height: 568},
  {width: 844, height: 390, hasTouch: true, isMobile: true},
  {width: 820, height: 1180, hasTouch: true},
  {width: 1180, height: 820, hasTouch: true},
];

// Every visible control the player may tap, with its box and whether it lies in the viewport.
function targets(page, selector) {
  return page.$$eval(selector, (elements) => elements
      .filter((e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden')
      .map((e) => {
        const r = e.getBoundingClientRect();
        return {name: e.textContent.trim() || e.type || e.id, left: r.left, top: r.top,
                right: r.right, bottom: r.bottom, width: r.width, height: r.height,
                inside: r.left >= 0 && r.top >= 0 && r.right <= innerWidth + 0.5 &&
                        r.bottom <= innerHeight + 0.5};
      }));
}

function assertTappable(list, where) {
  assert.ok(list.length > 0, `${where}: no controls`);
  for (const t of list) {
    assert.ok(t.inside, `${where}: "${t.name}" lies outside the screen: ${JSON.stringify(t)}`);
    assert.ok(t.width >= TARGET - 0.5 && t.height >= TARGET - 0.5,
              `${where}: "${t.name}" is ${t.width} × ${t.height}`);
  }
}

async function noSidewaysScroll(page, where) {
  const [scroll, inner] = await page.evaluate(() => [document.documentElement.scrollWidth,
                                                     innerWidth]);
  assert.ok(scroll <= inner, `${where}: the page scrolls sideways (${scroll} > ${inner})`);
}

async function tap(page, selector, touch) {
  if (touch)
    await page.tap(selector);
  else
    await page.click(selector);
  await driver.settle(page);
}

describe('kubrix on phones and tablets', () => {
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

  for (const size of SIZES) {
    it(`fits ${size.width} × ${size.height} and plays a whole set by taps`, async () => {
      const where = `${size.width}×${size.height}`;
      const touch = Boolean(size.hasTouch);
      const page = await driver.openFreshPage(browser, size);
      await page.goto(server.url);
      await driver.waitForLogin(page);
      await noSidewaysScroll(page, `${where} login`);
      assertTappable(await targets(page, '.layer input, .layer button, #menu-button'),
                     `${where} login`);
      const fontSizes = await page.$$eval('.layer input', (inputs) =>
        inputs.map((i) => parseFloat(getComputedStyle(i).fontSize)));
      assert.ok(fontSizes.every((px) => px >= 16), `${where}: inputs at ${fontSizes} px`);

      await driver.typeLogin(page, `p${size.width}x${size.height}`, 'pw');
      assert.equal(await driver.topBox(page), null);
      await noSidewaysScroll(page, `${where} main window`);
      assertTappable(await targets(page, '.control:not([hidden]), #menu-button'),
                     `${where} main window`);

      // The answer buttons stand where the game's layout says, each of its own size: a page that
      // swapped width and height, or placed them from the template, fails here.
      const placed = await page.evaluate(() => {
        const client = document.getElementById('client').getBoundingClientRect();
        return [...document.querySelectorAll('.control:not([hidden])')].map((b) => {
          const r = b.getBoundingClientRect();
          return {id: Number(b.dataset.id), fontSize: parseFloat(getComputedStyle(b).fontSize),
                  box: [r.left - client.left, r.top - client.top, r.width, r.height]
                           .map(Math.round),
                  layout: KubrixPage.test.layoutOf(Number(b.dataset.id))};
        });
      });
      for (const control of placed) {
        assert.deepEqual(control.box, control.layout, `${where}: control ${control.id}`);
        assert.ok(control.fontSize >= Math.max(12, Math.floor(control.layout[3] * 2 / 5)),
                  `${where}: the label of ${control.id} does not grow`);
      }
      const answers = placed.filter((c) => c.id > 1000).map((c) => c.box);
      for (const [i, a] of answers.entries()) {
        for (const b of answers.slice(i + 1)) {
          const apart = a[0] + a[2] <= b[0] || b[0] + b[2] <= a[0] || a[1] + a[3] <= b[1] ||
                        b[1] + b[3] <= a[1];
          assert.ok(apart, `${where}: answer buttons overlap: ${a} and ${b}`);
        }
      }

      if (screenshots && size.hasTouch && size.width < size.height)
        await page.screenshot({path: path.join(screenshots,
                                               `web-${size.width}x${size.height}.png`)});

      await page.click('#menu-button');
      await page.waitForSelector('#menu:not([hidden])');
      assertTappable(await targets(page, '#menu button'), `${where} menu`);
      await page.keyboard.press('Escape');

      let box = null;
      for (let problems = 0; problems < 10 && box === null; ++problems) {
        const answer = await page.evaluate(() => KubrixPage.test.answer());
        const id = await page.evaluate((answer) => [...document.querySelectorAll(
            '.control:not([hidden])')].find((b) => b.textContent === String(answer))?.dataset.id,
                                        answer);
        assert.ok(id, `${where}: no answer button reads ${answer}`);
        await tap(page, `.control[data-id="${id}"]`, touch);
        box = await driver.topBox(page);
      }
      assert.ok(box, `${where}: a set has at most 10 problems`);
      assert.match(box.text, /問で/);
      assertTappable(await targets(page, '.layer:not([hidden]) button'), `${where} result box`);
      await noSidewaysScroll(page, `${where} result box`);
      await tap(page, '.layer:not([hidden]) .message-buttons button', touch);
      assert.equal(await driver.topBox(page), null);

      // The progress chart of that set, readable on the screen: a point per set, the level-up
      // line, texts of 13 px or more, every control a tap.
      await driver.chooseMenuItem(page, '成績グラフ');
      await driver.settle(page);
      const chart = await page.evaluate(() => {
        const box = document.querySelector('.layer:not([hidden]) .box.progress');
        const svg = box.querySelector('svg');
        const scale = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
        return {points: svg.querySelectorAll('.speed-dot').length,
                levelUp: svg.querySelectorAll('.levelup').length,
                textPx: Math.min(...[...svg.querySelectorAll('text')].map(
                    (t) => parseFloat(getComputedStyle(t).fontSize) * scale))};
      });
      assert.equal(chart.points, 1, where);
      assert.equal(chart.levelUp, 1, where);
      assert.ok(chart.textPx >= 12.5, `${where}: chart texts at ${chart.textPx} px`);
      assertTappable(await targets(page, '.layer:not([hidden]) button'), `${where} progress`);
      const svg = (await targets(page, '.layer:not([hidden]) svg'))[0];
      assert.ok(svg.inside, `${where}: the chart lies outside the screen: ${JSON.stringify(svg)}`);
      await noSidewaysScroll(page, `${where} progress`);
      if (screenshots && size.width === 390) {
        await page.screenshot({path: path.join(screenshots,
                                               `web-progress-${size.width}x${size.height}.png`)});
      }
      await tap(page, '.layer:not([hidden]) .message-buttons button:last-child', touch);
      assert.equal(await driver.topBox(page), null);
      assert.deepEqual(page.errors, []);
      await page.browserContext().close();
    });
  }
});

describe('a finger on the answer buttons', () => {
  let server;
  let browser;
  let page;
  let session;

  before(async () => {
    server = await driver.serve(pageDir);
    browser = await driver.launch();
    page = await driver.openFreshPage(browser, {width: 390, height: 844, hasTouch: true,
                                                isMobile: true});
    await page.goto(server.url);
    await driver.waitForLogin(page);
    await driver.typeLogin(page, 'finger', 'pw');
    session = await page.createCDPSession();
    // The pile's pixels (below the texts, which the clock changes) when the touch's end reached
    // the page, before any click.
    await page.evaluate(() => {
      const pile = document.getElementById('pile');
      window.pilePixels = () => {
        const top = Math.floor(pile.height / 5);
        const {data} = pile.getContext('2d').getImageData(0, top, pile.width, pile.height - top);
        return data.reduce((sum, v, i) => (sum + v * (i % 251 + 1)) % 1000000007, 0);
      };
      document.addEventListener('touchend', () => { window.pileAtTouchEnd = pilePixels(); }, true);
    });
  });

  after(async () => {
    await browser?.close();
    await server?.close();
  });

  const middle = async (selector) => {
    const box = await (await page.$(selector)).boundingBox();
    return {x: box.x + box.width / 2, y: box.y + box.height / 2};
  };

  const buttonReading = (text) => page.evaluate((text) => [...document.querySelectorAll(
      '.control:not([hidden])')].find((b) => b.textContent === text).dataset.id, text);

  // A touch through the browser's input, from a point by way of others, lifted at the last.
  const touch = async (...points) => {
    const at = (p) => [{x: p.x, y: p.y, id: 0}];
    await session.send('Input.dispatchTouchEvent',
                       {type: 'touchStart', touchPoints: at(points[0])});
    for (const p of points.slice(1))
      await session.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: at(p)});
    await session.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await driver.settle(page);
  };

  it('answers once, as the finger lifts, on the button it lifts from', async () => {
    // [what the finger does from "9" (below "1"), the problems it answers]
    const cases = [
      ['taps the right count', (right) => [right], 1],
      ['moves a little within the button', (right) => [right, {x: right.x + 3, y: right.y - 2}], 1],
      ['slides just off its top edge', (right) => [{x: right.x, y: right.y - 19},
                                                   {x: right.x, y: right.y - 26}], 0],
      ['slides off onto the pile', (right) => [right, {x: right.x, y: 150}], 0],
      ['slides onto the answer above', (right, above) => [right, above], 0],
      ['slides off and lifts on the pile', (right) => [right, {x: right.x + 40, y: 300}], 0],
    ];
    for (const [what, path, answers] of cases) {
      await page.evaluate(() => KubrixPage.test.fillPile(9, 3));
      await driver.settle(page);
      const right = await middle(`.control[data-id="${await buttonReading('9')}"]`);
      const above = await middle(`.control[data-id="${await buttonReading('1')}"]`);
      assert.ok(above.y < right.y - 20 && Math.abs(above.x - right.x) < 5, 'the layout changed');
      const before = await page.evaluate(() => KubrixPage.test.problemsDone());
      await touch(...path(right, above));
      const box = await driver.topBox(page);
      const done = await page.evaluate(() => KubrixPage.test.problemsDone());
      if (box !== null) {
        assert.match(box.text, /問で/, what);  // the set's end; no miss from a second answer
        await driver.pressBoxButton(page, 'OK');
      }
      assert.equal(done - before, answers, what);
    }
    assert.deepEqual(page.errors, []);
  });

  it('answers as the finger lifts, not at the click that follows', async () => {
    await page.evaluate(() => KubrixPage.test.fillPile(60, 5));
    // Without the clock's ticks: a lift that finds a tick still queued is answered a task later,
    // after the touch's end though still long before the click.
    await page.evaluate(() => KubrixPage.timerStop());
    await driver.settle(page);
    for (let i = 0; i < 3; ++i) {
      const before = await page.evaluate(() => pilePixels());
      await touch(await middle('.control[data-id="106"]'));  // "色": the pile's next colours
      assert.notEqual(await page.evaluate(() => window.pileAtTouchEnd), before,
                      'the new colours are drawn before the touch ends');
    }
  });

  it('focuses the tapped button, and again after the box of a wrong tap, which stays open',
     async () => {
       for (const [count, tapped] of [[4, '4'], [3, '5']]) {
         await page.evaluate((count) => KubrixPage.test.fillPile(count, 3), count);
         await driver.settle(page);
         await page.focus('.control[data-id="104"]');  // "・"
         const id = await buttonReading(tapped);
         await touch(await middle(`.control[data-id="${id}"]`));
         const box = await driver.topBox(page);
         if (tapped === String(count)) {
           if (box !== null)
             await driver.pressBoxButton(page, 'OK');  // the set's end
         } else {
           assert.equal(box?.caption, 'miss');
           await page.keyboard.press('Enter');
           await driver.settle(page);
           assert.equal(await driver.topBox(page), null);
         }
         assert.equal(await page.evaluate(() => document.activeElement.dataset.id), id, tapped);
       }
     });

  it('still answers a mouse click once', async () => {
    await page.evaluate(() => KubrixPage.test.fillPile(4, 3));
    await driver.settle(page);
    const before = await page.evaluate(() => KubrixPage.test.problemsDone());
    await page.click(`.control[data-id="${await buttonReading('4')}"]`);
    await driver.settle(page);
    const box = await driver.topBox(page);
    if (box !== null)
      await driver.pressBoxButton(page, 'OK');
    assert.equal(await page.evaluate(() => KubrixPage.test.problemsDone()), before + 1);
  });

  // Last, as a page that fails it is gone.
  it('stays, with its game, under a finger swiping sideways or down over the pile', async () => {
    const url = page.url();
    const before = await page.evaluate(() => KubrixPage.test.problemsDone());
    for (const [from, to] of [[{x: 10, y: 300}, {x: 380, y: 300}],
                              [{x: 380, y: 300}, {x: 10, y: 300}],
                              [{x: 200, y: 120}, {x: 200, y: 700}]]) {
      const steps = Array.from({length: 12}, (_, i) => ({x: from.x + (to.x - from.x) * (i + 1) / 12,
                                                         y: from.y + (to.y - from.y) * (i + 1) / 12}));
      await touch(from, ...steps);
      await new Promise((resolve) => setTimeout(resolve, 500));
      assert.equal(page.url(), url);
      assert.equal(await page.evaluate(() => KubrixPage.test.problemsDone()), before);
    }
    assert.deepEqual(page.errors, []);
  });
});

describe('kubrix from the keyboard', () => {
  let server;
  let browser;
  let page;

  before(async () => {
    server = await driver.serve(pageDir);
    browser = await driver.launch();
    page = await driver.openFreshPage(browser, {width: 1280, height: 800});
    await page.goto(server.url);
    await driver.waitForLogin(page);
    await driver.typeLogin(page, 'keys', 'pw');
  });

  after(async () => {
    await browser?.close();
    await server?.close();
  });

  const typeAndEnter = async (digits) => {
    for (const key of [...digits, 'Enter'])
      await page.keyboard.press(key);
    await driver.settle(page);
  };

  it('answers a typed count with Enter, wherever the focus is, digits 0 to 9', async () => {
    for (const [count, focus] of [[10, 'body'], [7, 'button'], [10, 'button'], [9, 'body']]) {
      await page.evaluate((count) => KubrixPage.test.fillPile(count, 3), count);
      await driver.settle(page);
      if (focus === 'button')
        await page.focus('.control[data-id="1040"]');
      else
        await page.evaluate(() => document.activeElement?.blur());
      const before = await page.evaluate(() => KubrixPage.test.problemsDone());
      await typeAndEnter(String(count));
      const box = await driver.topBox(page);
      if (box)
        await driver.pressBoxButton(page, 'OK');  // the end of the set
      assert.equal(box === null || /問で/.test(box.text), true, `${count}: ${box?.text}`);
      const done = await page.evaluate(() => KubrixPage.test.problemsDone());
      assert.ok(done === before + 1 || box !== null, `${count} with focus on ${focus}`);
    }
  });

  it('tilts with ArrowUp and ArrowDown as "上" and "下" do, and turns with the side arrows',
     async () => {
       const view = () => page.evaluate(() => KubrixPage.test.view());
       const cases = [['ArrowUp', 102], ['ArrowDown', 103], ['ArrowLeft', 100],
                      ['ArrowRight', 101]];
       for (const [key, button] of cases) {
         await page.click('.control[data-id="104"]');  // "・": 45° and 45°
         await driver.settle(page);
         const start = await view();
         await page.keyboard.press(key);
         await driver.settle(page);
         const byKey = await view();
         await page.click('.control[data-id="104"]');
         await driver.settle(page);
         await page.click(`.control[data-id="${button}"]`);
         await driver.settle(page);
         const byButton = await view();
         assert.notDeepEqual(byKey, start, key);
         assert.deepEqual(byKey, byButton, key);
       }
     });

  it('gives the focus back to the clicked button after a box', async () => {
    await page.evaluate(() => KubrixPage.test.fillPile(3, 3));
    await driver.settle(page);
    const wrong = await page.evaluate(() => [...document.querySelectorAll(
        '.control:not([hidden])')].find((b) => Number(b.dataset.id) > 1000 &&
                                                   b.textContent !== '3').dataset.id);
    await page.click(`.control[data-id="${wrong}"]`);
    await driver.settle(page);
    assert.equal((await driver.topBox(page)).caption, 'miss');
    await page.keyboard.press('Enter');
    await driver.settle(page);
    assert.equal(await driver.topBox(page), null);
    assert.equal(await page.evaluate(() => document.activeElement.dataset.id), wrong);
  });

  it('logs in again at once after Escape ends the game before the set\'s first answer',
     async () => {
       await page.reload();
       await driver.waitForLogin(page);
       await driver.typeLogin(page, 'keys', 'pw');
       await driver.pressBoxButton(page, 'OK');  // the status of a known player
       await page.keyboard.press('Escape');
       await driver.waitForLogin(page);
       assert.equal(await page.$eval('#ended', (e) => e.hidden), true);
       assert.deepEqual(page.errors, []);
     });
});
