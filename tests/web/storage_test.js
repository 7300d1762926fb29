// The page when the browser keeps nothing, or refuses a write: it never hangs and never stays
// blank, says in plain words what happened, offers the record as a file and plays on. Run by
// ctest (tests/web/CMakeLists.txt), which sets KUBRIX_PAGE_DIR and KUBRIX_WORK_DIR.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {after, before, describe, it} = require('node:test');
const driver = require('./page_driver');

const pageDir = path.resolve(process.env.KUBRIX_PAGE_DIR || 'build-web/web');
const workDir = path.resolve(process.env.KUBRIX_WORK_DIR || 'storage.work');

const UNAVAILABLE_AT_START = 'このブラウザには記録を保存できません (サイトのデータの保存が許可' +
                             'されていないか、使えません)。';
const OFFER = '記録ファイルを保存しておけば、あとで「記録ファイルを読み込む」で戻せます。' +
              'ゲームはこのまま続けられます。';
const REASONS = {
  unavailable: 'このブラウザには記録を保存できません。',
  refused: 'ブラウザが記録の保存を断りました。',
  full: 'ブラウザの保存領域がいっぱいで、記録を保存できませんでした。',
  aborted: '記録の保存が途中で止まりました。',
};

// What each case does to the browser before the page's scripts run; a full storage is a real
// quota (below).
const FAULTS = {
  // Site data blocked: every storage the page may touch throws, as Chromium's setting does.
  blocked: () => {
    const refuse = () => {
      throw new DOMException('The user denied permission to access the database.',
                             'SecurityError');
    };
    Object.defineProperty(window, 'localStorage', {get: refuse});
    Object.defineProperty(window, 'indexedDB', {get: refuse});
    navigator.locks.request = () => Promise.reject(new DOMException('denied', 'SecurityError'));
  },
  refused: () => {
    IDBObjectStore.prototype.put = function() {
      throw new DOMException('refused for the test', 'UnknownError');
    };
  },
  // The write starts, then the browser aborts its transaction.
  aborted: () => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function(...args) {
      const request = put.apply(this, args);
      this.transaction.abort();
      return request;
    };
  },
};

describe('kubrix when the browser keeps no record', () => {
  let server;
  let browser;

  before(async () => {
    fs.rmSync(workDir, {recursive: true, force: true});
    server = await driver.serve(pageDir);
    browser = await driver.launch();
  });

  after(async () => {
    await browser?.close();
    await server?.close();
  });

  for (const [fault, reason] of [['blocked', 'unavailable'], ['refused', 'refused'],
                                 ['full', 'full'], ['aborted', 'aborted']]) {
    it(`plays on with the record offered as a file: ${fault}`, async () => {
      const downloads = path.join(workDir, fault);
      fs.mkdirSync(downloads, {recursive: true});
      const page = await driver.openFreshPage(browser, {width: 1280, height: 800});
      const context = page.browserContext();
      const session = await browser.target().createCDPSession();
      await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads,
                                                         browserContextId: context.id});
      if (fault === 'full') {
        // A real quota, too small for a record: the browser aborts the write as full.
        const own = await page.createCDPSession();
        await own.send('Storage.overrideQuotaForOrigin',
                       {origin: new URL(server.url).origin, quotaSize: 20000});
      } else {
        await page.evaluateOnNewDocument(FAULTS[fault]);
      }
      await page.goto(server.url);

      if (fault === 'blocked') {
        // Told before the login, never a blank page.
        await page.waitForFunction(() => document.querySelector('.layer .message-text'));
        const notice = await driver.topBox(page);
        assert.ok(notice.text.startsWith(UNAVAILABLE_AT_START), notice.text);
        await page.click('.layer .message-buttons button');
        // Nothing can be kept, not even that how to play was shown: each start is a first one.
        await page.waitForFunction(() =>
          [...document.querySelectorAll('.layer:not([hidden]) .box-caption')]
              .some((caption) => caption.textContent === '遊び方とキー'));
        await driver.pressBoxButton(page, 'OK');
      }
      await driver.waitForLogin(page);
      const user = `s${fault}`;
      const loginAt = Date.now();
      await driver.typeLogin(page, user, 'pw');  // settles: no hang
      // Told at once: the write's own failure ends the sync, not the guard's 10 s.
      assert.ok(Date.now() - loginAt < 5000, `${fault}: ${Date.now() - loginAt} ms`);

      const check = async () => {
        const box = await driver.topBox(page);
        const text = `save失敗\n\n${REASONS[reason]}\n${OFFER}`;
        assert.deepEqual(box, {caption: 'kubrix', text, icon: null});
      };
      await check();
      await driver.pressBoxButton(page, '記録ファイルを保存');
      const file = path.join(downloads, `${user}.box`);
      for (let tries = 0; tries < 100 && !fs.existsSync(file); ++tries)
        await new Promise((resolve) => setTimeout(resolve, 50));
      const kept = Buffer.from(await driver.recordBytes(page, `${user}.box`));
      assert.deepEqual(fs.readFileSync(file), kept);
      await driver.pressBoxButton(page, 'OK');
      assert.equal(await driver.topBox(page), null);

      // A whole set: its result, the same offer, and play goes on.
      let box = null;
      for (let problems = 0; problems < 10 && box === null; ++problems) {
        await driver.answerRight(page);
        box = await driver.topBox(page);
      }
      assert.match(box.text, /問で/);
      await driver.pressBoxButton(page, 'OK');
      await check();
      await driver.pressBoxButton(page, 'OK');
      await driver.answerRight(page);
      assert.deepEqual(page.errors, []);
      await context.close();
    });
  }
});
