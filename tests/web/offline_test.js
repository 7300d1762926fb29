// The installed page: its manifest and icons, the service worker that lets it load and play
// offline after the first visit, and a new version that takes over and tells the player. Run by
// ctest (tests/web/CMakeLists.txt), which sets KUBRIX_PAGE_DIR and KUBRIX_WORK_DIR.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {after, before, describe, it} = require('node:test');
const driver = require('./page_driver');

const pageDir = path.resolve(process.env.KUBRIX_PAGE_DIR || 'build-web/web');
const workDir = path.resolve(process.env.KUBRIX_WORK_DIR || 'offline.work');
const UPDATED = 'kubrix の新しい版が届きました。ページを読み込み直すと新しい版になります。';

describe('kubrix installed and offline', () => {
  let server;
  let browser;
  let page;
  const served = path.join(workDir, 'web');

  before(async () => {
    // A copy of the page, so that the test can serve a new version of it.
    fs.rmSync(workDir, {recursive: true, force: true});
    fs.cpSync(pageDir, served, {recursive: true});
    server = await driver.serve(served);
    browser = await driver.launch();
    page = await driver.openFreshPage(browser,
                                      {width: 390, height: 844, isMobile: true, hasTouch: true});
    await page.goto(server.url);
    await driver.waitForLogin(page);
  });

  after(async () => {
    await browser?.close();
    await server?.close();
  });

  it('is installable: a manifest with its icons, a favicon', async () => {
    const found = await page.evaluate(async () => {
      const link = (selector) => document.querySelector(selector).href;
      const manifest = await (await fetch(link('link[rel=manifest]'))).json();
      const sizes = [];
      for (const icon of manifest.icons) {
        const image = new Image();
        image.src = icon.src;
        await image.decode();
        sizes.push([icon.sizes, image.naturalWidth]);
      }
      const favicon = await fetch(link('link[rel=icon][type="image/svg+xml"]'));
      return {name: manifest.name, display: manifest.display, theme: manifest.theme_color, sizes,
              favicon: favicon.ok && (await favicon.text()).includes('<polygon')};
    });
    assert.deepEqual(found, {name: 'kubrix', display: 'standalone', theme: '#dfe6ee',
                             sizes: [['any', 32], ['192x192', 192], ['512x512', 512]],
                             favicon: true});
  });

  it('loads and plays with the network off after the first visit', async () => {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await page.setOfflineMode(true);
    await page.reload();
    await driver.waitForLogin(page);
    await driver.typeLogin(page, 'offline', 'pw');
    assert.equal(await driver.topBox(page), null);
    await driver.answerRight(page);
    assert.equal(await page.evaluate(() => KubrixPage.test.problemsDone()), 1);
    await page.setOfflineMode(false);
    assert.deepEqual(page.errors, []);
  });

  it('takes a new version in and tells the player', async () => {
    const worker = path.join(served, 'sw.js');
    const next = fs.readFileSync(worker, 'utf8')
                     .replace(/const VERSION = '([0-9a-f]+)'/, "const VERSION = '$1-next'");
    fs.writeFileSync(worker, next);
    await page.reload();
    await page.waitForFunction((text) => [...document.querySelectorAll('.layer .message-text')]
                                             .some((e) => e.textContent === text), {}, UPDATED);
    // The old version's files are dropped.
    await page.waitForFunction(async () => (await caches.keys()).length === 1, {timeout: 5000});
    assert.match((await page.evaluate(() => caches.keys()))[0], /-next$/);
    assert.deepEqual(page.errors, []);
  });
});
