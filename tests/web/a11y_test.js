// The page for screen readers and keyboards, checked by axe-core (pinned in package-lock.json):
// no critical or serious violation on the login, the main window, a box and the menu; the
// inputs are named by their labels, the boxes by their captions, the display toggles tell
// their state, and the play screen's level, problem and cue reach a live region. Run by ctest
// (tests/web/CMakeLists.txt) with KUBRIX_PAGE_DIR set.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const {after, before, describe, it} = require('node:test');
const driver = require('./page_driver');

const pageDir = path.resolve(process.env.KUBRIX_PAGE_DIR || 'build-web/web');

async function violations(page) {
  if (!(await page.evaluate(() => typeof axe !== 'undefined')))
    await page.addScriptTag({path: require.resolve('axe-core/axe.min.js')});
  const results = await page.evaluate(() => axe.run(document));
  return results.violations.filter((v) => v.impact === 'critical' || v.impact === 'serious')
      .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

describe('kubrix for screen readers', () => {
  let server;
  let browser;
  let page;

  before(async () => {
    server = await driver.serve(pageDir);
    browser = await driver.launch();
    page = await driver.openFreshPage(browser, {width: 1280, height: 800});
    await page.goto(server.url);
    await driver.waitForLogin(page);
  });

  after(async () => {
    await browser?.close();
    await server?.close();
  });

  it('names the login dialog and its inputs', async () => {
    assert.deepEqual(await violations(page), []);
    const names = await page.evaluate(() => {
      const label = (e) => document.getElementById(e.getAttribute('aria-labelledby'))?.textContent;
      const box = document.querySelector('.layer [role=dialog]');
      return [label(box), ...[...box.querySelectorAll('input')].map(label)];
    });
    assert.deepEqual(names, ['kubrix LOGIN', 'USER ID', 'PASSWORD']);
  });

  it('has no serious fault in the main window, a box and the menu', async () => {
    await driver.typeLogin(page, 'reader', 'pw');
    assert.deepEqual(await violations(page), [], 'the main window');
    assert.equal(await page.$eval('#live', (e) => e.getAttribute('aria-live')), 'polite');
    assert.match(await page.$eval('#live', (e) => e.textContent), /^レベル 1 1 \/ 5$/);

    await driver.answerRight(page);
    assert.match(await page.$eval('#live', (e) => e.textContent), /^レベル 1 2 \/ 5 正解!$/);

    await page.evaluate(() => KubrixPage.test.fillPile(3, 3));
    await driver.settle(page);
    const wrong = await page.evaluate(() => [...document.querySelectorAll(
        '.control:not([hidden])')].find((b) => Number(b.dataset.id) > 1000 &&
                                                   b.textContent !== '3').dataset.id);
    await page.click(`.control[data-id="${wrong}"]`);
    await driver.settle(page);
    assert.equal((await driver.topBox(page)).caption, 'miss');
    assert.deepEqual(await violations(page), [], 'a box');
    await driver.pressBoxButton(page, 'OK');

    await page.click('#menu-button');
    await page.waitForSelector('#menu:not([hidden])');
    assert.deepEqual(await violations(page), [], 'the menu');
    const toggles = () => page.$$eval('#menu [role=menuitemcheckbox]', (items) =>
      items.map((i) => [i.textContent, i.getAttribute('aria-checked')]));
    assert.deepEqual(await toggles(), [['プレイ情報の表示(P)', 'true'], ['くっきり表示(O)', 'false']]);
    await page.keyboard.press('Escape');
    await driver.chooseMenuItem(page, 'くっきり表示');
    await driver.settle(page);
    await page.click('#menu-button');
    await page.waitForSelector('#menu:not([hidden])');
    assert.deepEqual(await toggles(), [['プレイ情報の表示(P)', 'true'], ['くっきり表示(O)', 'true']]);
    assert.deepEqual(page.errors, []);
  });
});
