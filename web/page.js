// The game's page: checks for WebGL 2, shows the download's progress, starts the program, asks for
// full screen on the first tap where the browser allows it, and lets a test drive a script:
//   index.html?script=URL   the script's lines (as --script), fetched before the game starts
//   index.html?args=A,B     more command-line arguments (e.g. --store,sandbox)
(function() {
  var params = new URLSearchParams(location.search);
  var loading = document.getElementById('loading');
  var fill = document.getElementById('loading-fill');
  var status = document.getElementById('loading-status');

  function showMessage(text) {
    loading.hidden = true;
    document.getElementById('message-text').textContent = text;
    document.getElementById('message').hidden = false;
  }

  function hasWebGl2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      return false;
    }
  }

  if (!hasWebGl2()) {
    window.orvanePage = {error: 'no-webgl2'};
    showMessage('This browser cannot show the game: it needs WebGL 2, which is off or missing here. ' +
                'Try an up-to-date Chrome, Firefox, Edge or Safari, or turn on hardware acceleration.');
    return;
  }

  var args = ['--data-dir', '/data'];
  if (params.get('args')) {
    args = args.concat(params.get('args').split(','));
  }

  var canvas = document.getElementById('canvas');
  var started = performance.now();
  window.orvanePage = {started: started, ready: false, ended: null};
  window.Module = {
    canvas: canvas,
    arguments: args,
    print: function(text) { console.log(text); },
    printErr: function(text) { console.warn(text); },
    setStatus: function(text) {
      // emscripten reports "Downloading data... (loaded/total)" while the content downloads.
      var match = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (match) {
        var share = Math.min(1, parseFloat(match[1]) / parseFloat(match[2]));
        fill.style.width = Math.round(share * 100) + '%';
        loading.setAttribute('aria-valuenow', String(Math.round(share * 100)));
        status.textContent = 'Loading… ' + Math.round(share * 100) + '%';
      } else if (text) {
        status.textContent = 'Starting…';
      }
    },
    monitorRunDependencies: function(left) {
      if (left === 0) {
        fill.style.width = '100%';
        status.textContent = 'Starting…';
      }
    },
    onRuntimeInitialized: function() {
      // The first frame is drawn at the next animation frame; the bar goes with it.
      requestAnimationFrame(function() {
        requestAnimationFrame(function() {
          loading.hidden = true;
          window.orvanePage.ready = true;
          window.orvanePage.readyMs = performance.now() - started;
        });
      });
    },
    onGameEnded: function(exitCode) {
      window.orvanePage.ended = exitCode;
    },
    onAbort: function(what) {
      showMessage('The game stopped because of an error (' + what + '). Reload the page to play again.');
    }
  };

  // Full screen and a portrait lock where the browser allows them, on the first tap only.
  function askFullScreen() {
    canvas.removeEventListener('touchend', askFullScreen);
    if (params.has('script') || !matchMedia('(pointer: coarse)').matches) {
      return;
    }
    var stage = document.documentElement;
    var request = stage.requestFullscreen || stage.webkitRequestFullscreen;
    if (request) {
      try {
        var asked = request.call(stage);
        if (asked && asked.then) {
          asked.then(function() {
            if (screen.orientation && screen.orientation.lock) {
              screen.orientation.lock('portrait').catch(function() {});
            }
          }).catch(function() {});
        }
      } catch (e) {
      }
    }
  }
  canvas.addEventListener('touchend', askFullScreen);

  function start() {
    var program = document.createElement('script');
    program.src = 'orvane.js';
    program.onerror = function() { showMessage('The game could not be downloaded. Check the connection and reload.'); };
    document.body.appendChild(program);
  }

  var scriptUrl = params.get('script');
  if (scriptUrl) {
    fetch(scriptUrl).then(function(response) {
      if (!response.ok) {
        throw new Error(response.status + ' ' + response.statusText);
      }
      return response.text();
    }).then(function(text) {
      Module.orvaneScriptText = text;
      Module.arguments.push('--script', '/scripts/page.txt');
      start();
    }).catch(function(error) {
      showMessage('The script ' + scriptUrl + ' could not be read: ' + error.message);
    });
  } else {
    start();
  }
})();
