// Runs before the game's main: the saves' folder kept in the browser's IndexedDB, the command line from
// the page's address, and the script a test asked for. Module is the page's (web/index.html).
var Module = typeof Module !== 'undefined' ? Module : {};
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  var dataDir = '/data';
  FS.mkdir(dataDir);
  FS.mount(IDBFS, {}, dataDir);
  // What the last session wrote: product.sav, prefs.json, the sandbox store's file.
  addRunDependency('orvane-saves');
  FS.syncfs(true, function(error) {
    if (error) {
      console.warn('The saved game cannot be read from this browser\'s storage: ' + error);
    }
    Module['orvaneOpenSavesDatabase'](function() { removeRunDependency('orvane-saves'); });
  });
  var script = Module['orvaneScriptText'];
  if (script !== undefined) {
    FS.mkdir('/scripts');
    FS.writeFile('/scripts/page.txt', script);
  }
});

// Writes the saves' folder to IndexedDB. A write to IndexedDB takes a few turns of the page's loop,
// and a tab closed meanwhile (or a phone's browser killed in the background) drops it; so each save's
// file is also kept in the page's local storage, which the browser takes at once, until its write to
// IndexedDB is done. The next start puts back any such file newer than the stored one. After each save
// the whole folder is matched against the database too (files set aside or removed), one match at a
// time: a save made while one runs is matched again once it ends, so the last save always gets there.
(function() {
  var dataDir = '/data';
  var storeName = 'FILE_DATA';
  var journalPrefix = 'orvane-pending-save:';
  var database = null;
  var writing = false;
  var again = false;
  var puts = 0;
  var journalSerial = 0;
  var idleWaiters = [];

  function settleIfIdle() {
    if (writing || puts > 0) {
      return;
    }
    var waiters = idleWaiters;
    idleWaiters = [];
    waiters.forEach(function(resolve) { resolve(); });
  }

  function warn(error) {
    console.warn('The game could not be saved in this browser\'s storage: ' + error);
  }

  function localStore() {
    try {
      return window.localStorage || null;
    } catch (e) {
      return null; // storage turned off for this site
    }
  }

  function bytesToText(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }

  function textToBytes(text) {
    var raw = atob(text);
    var bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; ++i) {
      bytes[i] = raw.charCodeAt(i);
    }
    return bytes;
  }

  // Keeps the file in local storage until its IndexedDB write is done; returns the entry's serial
  // (0 when local storage cannot take it: the write to IndexedDB goes on all the same).
  function journal(path, record) {
    var store = localStore();
    if (!store) {
      return 0;
    }
    journalSerial += 1;
    var serial = Date.now() * 1000 + (journalSerial % 1000);
    try {
      store.setItem(journalPrefix + path, JSON.stringify({
        serial: serial, mtime: record.timestamp.getTime(), mode: record.mode, contents: bytesToText(record.contents)}));
      return serial;
    } catch (e) {
      return 0; // full: too big for it
    }
  }

  // Forgets the journal entry of `path` once the write of `serial` is done, unless a later save
  // journalled the file again.
  function forget(path, serial) {
    var store = localStore();
    if (!store || !serial) {
      return;
    }
    try {
      var entry = JSON.parse(store.getItem(journalPrefix + path) || 'null');
      if (entry && entry.serial === serial) {
        store.removeItem(journalPrefix + path);
      }
    } catch (e) {
      store.removeItem(journalPrefix + path);
    }
  }

  // Writes the file as the folder's match stores it (same record, same key), so the match finds it up
  // to date and does not write it twice.
  function putNow(path) {
    if (path.indexOf(dataDir + '/') !== 0) {
      return;
    }
    var record;
    try {
      var stat = FS.stat(path);
      record = {timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path)};
    } catch (e) {
      return; // gone again already: the folder's match removes it from the database too
    }
    var serial = journal(path, record);
    if (!database) {
      return;
    }
    var transaction;
    try {
      transaction = database.transaction([storeName], 'readwrite');
      transaction.objectStore(storeName).put(record, path);
    } catch (e) {
      warn(e);
      return;
    }
    puts += 1;
    var done = function(error) {
      if (error) {
        warn(error);
      } else {
        forget(path, serial);
      }
      puts -= 1;
      settleIfIdle();
    };
    transaction.oncomplete = function() { done(null); };
    transaction.onerror = function() { done(transaction.error || 'the write failed'); };
    transaction.onabort = function() { done(transaction.error || 'the write was cut short'); };
    // Sent to the browser now rather than when this turn of the loop ends.
    if (transaction.commit) {
      transaction.commit();
    }
  }

  function matchFolder() {
    writing = true;
    again = false;
    FS.syncfs(false, function(error) {
      if (error) {
        warn(error);
      }
      if (again) {
        matchFolder();
        return;
      }
      writing = false;
      settleIfIdle();
    });
  }

  // Puts back the files whose last save had not reached IndexedDB when the page went away: those newer
  // than the stored file (or with none stored). Returns their paths.
  function replayJournal() {
    var store = localStore();
    var replayed = [];
    if (!store) {
      return replayed;
    }
    var keys = [];
    for (var i = 0; i < store.length; ++i) {
      var key = store.key(i);
      if (key && key.indexOf(journalPrefix) === 0) {
        keys.push(key);
      }
    }
    keys.forEach(function(key) {
      var path = key.substring(journalPrefix.length);
      try {
        var entry = JSON.parse(store.getItem(key));
        var stored = FS.analyzePath(path).exists ? FS.stat(path).mtime.getTime() : -1;
        if (path.indexOf(dataDir + '/') === 0 && path.indexOf('/', dataDir.length + 1) < 0 && entry.mtime > stored) {
          FS.writeFile(path, textToBytes(entry.contents));
          FS.chmod(path, entry.mode);
          FS.utime(path, entry.mtime, entry.mtime);
          replayed.push(path);
        } else {
          store.removeItem(key);
        }
      } catch (e) {
        console.warn('A save kept while the page closed cannot be read back: ' + e);
        store.removeItem(key);
      }
    });
    return replayed;
  }

  // After the stored saves are read (preRun): the database kept open for the saves' writes, and the
  // saves a closed page could not finish put back and written again.
  Module['orvaneOpenSavesDatabase'] = function(done) {
    IDBFS.getDB(dataDir, function(error, db) {
      if (error) {
        warn(error);
      } else {
        database = db;
      }
      var replayed = replayJournal();
      replayed.forEach(putNow);
      if (replayed.length) {
        matchFolder();
      }
      done();
    });
  };
  // Each save calls this with the file it wrote.
  Module['orvaneFlushStorage'] = function(path) {
    if (path) {
      putNow(path);
    }
    if (writing) {
      again = true;
    } else {
      matchFolder();
    }
  };
  // A promise that settles once every save made so far is in IndexedDB.
  Module['orvaneStorageIdle'] = function() {
    return new Promise(function(resolve) {
      idleWaiters.push(resolve);
      settleIfIdle();
    });
  };
})();

Module['orvaneState'] = function() {
  return JSON.parse(UTF8ToString(Module['_orvane_web_dump_state']()));
};

// Leaving the page pauses the game, which saves; a page that will not come back (a closed tab, not
// one kept for the back button) also tells the game it quits. A phone's switch to another app hides
// the page first, which pauses the game as well (the back end hears the visibility change).
window.addEventListener('pagehide', function(event) {
  if (Module['_orvane_web_page_hidden']) {
    Module['_orvane_web_page_hidden'](event.persisted ? 0 : 1);
  }
});
