// The page's figures for the README (they report, they do not fail on a time):
//   node tests/web/web_benchmarks.js build-web/web
// transfer size of the page compressed with gzip, navigation to the login dialog in headless
// Chromium (median of 15 fresh loads), and the canvas repaint of a 299-box pile in a
// 1920 × 1080 page (median of 50, performance.now() around the paint), and a tap on "色" to the
// next frame of a 300-box pile on a phone (390 × 844, scale 3; pointerdown to the animation
// frame after the paint, median of 50).
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const driver = require('./page_driver');

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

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
      await page.setViewport({width: 1280, height: 800});
      await page.goto(server.url);
      await driver.waitForLogin(page);
      starts.push(await page.evaluate(() => KubrixPage.test.firstDialogShownAt()));
      await context.close();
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
      await page.evaluate(() => KubrixPage.test.fillPile(299, 8));
      await driver.settle(page);
      times.push(await page.evaluate(() => KubrixPage.test.paintTimes.at(-1)));
    }
    times.shift();  // the first paint after the pile changed size
    console.log(`repaint of a 299-box pile at 1920 x 1080: ${median(times).toFixed(2)} ms median ` +
                `of 50 (min ${Math.min(...times).toFixed(2)}, max ${Math.max(...times).toFixed(2)})`);

    // A tap on a phone to the frame that shows its answer: "色" repaints the 300-box pile, from
    // the pointerdown to the animation frame after the paint.
    const phone = await (await browser.createBrowserContext()).newPage();  // a tab of its own
    await phone.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
                             hasTouch: true});
    await phone.goto(server.url);
    await driver.waitForLogin(phone);
    await driver.typeLogin(phone, '', '');
    await phone.keyboard.press('Escape');
    await driver.settle(phone);
    await phone.evaluate(() => KubrixPage.test.fillPile(300, 8));
    await driver.settle(phone);
    await phone.evaluate(() => {
      window.tapFrames = [];
      document.addEventListener('pointerdown', () => {
        const start = performance.now();
        const painted = KubrixPage.test.paintTimes.length;
        const poll = () => {
          if (KubrixPage.test.paintTimes.length > painted)
            requestAnimationFrame(() => window.tapFrames.push(performance.now() - start));
          else
            requestAnimationFrame(poll);
        };
        requestAnimationFrame(poll);
      }, true);
    });
    for (let i = 0; i < 51; ++i) {
      await phone.tap('.control[data-id="106"]');
      await phone.waitForFunction((n) => window.tapFrames.length === n, {}, i + 1);
      await driver.settle(phone);
    }
    const taps = await phone.evaluate(() => window.tapFrames.slice(1));
    console.log(`tap to the next frame, 300-box pile at 390 x 844 (scale 3): ` +
                `${median(taps).toFixed(2)} ms median of 50 (min ${Math.min(...taps).toFixed(2)}, ` +
                `max ${Math.max(...taps).toFixed(2)})`);
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
