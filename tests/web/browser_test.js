// The web page in headless Chromium, played as a person would: log in, a whole set, the record
// kept in IndexedDB across a reload, record files out to the desktop and in from it, and the
// refusals that must lose nothing. Run by ctest (tests/web/CMakeLists.txt), which sets:
//   KUBRIX_PAGE_DIR        the build's web/ folder
//   KUBRIX_DESKTOP_RECORD  bob.box (password "pw"), written by the desktop's records code
//   KUBRIX_DOWNLOAD_DIR    where the record file saved from the page goes, for the desktop to read
//   KUBRIX_SCREENSHOT      the page at 1280 × 800
//   KUBRIX_HOST_SCRIPT     kubrix-script of the desktop build, for the piles of a class code
'use strict';

const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const {after, before, describe, it} = require('node:test');
const driver = require('./page_driver');

const env = (name) => {
  const value = process.env[name];
  if (!value)
    throw new Error(`${name} is not set`);
  return value;
};
const pageDir = path.resolve(env('KUBRIX_PAGE_DIR'));
const desktopRecord = env('KUBRIX_DESKTOP_RECORD');
const downloadDir = env('KUBRIX_DOWNLOAD_DIR');
const screenshot = env('KUBRIX_SCREENSHOT');
const hostScript = env('KUBRIX_HOST_SCRIPT');
const workDir = fs.mkdtempSync(path.join(path.dirname(downloadDir), 'browser-'));

const RESULT = /^\d+ 問で +\d+\.\d{3} s \(\d+\)  \[ \d+\.\d{3} s\/box \]\n/;
const DAMAGED = 'file はあったけど、なんか壊れています';
const WRONG_PASSWORD = 'file はあったけど、パスワードが違うようです';
const JAPANESE = /[\u3000-\u9fff\uff00-\uffef]/u;
// A user ID is any text without a path separator or a control character, markup included.
const MARKUP_ID = '<img src=x onerror="window.hacked=1"><b>bold';
const REFUSED_ID = 'このユーザIDは使えません\n/ や \\ や制御文字を含まない、短めのIDにしてください';

describe('kubrix in the browser', () => {
  let server;
  let browser;
  let page;

  before(async () => {
    fs.rmSync(downloadDir, {recursive: true, force: true});
    fs.mkdirSync(downloadDir, {recursive: true});
    server = await driver.serve(pageDir);
    browser = await driver.launch();
    page = await driver.openPage(browser);
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloadDir});
    await page.goto(server.url);
  });

  after(async () => {
    await browser?.close();
    await server?.close();
    fs.rmSync(workDir, {recursive: true, force: true});
  });

  it('shows the login dialog built from its template', async () => {
    await driver.waitForLogin(page);
    const fields = await page.$$eval('.layer input', (inputs) => inputs.map((i) => i.type));
    assert.deepEqual(fields, ['text', 'password']);
    assert.equal(await page.evaluate(() => document.activeElement.type), 'text');
  });

  // Every other page is marked past the first start; this one has storage of its own.
  it('shows 遊び方とキー at the first start only, and its OK leads to the login', async () => {
    const fresh =
        await driver.openFreshPage(browser, {width: 1280, height: 800}, {firstStart: true});
    await fresh.goto(server.url);
    await fresh.waitForFunction(() => document.querySelector('.layer:not([hidden]) .message-text'));
    const box = await driver.topBox(fresh);
    assert.equal(box.caption, '遊び方とキー');
    assert.equal(box.icon, 'info');
    assert.ok(box.text.startsWith('積まれた箱の数を数えて、下に並んだボタンからその数を押します。'),
              box.text);
    assert.match(box.text, /\nキー操作:\n0～9: 答えの数を入力\n/);
    await driver.pressBoxButton(fresh, 'OK');
    await driver.waitForLogin(fresh);
    assert.equal(await fresh.evaluate(() => localStorage.getItem('kubrix.howToPlayShown')), '1');

    await fresh.reload();
    await driver.waitForLogin(fresh);
    const captions = await fresh.$$eval('.layer:not([hidden]) .box-caption',
                                        (shown) => shown.map((c) => c.textContent));
    assert.deepEqual(captions, ['kubrix LOGIN']);
    assert.deepEqual(fresh.errors, []);
    await fresh.browserContext().close();
  });

  it('lets a new user play a whole set and shows its result', async () => {
    await driver.typeLogin(page, 'alice', 'secret');
    assert.equal(await driver.topBox(page), null, 'a new user sees no message');
    assert.ok(await driver.recordBytes(page, 'alice.box'), 'the new record is saved');
    let box = null;
    for (let problems = 0; problems < 10 && box === null; ++problems) {
      await driver.answerRight(page);
      box = await driver.topBox(page);
    }
    assert.ok(box, 'a set has at most 10 problems');
    assert.equal(box.caption, 'kubrix');
    assert.equal(box.icon, 'info');
    assert.match(box.text, RESULT);
    await driver.pressBoxButton(page, 'OK');
    assert.equal(await driver.topBox(page), null);
    await page.screenshot({path: screenshot});
    assert.deepEqual(page.errors, []);
  });

  it('saves the record file from the page, byte for byte, and its history with it', async () => {
    const stored = Buffer.from(await driver.recordBytes(page, 'alice.box'));
    const history = Buffer.from(await driver.recordBytes(page, 'alice.history.csv'));
    await driver.chooseMenuItem(page, '記録ファイルを保存');
    await driver.settle(page);
    await driver.pressBoxButton(page, 'alice.box');
    const file = path.join(downloadDir, 'alice.box');
    for (let tries = 0; tries < 100 && !fs.existsSync(file); ++tries)
      await new Promise((resolve) => setTimeout(resolve, 50));
    assert.deepEqual(fs.readFileSync(file), stored);
    const historyFile = path.join(downloadDir, 'alice.history.csv');
    for (let tries = 0; tries < 100 && !fs.existsSync(historyFile); ++tries)
      await new Promise((resolve) => setTimeout(resolve, 50));
    assert.deepEqual(fs.readFileSync(historyFile), history);
    assert.match(history.toString(), /^finished_at,mode,/);
  });

  it('keeps the record in IndexedDB across a reload: the second login counts 2', async () => {
    await page.reload();
    await driver.waitForLogin(page);
    await driver.typeLogin(page, 'alice', 'secret');
    const box = await driver.topBox(page);
    assert.equal(box.caption, 'status');
    assert.equal(box.icon, 'info');
    assert.match(box.text, /^ユーザ名： alice +\n/);
    assert.match(box.text, /\nログイン回数： 2\n/);
    assert.match(box.text, /\nゲーム数： 1\n/);
  });

  it('refuses a wrong password and a refused ID, and loses nothing', async () => {
    await page.reload();
    await driver.waitForLogin(page);
    const before = await driver.recordBytes(page, 'alice.box');
    const cases = [
      {id: 'alice', password: 'wrong', text: WRONG_PASSWORD},
      {id: 'a/b', password: 'pw', text: REFUSED_ID},
      {id: '<b>bold</b>\\', password: 'pw', text: REFUSED_ID},
    ];
    for (const c of cases) {
      await driver.typeLogin(page, c.id, c.password);
      const box = await driver.topBox(page);
      assert.deepEqual(box, {caption: 'error', text: c.text, icon: 'error'}, c.id);
      await driver.pressBoxButton(page, 'OK');
      assert.equal((await driver.topBox(page)).caption, 'kubrix LOGIN', 'the dialog stays open');
    }
    assert.deepEqual(await driver.recordBytes(page, 'alice.box'), before);
    const files = await page.evaluate(() => FS.readdir('/records').filter((n) => n.endsWith('.box')));
    assert.deepEqual(files, ['alice.box']);
  });

  it('refuses a damaged record file loaded from the page, and loses nothing', async () => {
    const good = fs.readFileSync(desktopRecord);
    const damaged = Buffer.from(good);
    damaged[2] = 0x20;  // a blank is never in an encoded line
    const carol = path.join(workDir, 'carol.box');
    fs.writeFileSync(carol, damaged);
    await driver.loadRecordFile(page, carol);
    assert.deepEqual(await driver.topBox(page), {caption: 'error', text: `${DAMAGED}(-1)`, icon: 'error'});
    await driver.pressBoxButton(page, 'OK');
    assert.equal(await driver.recordBytes(page, 'carol.box'), null);

    // Over an existing record: asked first, then refused; the old bytes stay.
    const before = await driver.recordBytes(page, 'alice.box');
    const alice = path.join(workDir, 'alice.box');
    fs.writeFileSync(alice, good.subarray(0, good.length - 3));
    await driver.loadRecordFile(page, alice);
    assert.match((await driver.topBox(page)).text, /^alice\.box はもうあります/);
    await driver.pressBoxButton(page, 'OK');
    await driver.settle(page);
    assert.equal((await driver.topBox(page)).caption, 'error');
    await driver.pressBoxButton(page, 'OK');
    assert.deepEqual(await driver.recordBytes(page, 'alice.box'), before);
    assert.equal((await driver.topBox(page)).caption, 'kubrix LOGIN');
  });

  it('loads a record file of the desktop program, and its player logs in', async () => {
    await driver.loadRecordFile(page, desktopRecord);
    assert.deepEqual(await driver.topBox(page),
                     {caption: 'kubrix', text: 'bob.box を読み込みました', icon: 'info'});
    await driver.pressBoxButton(page, 'OK');
    assert.deepEqual(Buffer.from(await driver.recordBytes(page, 'bob.box')),
                     fs.readFileSync(desktopRecord));
    await driver.typeLogin(page, 'bob', 'pw');
    const box = await driver.topBox(page);
    assert.equal(box.caption, 'status');
    assert.match(box.text, /\nログイン回数： 2\n/);
    assert.deepEqual(page.errors, []);
  });

  it('loads a browser\'s second download of a record under its player\'s name', async () => {
    const renamed = path.join(workDir, 'bob (1).box');
    fs.copyFileSync(desktopRecord, renamed);
    await driver.loadRecordFile(page, renamed);
    assert.equal((await driver.topBox(page)).text, 'bob.box はもうあります。置き換えますか?');
    await driver.pressBoxButton(page, 'OK');
    await driver.settle(page);
    assert.deepEqual(await driver.topBox(page), {caption: 'kubrix', icon: 'info',
                                                 text: 'bob (1).box を bob.box として読み込みました'});
    await driver.pressBoxButton(page, 'OK');
    assert.equal(await driver.recordBytes(page, 'bob (1).box'), null);
    assert.deepEqual(Buffer.from(await driver.recordBytes(page, 'bob.box')),
                     fs.readFileSync(desktopRecord));
    await driver.typeLogin(page, 'bob', 'pw');
    assert.equal((await driver.topBox(page)).caption, 'status');
    assert.deepEqual(page.errors, []);
  });

  // IndexedDB refuses the page's first request only: the records did not load, so the folder in
  // memory lacks them, and syncing it out would delete them from IndexedDB. The record kept is
  // that of an ID written in markup.
  it('does not save into a folder that could not be loaded from IndexedDB', async () => {
    const context = await browser.createBrowserContext();
    const first = await context.newPage();
    await driver.markHowToPlayShown(first);
    await first.goto(server.url);
    await driver.waitForLogin(first);
    await driver.typeLogin(first, MARKUP_ID, 'pw');
    assert.equal(await driver.topBox(first), null);
    await first.close();

    const refused = await context.newPage();
    await driver.markHowToPlayShown(refused);
    await refused.evaluateOnNewDocument(() => {
      const open = IDBFactory.prototype.open;
      let calls = 0;
      IDBFactory.prototype.open = function(...args) {
        if (calls++ === 0)
          throw new DOMException('refused once for the test', 'SecurityError');
        return open.apply(this, args);
      };
    });
    await refused.goto(server.url);
    // Told before the login that nothing will be kept, then each save offers its file.
    await refused.waitForFunction(() => document.querySelector('.layer .message-text'));
    assert.match((await driver.topBox(refused)).text, /^このブラウザには記録を保存できません/);
    await refused.click('.layer .message-buttons button');
    await driver.waitForLogin(refused);
    await driver.typeLogin(refused, 'dave', 'pw');
    const failed = await driver.topBox(refused);
    assert.equal(failed.caption, 'kubrix');
    assert.match(failed.text, /^save失敗\n\nこのブラウザには記録を保存できません。\n/);
    await refused.close();

    const later = await context.newPage();
    await driver.markHowToPlayShown(later);
    await later.goto(server.url);
    await driver.waitForLogin(later);
    await driver.typeLogin(later, MARKUP_ID, 'pw');
    const box = await driver.topBox(later);
    assert.equal(box?.caption, 'status', 'the first record is still there');
    // The ID is shown as typed, never read as markup.
    assert.ok(box.text.startsWith(`ユーザ名： ${MARKUP_ID} `));
    assert.equal(await later.evaluate(() => document.querySelector('.layer img') === null &&
                                             window.hacked === undefined), true);
    await context.close();
  });

  it('refuses to run in a second tab, whose folder would overwrite the first one\'s', async () => {
    const second = await driver.openPage(browser);
    await second.goto(server.url);
    await second.waitForSelector('#second-tab:not([hidden])');
    assert.equal(await second.$eval('#second-tab', (e) => e.textContent.trim()),
                 'kubrix はこのブラウザの別のタブで動いています。' +
                 'そちらを閉じてから、このページを読み込み直してください。');
    assert.equal(await second.$('.layer'), null);
    await second.close();
  });

  it('plays the piles of the class code in its address, as kubrix-script --code does', async () => {
    const code = '25UF-68AX';
    // One game per browser: the page itself goes to the address with the code.
    const coded = page;
    await coded.goto(`${server.url}?code=${code}`);
    await driver.waitForLogin(coded);
    await coded.keyboard.press('Escape');
    await driver.settle(coded);
    // The code chooses the settings: no free-mode dialog.
    assert.equal(await driver.topBox(coded), null);
    const answers = [];
    for (let k = 0; k < 6; ++k) {
      answers.push(await coded.evaluate(() => KubrixPage.test.answer()));
      await coded.click('.control[data-id="105"]');
      await driver.settle(coded);
    }
    const trace = execFileSync(hostScript, ['--code', code], {
      input: 'reply login cancel\nstart\n' + 'state\nclick 105\n'.repeat(6),
      cwd: workDir,
    }).toString();
    assert.deepEqual(answers, [...trace.matchAll(/^state .* answer=(\d+)/gm)].map((m) => Number(m[1])));
    // A mistyped code is told before the login, and the page plays without it.
    await coded.goto(`${server.url}?code=25UF-68AY`);
    await coded.waitForFunction(() =>
      [...document.querySelectorAll('.layer:not([hidden]) .message-text')]
          .some((text) => text.textContent.includes('打ち間違い')));
    assert.deepEqual(coded.errors, []);
    await coded.goto(server.url);
  });

  it('makes the report of the picked files on the report page, byte for byte kubrix-report\'s', async () => {
    const folder = path.join(workDir, 'class');
    fs.mkdirSync(folder);
    fs.copyFileSync(desktopRecord, path.join(folder, 'bob.box'));
    const rows = [
      'finished_at,mode,level_before,level_after,problems,boxes,seconds,seconds_per_box,misses,skips,course',
      '2026-12-20T09:00:00,level,1,2,5,20,30.000,1.500,1,0,100',
      'a damaged row',
      '2026-12-21T09:00:00,free,2,2,10,50,40.000,0.800,0,0,100,25UF-68AX',
    ];
    fs.writeFileSync(path.join(folder, 'bob.history.csv'), rows.join('\n') + '\n');
    const reportPage = await driver.openPage(browser);
    await reportPage.goto(new URL('report.html', server.url).href);
    await reportPage.waitForSelector('body[data-ready="1"]');
    const input = await reportPage.$('#files');
    await input.uploadFile(path.join(folder, 'bob.box'), path.join(folder, 'bob.history.csv'));
    await reportPage.waitForSelector('body[data-shown="2"]');
    const shown = await reportPage.$eval('#report', (frame) => frame.srcdoc);
    const program = path.join(path.dirname(hostScript), '..', 'report', 'kubrix-report');
    const written = path.join(workDir, 'class.html');
    execFileSync(program, ['--lang', 'ja', folder, '--html', written]);
    assert.equal(shown, fs.readFileSync(written, 'utf8'));
    assert.match(shown, /壊れた行 1 行を飛ばしました/);
    // The report's own script runs in its frame: its columns sort.
    const frame = await (await reportPage.$('#report')).contentFrame();
    await frame.waitForSelector('html.sortable');
    assert.match(await frame.$eval('#pupils', (body) => body.textContent), /25UF-68AX/);
    await reportPage.click('#new-code');
    const code = await reportPage.$eval('#code', (output) => output.textContent);
    assert.match(code, /^[2-9A-HJ-NP-Z]{4}-[2-9A-HJ-NP-Z]{4}$/);
    execFileSync(hostScript, ['--code', code], {input: '', cwd: workDir});
    assert.deepEqual(reportPage.errors, []);
    await reportPage.close();
  });

  it('cancels the login and the free-mode dialog with Escape, and plays without a record', async () => {
    await page.reload();
    await driver.waitForLogin(page);
    const files = await page.evaluate(() => FS.readdir('/records'));
    await page.keyboard.press('Escape');
    await driver.settle(page);
    assert.equal((await driver.topBox(page)).caption, 'フリーモードで起動します');
    await page.keyboard.press('Escape');
    await driver.settle(page);
    // The key that closed the dialog must not reach the main window, where Escape ends the game.
    assert.equal(await driver.topBox(page), null);
    assert.equal(await page.$eval('#ended', (e) => e.hidden), true);
    await driver.answerRight(page);
    assert.deepEqual(await page.evaluate(() => FS.readdir('/records')), files);
    // Escape clears a typed number first; with a set under way it asks before ending the game.
    await page.keyboard.press('7');
    await page.keyboard.press('Escape');
    await driver.settle(page);
    assert.equal(await driver.topBox(page), null);
    assert.equal(await page.$eval('#ended', (e) => e.hidden), true);
    const question = 'ゲームを終了しますか？ 途中のセットは保存されません';
    await page.keyboard.press('Escape');
    await driver.settle(page);
    assert.equal((await driver.topBox(page)).text, question);
    await driver.pressBoxButton(page, 'いいえ');
    await driver.settle(page);
    assert.equal(await page.$eval('#ended', (e) => e.hidden), true);
    await page.keyboard.press('Escape');
    await driver.settle(page);
    assert.equal((await driver.topBox(page)).text, question);
    // The game ends there, and the page starts it again at its login.
    await page.evaluate(() => [...document.querySelectorAll('.layer:not([hidden]) button')]
                                  .find((button) => button.textContent === 'はい').click());
    await driver.waitForLogin(page);
    assert.equal(await page.$eval('#ended', (e) => e.hidden), true);
    // The page's own texts in its markup, filled in from the catalogue (the end screen's for an
    // orderly stop with an exit code).
    const shown = (id) => page.$eval(id, (e) => e.textContent);
    assert.deepEqual([await shown('#ended p'), await shown('#restart'),
                      await page.$eval('#menu-button', (e) => e.title)],
                     ['kubrix は終了しました ', 'もう一度はじめる', 'メニュー (Alt+Space, Shift+F10)']);
    assert.deepEqual(page.errors, []);
  });
});

// The dialog on top shows every label, check box and button whole, inside the dialog and clear
// of the others: the texts that it cuts or that meet another control.
function cutTexts(page) {
  return page.evaluate(() => {
    const layers = [...document.querySelectorAll('.layer:not([hidden])')];
    const body = layers[layers.length - 1].querySelector('.template');
    const items = [...body.children].filter((e) => e.style.position === 'absolute');
    const cut = [];
    for (const item of items) {
      const box = item.getBoundingClientRect();
      const inside = body.getBoundingClientRect();
      if (item.matches('.static, .check, button') && item.scrollWidth > item.clientWidth)
        cut.push(`${item.textContent} cut`);
      if (box.right > inside.right + 0.5)
        cut.push(`${item.textContent} outside`);
      for (const other of items) {
        const o = other.getBoundingClientRect();
        if (other !== item && box.left < o.right && o.left < box.right && box.top < o.bottom &&
            o.top < box.bottom)
          cut.push(`${item.textContent} meets ${other.textContent}`);
      }
    }
    return cut;
  });
}

// The progress window's calendar, in a browser of its own, at a phone's size and a desktop's.
describe('the practice calendar on the page', () => {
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

  // Days a week, a month and most of a year back (the last outside the six months shown), in the
  // page's own local dates; yesterday and today make a streak of two.
  it('draws the history\'s sets per day as a heat map, on a phone and on the desktop', async () => {
    const sizes = [{width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3},
                   {width: 1280, height: 800}];
    for (const viewport of sizes) {
      const where = `${viewport.width}x${viewport.height}`;
      const fresh = await driver.openFreshPage(browser, viewport);
      await fresh.goto(server.url);
      await driver.waitForLogin(fresh);
      await driver.typeLogin(fresh, 'carol', 'secret');
      const expected = await fresh.evaluate(() => {
        const now = new Date();
        const date = (back) => {
          const d = new Date(now.getFullYear(), now.getMonth(), now.getDate() - back);
          const two = (n) => String(n).padStart(2, '0');
          return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
        };
        const days = [[0, 1], [1, 3], [7, 2], [31, 8], [300, 4]];
        const rows = ['finished_at,mode,level_before,level_after,problems,boxes,seconds,' +
                      'seconds_per_box,misses,skips,course'];
        for (const [back, sets] of days) {
          for (let k = 0; k < sets; ++k)
            rows.push(`${date(back)}T09:0${k}:00,level,1,1,5,20,30.000,1.500,0,0,100`);
        }
        FS.writeFile('/records/carol.history.csv', rows.join('\n') + '\n');
        return days.filter(([back]) => back < 183).map(([back, sets]) => `${date(back)}: ${sets} セット`);
      });
      await driver.chooseMenuItem(fresh, '成績グラフ');
      await driver.settle(fresh);
      const heat = await fresh.evaluate(() => {
        const map = document.querySelector('.layer:not([hidden]) .box.progress svg.heat-map');
        const box = map.getBoundingClientRect();
        const cells = [...map.querySelectorAll('rect.day')];
        return {
          label: map.getAttribute('aria-label'),
          cells: cells.length,
          filled: cells.filter((c) => !c.classList.contains('level-0'))
                      .map((c) => c.querySelector('title').textContent),
          empty: cells.filter((c) => c.classList.contains('level-0'))
                     .every((c) => c.querySelector('title').textContent.endsWith(': 0 セット')),
          levels: cells.map((c) => c.getAttribute('class')).filter((c) => !c.endsWith('level-0')),
          // Today stands in its weekday's row, Monday on top, in the last column.
          todayAt: [Number(cells.at(-1).getAttribute('x')), Number(cells.at(-1).getAttribute('y'))],
          todayWanted: [Math.max(...cells.map((c) => Number(c.getAttribute('x')))),
                        ((new Date().getDay() + 6) % 7) * 13],
          cellPx: cells[0].getBoundingClientRect().width,
          inside: box.left >= 0 && box.right <= window.innerWidth,
          legend: document.querySelector('.layer:not([hidden]) .heat-legend').textContent,
        };
      });
      assert.equal(heat.cells, 183, where);
      assert.deepEqual(heat.filled, expected.slice().reverse(), where);
      assert.ok(heat.empty, where);
      assert.deepEqual(heat.levels, ['day level-4', 'day level-2', 'day level-2', 'day level-1'],
                       where);
      assert.equal(heat.label, '練習カレンダー: 続けて練習した日数 2 日, 最長の連続日数 2 日', where);
      assert.equal(heat.legend, '1日のセット数 0 1 2-3 4-6 7+', where);
      assert.deepEqual(heat.todayAt, heat.todayWanted, where);
      assert.ok(heat.inside, `${where}: the heat map lies outside the screen`);
      assert.ok(heat.cellPx >= 9, `${where}: a day is ${heat.cellPx} px wide`);
      assert.deepEqual(fresh.errors, []);
      await fresh.browserContext().close();
    }
  });
});

// A browser whose language is English gets the page in English, the page's own texts too, and
// every dialog's texts whole; the report page and a second tab's notice in English too.
describe('kubrix in an English browser', () => {
  let server;
  let browser;
  let page;

  before(async () => {
    server = await driver.serve(pageDir);
    browser = await driver.launch('en-US');
    page = await driver.openPage(browser);
    await page.goto(server.url);
  });

  after(async () => {
    await browser?.close();
    await server?.close();
  });

  it('speaks English from the first dialog on', async () => {
    await driver.waitForLogin(page);
    assert.deepEqual(await cutTexts(page), []);
    await page.keyboard.press('Escape');
    await driver.settle(page);
    assert.equal((await driver.topBox(page)).caption, 'Starting in free mode');
    assert.deepEqual(await cutTexts(page), []);
    await page.keyboard.press('Escape');
    await driver.settle(page);
    for (const item of ['About kubrix', '言語 / Language']) {
      await driver.chooseMenuItem(page, item);
      await driver.settle(page);
      assert.deepEqual(await cutTexts(page), [], item);
      await page.keyboard.press('Escape');
      await driver.settle(page);
    }
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    assert.equal(await page.$eval('#menu-button', (e) => e.title), 'Menu (Alt+Space, Shift+F10)');
    await page.click('#menu-button');
    await page.waitForSelector('#menu:not([hidden])');
    const items = await page.$$eval('#menu button', (buttons) => buttons.map((b) => b.textContent));
    assert.ok(items.includes('言語 / Language'));
    for (const item of items.filter((text) => text !== '言語 / Language'))
      assert.doesNotMatch(item, JAPANESE, 'no Japanese but the language item');
    await page.keyboard.press('Escape');
    await driver.settle(page);
    await driver.answerRight(page);
    await page.keyboard.press('Escape');
    await driver.settle(page);
    assert.equal((await driver.topBox(page)).text,
                 'Quit the game? The set in progress will not be saved.');
    await page.evaluate(() => [...document.querySelectorAll('.layer:not([hidden]) button')]
                                  .find((button) => button.textContent === 'Yes').click());
    // The page logs in again at once; the end screen (for an orderly stop) speaks English too.
    await driver.waitForLogin(page);
    assert.deepEqual([await page.$eval('#ended p', (e) => e.textContent),
                      await page.$eval('#restart', (e) => e.textContent)],
                     ['kubrix has ended ', 'Start again']);
    assert.deepEqual(page.errors, []);
  });

  it('shows the report and its own texts in English, byte for byte kubrix-report --lang en', async () => {
    const report = await reportPageOf(browser, server.url, 'en');
    assert.equal(report.lang, 'en');
    assert.equal(report.heading, 'kubrix class records');
    assert.doesNotMatch(report.texts, JAPANESE);
    assert.match(report.shown, /^<!DOCTYPE html>\n<html lang="en">/);
    assert.match(report.shown, /<p>Damaged rows skipped: 1<\/p>/);
    assert.doesNotMatch(report.shown, JAPANESE);
  });

  it('tells a second tab in English that the page runs in another', async () => {
    // The page above still holds the records, its game ended.
    assert.deepEqual(await secondTabNotice(browser, server.url), {
      notice: 'kubrix is running in another tab of this browser. Close that tab, then reload this page.',
      lang: 'en',
    });
  });
});


// A second tab of the page, refused while the first one holds the records: its notice.
async function secondTabNotice(browser, url) {
  const second = await driver.openPage(browser);
  await second.goto(url);
  await second.waitForSelector('#second-tab:not([hidden])');
  const notice = await second.$eval('#second-tab', (e) => e.textContent.trim());
  const lang = await second.evaluate(() => document.documentElement.lang);
  assert.deepEqual(second.errors, []);
  await second.close();
  return {notice, lang};
}

// The report page of a small class folder (bob, one damaged history row): the page's own texts
// and the report it shows, which must be kubrix-report's in the language given.
async function reportPageOf(browser, url, language) {
  const work = fs.mkdtempSync(path.join(path.dirname(downloadDir), 'report-'));
  const folder = path.join(work, 'class');
  fs.mkdirSync(folder);
  fs.copyFileSync(desktopRecord, path.join(folder, 'bob.box'));
  fs.writeFileSync(path.join(folder, 'bob.history.csv'), [
    'finished_at,mode,level_before,level_after,problems,boxes,seconds,seconds_per_box,misses,skips,course',
    '2026-12-20T09:00:00,level,1,2,5,20,30.000,1.500,1,0,100',
    'a damaged row',
  ].join('\n') + '\n');
  const reportPage = await driver.openPage(browser);
  await reportPage.goto(new URL('report.html', url).href);
  await reportPage.waitForSelector('body[data-ready="1"]');
  const input = await reportPage.$('#files');
  await input.uploadFile(path.join(folder, 'bob.box'), path.join(folder, 'bob.history.csv'));
  await reportPage.waitForSelector('body[data-shown="2"]');
  const shown = await reportPage.$eval('#report', (frame) => frame.srcdoc);
  const program = path.join(path.dirname(hostScript), '..', 'report', 'kubrix-report');
  const written = path.join(work, 'class.html');
  execFileSync(program, ['--lang', language, folder, '--html', written]);
  assert.equal(shown, fs.readFileSync(written, 'utf8'));
  const page = await reportPage.evaluate(() => ({
    lang: document.documentElement.lang,
    heading: document.querySelector('h1').textContent,
    texts: [...document.querySelectorAll('[data-text]')].map((e) => e.textContent).join('\n'),
  }));
  assert.deepEqual(reportPage.errors, []);
  await reportPage.close();
  fs.rmSync(work, {recursive: true, force: true});
  return {shown, ...page};
}

// The language dialog of the window menu: the choice shows from the next start on, and comes
// before the browser's languages, on the report page too.
describe('the language chosen in the window menu', () => {
  let server;
  let browser;
  let page;

  before(async () => {
    server = await driver.serve(pageDir);
    browser = await driver.launch('ja');
    page = await driver.openPage(browser);
    await page.goto(server.url);
  });

  after(async () => {
    await browser?.close();
    await server?.close();
  });

  it('keeps English for the next start, and the running page keeps Japanese', async () => {
    await driver.waitForLogin(page);
    await page.keyboard.press('Escape');
    await driver.settle(page);
    assert.equal((await driver.topBox(page)).caption, 'フリーモードで起動します');
    await page.keyboard.press('Escape');
    await driver.settle(page);
    await driver.chooseMenuItem(page, '言語 / Language');
    await driver.settle(page);
    const list = '.layer:not([hidden]) select';
    assert.deepEqual(await page.$$eval(`${list} option`, (options) => options.map((o) => o.text)),
                     ['日本語', 'English']);
    await page.select(list, 'English');
    await driver.pressBoxButton(page, 'OK');
    assert.equal((await driver.topBox(page)).text,
                 'kubrix will show this language the next time it starts.');
    await driver.pressBoxButton(page, 'OK');
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'ja');
    assert.equal(await page.$eval('#menu-button', (e) => e.title), 'メニュー (Alt+Space, Shift+F10)');

    await page.reload();
    await driver.waitForLogin(page);
    await page.keyboard.press('Escape');
    await driver.settle(page);
    assert.equal((await driver.topBox(page)).caption, 'Starting in free mode');
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    assert.equal(await page.$eval('#menu-button', (e) => e.title), 'Menu (Alt+Space, Shift+F10)');
    assert.deepEqual(page.errors, []);
  });

  it('speaks the chosen language in a second tab and on the report page', async () => {
    assert.equal((await secondTabNotice(browser, server.url)).lang, 'en');
    const report = await reportPageOf(browser, server.url, 'en');
    assert.equal(report.heading, 'kubrix class records');
    assert.match(report.shown, /<html lang="en">/);
  });
});
