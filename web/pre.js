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
    removeRunDependency('orvane-saves');
  });
  var script = Module['orvaneScriptText'];
  if (script !== undefined) {
    FS.mkdir('/scripts');
    FS.writeFile('/scripts/page.txt', script);
  }
});

// Writes the saves' folder to IndexedDB. Each save calls it; one write at a time, and a save made
// while one runs is written once it ends, so the last save always reaches the storage.
(function() {
  var writing = false;
  var again = false;
  var idleWaiters = [];
  function write() {
    writing = true;
    again = false;
    FS.syncfs(false, function(error) {
      if (error) {
        console.warn('The game could not be saved in this browser\'s storage: ' + error);
      }
      if (again) {
        write();
        return;
      }
      writing = false;
      var waiters = idleWaiters;
      idleWaiters = [];
      waiters.forEach(function(resolve) { resolve(); });
    });
  }
  Module['orvaneFlushStorage'] = function() {
    if (writing) {
      again = true;
    } else {
      write();
    }
  };
  // A promise that settles once every save made so far is in IndexedDB.
  Module['orvaneStorageIdle'] = function() {
    return new Promise(function(resolve) {
      if (!writing) {
        resolve();
      } else {
        idleWaiters.push(resolve);
      }
    });
  };
})();

Module['orvaneState'] = function() {
  return JSON.parse(UTF8ToString(Module['_orvane_web_dump_state']()));
};

// Leaving the page (a closed tab, a phone's switch to another app) pauses the game, which saves.
window.addEventListener('pagehide', function() {
  if (Module['_orvane_web_page_hidden']) {
    Module['_orvane_web_page_hidden']();
  }
});
