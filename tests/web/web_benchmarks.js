// The page's figures for the README (they report, they do not fail on a time):
//   node tests/web/web_benchmarks.js build-web/web
// transfer size of the page compressed with gzip, navigation to the login dialog in headless
// Chromium (median of 15 fresh loads), the canvas repaint of a 299-box pile in a 1920 × 1080
// page (median of 50, performance.now() around the paint), and taps on the right answer on the
// largest real piles (free mode, maximum 300, 40 buttons, complex) at the views 45/45, 10/10,
// 80/80, 45/10, 10/80 and 80/10, plain and with くっきり表示: the page's paint, the paint with
// the raster that a read of one pixel right after it forces, and the tap (pointerdown) to the
// rastered next frame.
// A tap on "色" on a phone (390 × 844, scale 3) to the next frame of a 300-box pile,
// pointerdown to the animation frame after the paint, median of 50, with the steps between, the
// frame after that one, and the time from the pointerup; the tap as one touch start and end, and
// as puppeteer's touchscreen.tap.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const driver = require('./page_driver');

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

// The views of the benchmark cases as (theta, phi); each key turns or tilts by 5 degrees.
const VIEWS = [[45, 45], [10, 10], [80, 80], [45, 10], [10, 80], [80, 10]];
const TAPS = 21;

// From here on each paint of the page is followed by a read of one pixel, which makes the browser
// raster what the paint drew; a tap's own paint, the first after its click (not a later repaint
// of the cue), is kept with the page's figure, the raster and the time from the pointerdown.
function forceRaster(page) {
  return page.evaluate(() => {
    const end = KubrixPage.paintEnd;
    const pile = document.getElementById('pile');
    const figures = {taps: [], tapAt: null, clicked: false};
    KubrixPage.test.figures = figures;
    window.addEventListener('pointerdown', () => {
      figures.tapAt = performance.now();
      figures.clicked = false;
    }, true);
    window.addEventListener('click', () => { figures.clicked = figures.tapAt !== null; }, true);
    KubrixPage.paintEnd = () => {
      end();
      const start = performance.now();
      pile.getContext('2d').getImageData(0, 0, 1, 1);
      const now = performance.now();
      if (figures.clicked) {
        figures.taps.push({paint: KubrixPage.test.paintTimes.at(-1), raster: now - start,
                           tap: now - figures.tapAt});
        figures.tapAt = null;
        figures.clicked = false;
      }
    };
  });
}

// Taps the right answer TAPS times and reports the medians of all but the first tap; a set's
// result box is closed, and that tap left out.
async function tapCase(page, name) {
  const paints = [];
  const rastered = [];
  const taps = [];
  for (let i = 0; i < TAPS; ++i) {
    const before = await page.evaluate(() => KubrixPage.test.figures.taps.length);
    await driver.answerRight(page);
    const box = await driver.topBox(page);
    if (box !== null) {
      await driver.pressBoxButton(page, 'OK');
      continue;
    }
    const last = await page.evaluate((before) => {
      const f = KubrixPage.test.figures;
      return f.taps.length > before ? f.taps.at(-1) : null;
    }, before);
    if (i === 0 || last === null)
      continue;
    paints.push(last.paint);
    rastered.push(last.paint + last.raster);
    taps.push(last.tap);
  }
  console.log(`${name}: paint ${median(paints).toFixed(2)} ms, paint and raster ` +
              `${median(rastered).toFixed(2)} ms, tap to the rastered next frame ` +
              `${median(taps).toFixed(2)} ms (medians of ${taps.length})`);
}

// Notes in window.tapTimes, from each pointerdown, the times of its pointerup, the start and end
// of the first paint after the pointerup (a tick's repaint of the clock may come between the two),
// the first animation frame after that paint (the frame that shows it) and the frame after it.
function watchTaps(page) {
  return page.evaluate(() => {
    const begin = KubrixPage.paintBegin;
    const end = KubrixPage.paintEnd;
    let times = null;
    let start = 0;
    const since = () => performance.now() - start;
    KubrixPage.paintBegin = () => {
      if (times?.up !== undefined && times.paintStart === undefined)
        times.paintStart = since();
      return begin();
    };
    KubrixPage.paintEnd = () => {
      end();
      if (times === null || times.paintEnd !== undefined || times.paintStart === undefined)
        return;
      const tap = times;
      tap.paintEnd = since();
      requestAnimationFrame(() => {
        tap.frame = since();
        tap.upToFrame = tap.frame - tap.up;
        requestAnimationFrame(() => {
          tap.nextFrame = since();
          window.tapTimes = tap;
        });
      });
    };
    document.addEventListener('pointerdown', () => {
      start = performance.now();
      times = {};
    }, true);
    document.addEventListener('pointerup', () => {
      if (times !== null && times.up === undefined)
        times.up = since();
    }, true);
  });
}

// A tap at the middle of element as a real touch through the browser's input: its start and end
// sent at once, where puppeteer's tap sends the end only when the start has been answered, a round
// trip that a finger lifting does not wait for.
async function tapAsOnePair(session, element) {
  const box = await element.boundingBox();
  const point = {x: box.x + box.width / 2, y: box.y + box.height / 2, id: 0};
  await Promise.all([
    session.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point]}),
    session.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []}),
  ]);
}

async function main() {
  const pageDir = path.resolve(process.argv[2] || 'build-web/web');
  let total = 0;
  for (const name of fs.readdirSync(pageDir).sort()) {
    const size = zlib.gzipSync(fs.readFileSync(path.join(pageDir, name)), {level: 9}).length;
    console.log(`  ${name}: ${size} bytes gzip`);
    total += size;
  }
  console.log(`transfer size (gzip): ${(total / 1024 / 1024).toFixed(3)} MB (${total} bytes)`);

  const server = await driver.serve(pageDir);
  const browser = await driver.launch();
  try {
    const starts = [];
    for (let i = 0; i < 15; ++i) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await driver.markHowToPlayShown(page);
      await page.setViewport({width: 1280, height: 800});
      await page.goto(server.url);
      await driver.waitForLogin(page);
      starts.push(await page.evaluate(() => KubrixPage.test.firstDialogShownAt()));
      await context.close();
      // A context made at once after the last one closed loses headless Chromium 156's
      // session after a dozen loads of the page.
      await new Promise((resolve) => setTimeout(resolve, 300));
    }
    console.log(`navigation to the login dialog: ${median(starts).toFixed(1)} ms median of 15 ` +
                `(first ${starts[0].toFixed(1)} ms)`);

    const page = await driver.openPage(browser, 1920, 1080);
    await page.goto(server.url);
    await driver.waitForLogin(page);
    await driver.typeLogin(page, '', '');  // no record: the free-mode dialog follows
    await page.keyboard.press('Escape');
    await driver.settle(page);
    const times = [];
    for (let i = 0; i < 51; ++i) {
      const painted = await page.evaluate(() => KubrixPage.test.paintTimes.length);
      await page.evaluate(() => KubrixPage.test.fillPile(299, 8));
      await driver.settle(page);
      // The pile's paint, not a later repaint of the play screen's texts.
      times.push(await page.evaluate((painted) => KubrixPage.test.paintTimes[painted], painted));
    }
    times.shift();  // the first paint after the pile changed size
    console.log(`repaint of a 299-box pile at 1920 x 1080: ${median(times).toFixed(2)} ms median ` +
                `of 50 (min ${Math.min(...times).toFixed(2)}, max ${Math.max(...times).toFixed(2)})`);

    // A tap on a phone to the frame that shows its answer: "色" repaints the 300-box pile, from
    // the pointerdown to the animation frame after the paint.
    const phone = await (await browser.createBrowserContext()).newPage();  // a tab of its own
    await driver.markHowToPlayShown(phone);
    await phone.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
                             hasTouch: true});
    await phone.goto(server.url);
    await driver.waitForLogin(phone);
    await driver.typeLogin(phone, '', '');
    await phone.keyboard.press('Escape');
    await driver.settle(phone);
    await phone.evaluate(() => KubrixPage.test.fillPile(300, 8));
    await driver.settle(phone);
    await watchTaps(phone);
    const colour = await phone.$('.control[data-id="106"]');
    const touch = await phone.createCDPSession();
    const tapWays = [
      ['one touch start and end', () => tapAsOnePair(touch, colour)],
      ["puppeteer's touchscreen.tap", () => colour.tap()],
    ];
    for (const [way, tap] of tapWays) {
      const taps = [];
      for (let i = 0; i < 51; ++i) {
        await phone.evaluate(() => { window.tapTimes = null; });
        await tap();
        await phone.waitForFunction(() => window.tapTimes?.nextFrame !== undefined);
        await driver.settle(phone);
        taps.push(await phone.evaluate(() => window.tapTimes));
      }
      taps.shift();
      const step = (name) => median(taps.map((t) => t[name])).toFixed(2);
      const frames = taps.map((t) => t.frame);
      console.log(`tap to the next frame, 300-box pile at 390 x 844 (scale 3), ${way}: ` +
                  `${step('frame')} ms median of ${taps.length} (min ` +
                  `${Math.min(...frames).toFixed(2)}, max ${Math.max(...frames).toFixed(2)}); ` +
                  `from the pointerdown: pointerup ${step('up')}, paint ${step('paintStart')} to ` +
                  `${step('paintEnd')}, the frame ${step('frame')}, the frame after it ` +
                  `${step('nextFrame')}; pointerup to the frame ${step('upToFrame')} ms`);
    }
    await page.close();  // one tab of the page at a time

    const real = await driver.openPage(browser, 1920, 1080);
    await real.goto(server.url);
    await driver.waitForLogin(real);
    await driver.typeLogin(real, '', '');
    await driver.chooseLargestPiles(real);
    await driver.settle(real);
    await forceRaster(real);
    for (const sharp of [false, true]) {
      if (sharp) {
        await driver.chooseMenuItem(real, 'くっきり表示');
        await driver.settle(real);
      }
      for (const [theta, phi] of VIEWS) {
        await driver.setView(real, theta, phi);
        await tapCase(real, `BM_ClickToNextFrame/${theta}/${phi}${sharp ? '/sharp' : ''}`);
      }
    }
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
