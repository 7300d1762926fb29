// The report page: the picked records and histories go into a folder in the browser's memory,
// and the report's C++ code (kubrix-report.js) reads it there, as kubrix-report reads DIR.
'use strict';

var Module = {};

(function() {
  const FOLDER = '/class';
  const PICKED = /^[^/]+(\.box|\.history\.csv)$/;
  let csv = null;
  // The page's texts come from the game's catalogue (kubrix_texts.js), in the report's language:
  // Japanese until the report's code has chosen it.
  let language = 'ja';
  const pageText = (id) => KUBRIX_TEXTS[language][id];
  const fillPageTexts = () => fillKubrixTexts(language);
  fillPageTexts();

  function text(pointer) {
    if (!pointer)
      return null;
    const value = Module.UTF8ToString(pointer);
    Module._free(pointer);
    return value;
  }

  function withString(value, use) {
    const size = Module.lengthBytesUTF8(value) + 1;
    const pointer = Module._malloc(size);
    Module.stringToUTF8(value, pointer, size);
    try {
      return use(pointer);
    } finally {
      Module._free(pointer);
    }
  }

  function report(format) {
    return withString(FOLDER, (folder) => text(Module._kubrix_report(folder, format)));
  }

  // A fresh folder of the picked files; other files are left out, as kubrix-report leaves them.
  async function show(files) {
    const message = document.getElementById('message');
    const FS = Module.FS;
    if (FS.analyzePath(FOLDER).exists) {
      for (const name of FS.readdir(FOLDER)) {
        if (name !== '.' && name !== '..')
          FS.unlink(`${FOLDER}/${name}`);
      }
    } else {
      FS.mkdir(FOLDER);
    }
    let taken = 0;
    for (const file of files) {
      if (!PICKED.test(file.name))
        continue;
      FS.writeFile(`${FOLDER}/${file.name}`, new Uint8Array(await file.arrayBuffer()));
      ++taken;
    }
    message.textContent = taken === 0 ? pageText('ReportPageNoFiles') : '';
    document.getElementById('report').srcdoc = report(0) ?? '';
    csv = report(1);
    document.getElementById('save-csv').disabled = csv === null;
    document.body.dataset.shown = String(taken);
  }

  function saveCsv() {
    const link = document.createElement('a');
    const url = URL.createObjectURL(new Blob([csv], {type: 'text/csv'}));
    link.href = url;
    link.download = 'kubrix-class.csv';
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  function newCode() {
    const seed = crypto.getRandomValues(new Uint32Array(1))[0];
    const code = text(Module._kubrix_new_code(
        Number(document.getElementById('code-max').value),
        Number(document.getElementById('code-buttons').value),
        document.getElementById('code-complex').checked ? 1 : 0, seed));
    document.getElementById('code').textContent =
        code ?? pageText('FreeModeRange');
  }

  // The game page's rule: the language its window menu kept (in this site's storage, which
  // the two pages share), else the first of the browser's languages that has a catalogue.
  function chooseLanguage() {
    let kept = '';
    try {
      kept = localStorage.getItem('kubrix.language') ?? '';
    } catch (e) {
      // storage refused (a private window): the browser's languages decide
    }
    const languages =
        (navigator.languages?.length ? navigator.languages : [navigator.language ?? '']).join(',');
    const code = withString(kept, (keptText) => withString(languages,
        (list) => text(Module._kubrix_report_language(keptText, list))));
    if (code !== null && Object.hasOwn(KUBRIX_TEXTS, code)) {
      language = code;
      document.documentElement.lang = code.replace('_', '-');
      fillPageTexts();
    }
  }

  Module.onRuntimeInitialized = () => {
    chooseLanguage();
    for (const id of ['files', 'folder'])
      document.getElementById(id).addEventListener('change', (e) => show([...e.target.files]));
    document.getElementById('save-csv').addEventListener('click', saveCsv);
    document.getElementById('new-code').addEventListener('click', newCode);
    // Only where the browser has a folder picker.
    document.getElementById('folder-label').hidden = !('webkitdirectory' in document.createElement('input'));
    document.body.dataset.ready = '1';
  };
})();
