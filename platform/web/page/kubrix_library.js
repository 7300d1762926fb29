// The calls of platform/web/page_calls.h: Emscripten links them into kubrix.js. They hand over to
// KubrixPage (kubrix_page.js); the three that wait sleep through ASYNCIFY.
function kubrixText(text) {
  const size = lengthBytesUTF8(text) + 1;
  const pointer = _malloc(size);
  stringToUTF8(text, pointer, size);
  return pointer;
}

mergeInto(LibraryManager.library, {
  $kubrixText: kubrixText,

  kubrix_wait_event: function() {
    return Asyncify.handleSleep((wakeUp) => KubrixPage.waitEvent(wakeUp));
  },
  kubrix_event_value: function(index) {
    const value = KubrixPage.event().values[index];
    return value === undefined ? -1 : value;
  },
  // The page's address: "?code=K7Q2-9XMA" chooses a class code; "" without one.
  kubrix_address_code__deps: ['$kubrixText'],
  kubrix_address_code: function() {
    const code = new URLSearchParams(location.search).get('code');
    return kubrixText(code === null ? '' : code);
  },
  kubrix_event_text__deps: ['$kubrixText'],
  kubrix_event_text: function() {
    return kubrixText(KubrixPage.event().text);
  },
  kubrix_event_bytes_size: function() {
    const bytes = KubrixPage.event().bytes;
    return bytes ? bytes.length : 0;
  },
  kubrix_event_bytes_copy: function(into) {
    const bytes = KubrixPage.event().bytes;
    if (bytes)
      HEAPU8.set(bytes, into);
  },

  kubrix_window_open: function(caption) {
    KubrixPage.windowOpen(UTF8ToString(caption));
  },
  kubrix_window_show: function() {
    KubrixPage.windowShow();
  },
  kubrix_window_close: function(code) {
    KubrixPage.windowClose(code);
  },
  kubrix_window_rect: function(rect) {
    HEAP32.set(KubrixPage.windowRect(), rect >> 2);
  },
  kubrix_client_size: function(size) {
    HEAP32.set(KubrixPage.clientSize(), size >> 2);
  },
  kubrix_window_icon: function(pixels, width) {
    KubrixPage.windowIcon(HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * width), width);
  },
  kubrix_control_add: function(id, text, x, y, width, height) {
    KubrixPage.controlAdd(id, UTF8ToString(text), x, y, width, height);
  },
  kubrix_control_text_set: function(id, text) {
    KubrixPage.controlTextSet(id, UTF8ToString(text));
  },
  kubrix_control_show: function(id, visible) {
    KubrixPage.controlShow(id, visible !== 0);
  },
  kubrix_control_place: function(id, x, y, width, height) {
    KubrixPage.controlPlace(id, x, y, width, height);
  },
  kubrix_focus_first_control: function() {
    KubrixPage.focusFirstControl();
  },
  kubrix_press_focused: function() {
    KubrixPage.pressFocused();
  },
  kubrix_invalidate: function() {
    KubrixPage.invalidate();
  },
  kubrix_invalidate_rect: function(left, top, right, bottom) {
    KubrixPage.invalidateRect(left, top, right, bottom);
  },
  kubrix_timer_start: function(interval) {
    KubrixPage.timerStart(interval);
  },
  kubrix_timer_stop: function() {
    KubrixPage.timerStop();
  },
  kubrix_menu_separator: function() {
    KubrixPage.menuSeparator();
  },
  kubrix_menu_item: function(id, text) {
    KubrixPage.menuItem(id, UTF8ToString(text));
  },
  kubrix_live_set: function(text) {
    KubrixPage.liveSet(UTF8ToString(text));
  },
  kubrix_menu_check: function(id, checked) {
    KubrixPage.menuCheck(id, checked !== 0);
  },

  kubrix_paint_begin: function(frame) {
    HEAP32.set(KubrixPage.paintBegin(), frame >> 2);
  },
  kubrix_paint_pixels: function(pixels, width, height, rects, count) {
    KubrixPage.paintPixels(HEAPU8.buffer, pixels, width, height,
                           HEAP32.subarray(rects >> 2, (rects >> 2) + count * 4));
  },
  kubrix_paint_icon: function(x, y) {
    KubrixPage.paintIcon(x, y);
  },
  kubrix_paint_text: function(x, y, size, red, green, blue, text) {
    KubrixPage.paintText(x, y, size, red, green, blue, UTF8ToString(text));
  },
  kubrix_paint_end: function() {
    KubrixPage.paintEnd();
  },

  kubrix_dialog_open: function(caption, width, height, fontFace, fontPoints) {
    return KubrixPage.dialogOpen(UTF8ToString(caption), width, height, UTF8ToString(fontFace),
                                 fontPoints);
  },
  kubrix_dialog_item: function(layer, kind, id, text, x, y, width, height, style) {
    KubrixPage.dialogItem(layer, kind, id, UTF8ToString(text), x, y, width, height, style);
  },
  kubrix_dialog_list_item: function(layer, id, text) {
    KubrixPage.dialogListItem(layer, id, UTF8ToString(text));
  },
  kubrix_dialog_show: function(layer) {
    KubrixPage.dialogShow(layer);
  },
  kubrix_dialog_caption: function(layer, text) {
    KubrixPage.dialogCaption(layer, UTF8ToString(text));
  },
  kubrix_dialog_text__deps: ['$kubrixText'],
  kubrix_dialog_text: function(layer, id) {
    return kubrixText(KubrixPage.dialogText(layer, id));
  },
  kubrix_dialog_text_set: function(layer, id, text) {
    KubrixPage.dialogTextSet(layer, id, UTF8ToString(text));
  },
  kubrix_dialog_check: function(layer, id) {
    return KubrixPage.dialogCheck(layer, id);
  },
  kubrix_dialog_check_set: function(layer, id, state) {
    KubrixPage.dialogCheckSet(layer, id, state);
  },
  kubrix_dialog_selection: function(layer, id) {
    return KubrixPage.dialogSelection(layer, id);
  },
  kubrix_dialog_selection_set: function(layer, id, index) {
    KubrixPage.dialogSelectionSet(layer, id, index);
  },
  kubrix_message_open: function(icon, caption, text) {
    return KubrixPage.messageOpen(icon, UTF8ToString(caption), UTF8ToString(text));
  },
  kubrix_question_open: function(caption, text) {
    return KubrixPage.questionOpen(UTF8ToString(caption), UTF8ToString(text));
  },
  kubrix_progress_open: function(report) {
    return KubrixPage.progressOpen(JSON.parse(UTF8ToString(report)));
  },
  kubrix_layer_close: function(layer) {
    KubrixPage.layerClose(layer);
  },

  kubrix_browser_languages__deps: ['$kubrixText'],
  kubrix_browser_languages: function() {
    return kubrixText(KubrixPage.browserLanguages());
  },
  kubrix_page_language: function(code) {
    KubrixPage.pageLanguage(UTF8ToString(code));
  },

  kubrix_setting_load__deps: ['$kubrixText'],
  kubrix_setting_load: function(key) {
    return kubrixText(KubrixPage.settingLoad(UTF8ToString(key)));
  },
  kubrix_setting_store: function(key, value) {
    KubrixPage.settingStore(UTF8ToString(key), UTF8ToString(value));
  },

  // Without a working IndexedDB the folder is memory only: a save there must not pass for done.
  // (An fsync syncs the whole mount with IndexedDB too: Emscripten's fd_sync.)
  // failure: why the last sync did not store, for the page's words: 'unavailable' (no IndexedDB
  // at all), 'refused', 'full' or 'aborted'.
  $kubrixRecordsStored: {mounted: false, failure: ''},
  // Debian's IDBFS hangs on a write that IndexedDB refuses or aborts: its reconcile has no abort
  // handler and its error handlers pass an undefined error, so syncfs never calls back. This one
  // ends on the first error, on an abort and on a thrown exception, each with the error.
  $kubrixReconcile__deps: ['$IDBFS'],
  $kubrixReconcile: function(src, dst, callback) {
    const changed = (key) => !dst.entries[key] ||
        src.entries[key]['timestamp'].getTime() !== dst.entries[key]['timestamp'].getTime();
    const create = Object.keys(src.entries).filter(changed).sort();
    const remove = Object.keys(dst.entries).filter((key) => !src.entries[key]).sort().reverse();
    if (create.length + remove.length === 0)
      return callback(null);
    let finished = false;
    const finish = (error) => {
      if (!finished) {
        finished = true;
        callback(error);
      }
    };
    let transaction;
    try {
      transaction = (src.type === 'remote' ? src.db : dst.db)
          .transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    } catch (error) {
      return finish(error);
    }
    const failed = (error) => {
      finish(error || new DOMException('IndexedDB failed', 'UnknownError'));
      try {
        transaction.abort();
      } catch (e) {
        // already ended
      }
    };
    const done = (error) => {
      if (error)
        failed(error);
    };
    transaction.onerror = (event) => {
      event.preventDefault();
      failed(event.target.error || transaction.error);
    };
    transaction.onabort = () =>
      finish(transaction.error || new DOMException('aborted', 'AbortError'));
    transaction.oncomplete = () => finish(null);
    try {
      const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      for (const path of create) {
        if (dst.type === 'local') {
          IDBFS.loadRemoteEntry(store, path, (error, entry) => error ? done(error) :
                                IDBFS.storeLocalEntry(path, entry, done));
        } else {
          IDBFS.loadLocalEntry(path, (error, entry) => error ? done(error) :
                               IDBFS.storeRemoteEntry(store, path, entry, done));
        }
      }
      for (const path of remove) {
        if (dst.type === 'local')
          IDBFS.removeLocalEntry(path, done);
        else
          IDBFS.removeRemoteEntry(store, path, done);
      }
    } catch (error) {
      failed(error);
    }
  },
  // A sync that neither completes nor fails (an IndexedDB that never answers) fails after this.
  $kubrixSync__deps: ['$kubrixRecordsStored', '$kubrixReconcile', '$IDBFS'],
  $kubrixSync: function(populate, callback) {
    const GUARD_MS = 10000;
    let answered = false;
    const answer = (error) => {
      if (answered)
        return;
      answered = true;
      clearTimeout(guard);
      const name = error ? (error.name || '') : '';
      // A write into a transaction that was aborted meanwhile fails as inactive.
      const aborted = name === 'AbortError' || name === 'TransactionInactiveError';
      kubrixRecordsStored.failure = !error ? '' :
          name === 'QuotaExceededError' ? 'full' : aborted ? 'aborted' : 'refused';
      callback(error);
    };
    const guard = setTimeout(() => answer(new DOMException('no answer', 'TimeoutError')), GUARD_MS);
    IDBFS.reconcile = kubrixReconcile;
    try {
      FS.syncfs(populate, (error) => answer(error || null));
    } catch (error) {
      answer(error);
    }
  },
  kubrix_persist_files__deps: ['$kubrixRecordsStored', '$kubrixSync'],
  kubrix_persist_files: function() {
    return Asyncify.handleSleep((wakeUp) => {
      if (!kubrixRecordsStored.mounted) {
        kubrixRecordsStored.failure = 'unavailable';
        wakeUp(0);
        return;
      }
      kubrixSync(false, (error) => wakeUp(error ? 0 : 1));
    });
  },
  kubrix_records_mount__deps: ['$kubrixRecordsStored', '$kubrixSync'],
  kubrix_records_mount: function(folder) {
    const path = UTF8ToString(folder);
    return Asyncify.handleSleep((wakeUp) => {
      // The player is told before the login, which waits for the box to close.
      const unavailable = () => {
        kubrixRecordsStored.failure = 'unavailable';
        KubrixPage.storageUnavailable(() => wakeUp(0));
      };
      try {
        FS.mkdir(path);
        FS.mount(IDBFS, {}, path);
      } catch (error) {
        unavailable();
        return;
      }
      kubrixSync(true, (error) => {
        // Unmounted, the folder is plain memory, which even an fsync cannot sync out over
        // the records that did not load.
        kubrixRecordsStored.mounted = !error;
        if (!error) {
          wakeUp(1);
          return;
        }
        try {
          FS.unmount(path);
          FS.mkdir(path);
        } catch (e) {
          // the folder stays as it is: memory
        }
        unavailable();
      });
    });
  },
  // A save that did not reach the browser's storage: the box says why and offers the record.
  kubrix_save_failed_open__deps: ['$kubrixRecordsStored'],
  kubrix_save_failed_open: function(text) {
    return KubrixPage.saveFailedOpen(UTF8ToString(text), kubrixRecordsStored.failure);
  },
});
