// The page's side of the game, run before the program starts (linked in with --pre-js).
//  - The saved data lives in the browser's database, mounted at /data and read before main; every file the
//    game finishes writing there is synced back at once, one sync at a time.
//  - The content comes in packages (package_page.py): "core" before main, one voices package per language
//    when the game asks for it, and the decks' pictures one package a deck: after the first picture in
//    the background, in the order a child reaches the decks, and at once, ahead of the others, when the game
//    shows a picture of one that is not in yet (it then draws it once it is in).
//  - window.zumbledoo tells a test or a curious parent what the game shows.
/* global Module, FS, IDBFS, addRunDependency, removeRunDependency */

// The rate every clip and the music are made in (the mixer's, SdlAudioDevice): both of the page's audio contexts
// run at it.
var ClipRate = 22050;

Module.zbPage = (function () {
  var state = {
    ready: false,          // the scene is built and runs
    screen: 'loading',     // language, title, progress, game (the first one on show)
    screens: [],           // every screen shown so far, in order
    firstPictureMs: null,  // ms from the page's start to the first drawn picture
    times: {},             // ms from the page's start to each step: storage, core, voices, scene
    storage: 'loading',    // loading, ok, failed (the database could not be read: nothing is kept this visit)
    syncs: 0,              // syncs of the saved data finished, and how many of them the browser refused
    syncsRefused: 0,
    canvasKeepsPicture: false,  // the WebGL canvas keeps its picture between frames (frames draw in part)
    canvasDrawnByCpu: false,    // the browser's WebGL draws with the processor (no graphics chip: SwiftShader)
    drawing: 'webgl',      // webgl: the game draws with the browser's WebGL; software: the game draws itself and
                           // the page shows the canvas what changed (a browser without a graphics chip)
    sound: 'none',         // the mixer's audio output (every sound but the music): none (not opened yet),
                           // suspended (before the first touch, or resting while nothing sounds), running
    soundRests: 0,         // how often the page has let the browser's audio rest
    melody: 'none',        // the browser's audio for the music: none (the music plays through the mixer),
                           // suspended (before the first touch, hidden, or no music playing), running
    melodies: [],          // the pieces of music playing: { path, volume, started (decoded and sounding) }
    loop: 'frames',        // frames: the browser calls at each display frame; waiting: none until a timed
                           // frame (or input); still: none until input
    sleeps: 0,             // how often the loop has stopped asking for frames
    voices: {},            // language code -> 'loading' | 'ok' | 'failed'
    pictures: {},          // package of a deck's pictures -> 'waiting' | 'loading' | 'ok' | 'failed'
    picturesWanted: [],    // the packages the game asked for at once (a picture of it on show), in order
    log: [],               // the game's log lines and stderr
  };
  var storageReadable = false;
  var syncing = false;
  var syncAgain = false;
  var syncFailureTold = false;

  function text(message) {
    state.log.push(String(message));
    if (state.log.length > 500) state.log.shift();
  }

  function tellStorageFailure(error) {
    if (syncFailureTold) return;
    syncFailureTold = true;
    var why = 'the browser did not keep the game\'s data (' + (error && (error.name || error.message) || error) + ')';
    if (Module.calledRun) {
      Module.ccall('zb_page_storage_failed', null, ['string'], [why]);
    } else {
      console.warn('zumbledoo: ' + why);
    }
  }

  function sync() {
    if (!storageReadable) return;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      state.syncs++;
      if (error) {
        state.syncsRefused++;
        tellStorageFailure(error);
      }
      if (syncAgain) { syncAgain = false; sync(); }
    });
  }
  var syncSoon = (function () {
    var scheduled = false;
    return function () {
      if (scheduled) return;
      scheduled = true;
      // After the write that asked for it has finished: a temporary file and its rename go in one sync.
      setTimeout(function () { scheduled = false; sync(); }, 0);
    };
  })();

  // The browser refuses a write by failing a request or aborting the whole transaction (storage full). The
  // library's sync reports neither (after an abort it never calls back at all), so each sync's transaction is
  // watched here: its first failure is the sync's error, and the transaction is then aborted whole, so the
  // database keeps the old files rather than some of the new ones.
  function watchSyncTransactions() {
    var reconcile = IDBFS.reconcile;
    IDBFS.reconcile = function (src, dst, callback) {
      var db = src.type === 'remote' ? src.db : dst.db;
      var transaction = null;
      var finished = false;
      function finish(error) {
        if (finished) return;
        finished = true;
        if (error && transaction) {
          try { transaction.abort(); } catch (ignored) { /* already over */ }
        }
        callback(error);
      }
      var open = db.transaction;
      db.transaction = function () {
        transaction = open.apply(db, arguments);
        transaction.addEventListener('error', function (event) {
          // While a transaction aborts its own error comes first (the storage full); else the request's.
          finish(transaction.error || (event.target && event.target.error) || new Error('a write was refused'));
        });
        transaction.addEventListener('abort', function () {
          finish(transaction.error || new Error('the writes were refused'));
        });
        return transaction;
      };
      try {
        return reconcile.call(this, src, dst, finish);
      } finally {
        delete db.transaction;
      }
    };
  }

  function inData(path) { return typeof path === 'string' && path.indexOf('/data/') === 0; }

  // Every finished write under /data (a closed file, a rename, a removal) is synced.
  function watchDataWrites() {
    var close = FS.close, rename = FS.rename, unlink = FS.unlink;
    FS.close = function (stream) {
      var path = stream && stream.path;
      var writing = stream && (stream.flags & 3) !== 0;
      var result = close.apply(this, arguments);
      if (writing && inData(path)) syncSoon();
      return result;
    };
    FS.rename = function (from, to) {
      var result = rename.apply(this, arguments);
      if (inData(to)) syncSoon();
      return result;
    };
    FS.unlink = function (path) {
      var result = unlink.apply(this, arguments);
      if (inData(path)) syncSoon();
      return result;
    };
  }

  function mountData() {
    watchSyncTransactions();
    FS.mkdir('/data');
    try {
      FS.mount(IDBFS, {}, '/data');
    } catch (error) {
      state.storage = 'failed';
      tellStorageFailure(error);
      return;
    }
    addRunDependency('zb-data');
    FS.syncfs(true, function (error) {
      if (error) {
        // A store that cannot be read is left as it is: this visit plays without saving.
        state.storage = 'failed';
        tellStorageFailure(error);
      } else {
        state.storage = 'ok';
        state.times.storage = performance.now();
        storageReadable = true;
        watchDataWrites();
      }
      removeRunDependency('zb-data');
    });
  }

  // A package: NAME.json lists [path, start, end] of each file in NAME.data.
  // The page may have asked for a package already, while the program was still loading (index.html).
  function fetchPackage(name) {
    var early = Module.zbEarlyFetches && Module.zbEarlyFetches[name];
    if (early) {
      delete Module.zbEarlyFetches[name];
      return early;
    }
    return Promise.all([fetch(name + '.json'), fetch(name + '.data')]);
  }

  function loadPackage(name, done) {
    fetchPackage(name).then(function (answers) {
      answers.forEach(function (answer) {
        if (!answer.ok) throw new Error(answer.url + ': ' + answer.status);
      });
      return Promise.all([answers[0].json(), answers[1].arrayBuffer()]);
    }).then(function (parts) {
      var files = parts[0].files, data = new Uint8Array(parts[1]);
      if (data.length !== parts[0].size) throw new Error(name + '.data is ' + data.length + ' bytes, not ' + parts[0].size);
      files.forEach(function (file) {
        var path = '/' + file[0];
        var folder = path.substring(0, path.lastIndexOf('/'));
        FS.mkdirTree(folder);
        FS.writeFile(path, data.subarray(file[1], file[2]), { canOwn: true });
      });
      done(null);
    }).catch(function (error) { done(error); });
  }

  function loadCore() {
    addRunDependency('zb-core');
    loadPackage('core', function (error) {
      if (error) {
        text('cannot load the game: ' + error);
        showProblem();
        return;
      }
      state.times.core = performance.now();
      readComingPictures();
      removeRunDependency('zb-core');
    });
  }

  // The packages of pictures still to come, in the order they are fetched (package_page.py writes the list
  // into the core; the game reads it too).
  var picturesOrder = [];
  function readComingPictures() {
    try {
      var list = JSON.parse(FS.readFile('/Resources/ComingPictures.json', { encoding: 'utf8' }));
      picturesOrder = list.packages.map(function (each) { return each.name; });
    } catch (error) {
      text('the list of pictures to come cannot be read: ' + error);
    }
    picturesOrder.forEach(function (name) { state.pictures[name] = 'waiting'; });
  }

  function loadPictures(name, done) {
    if (state.pictures[name] !== 'waiting' && state.pictures[name] !== 'failed') return false;
    state.pictures[name] = 'loading';
    loadPackage(name, function (error) {
      state.pictures[name] = error ? 'failed' : 'ok';
      state.times[name] = performance.now();
      if (error) {
        text('cannot load the pictures of ' + name + ': ' + error);
      } else {
        keepOffline([name + '.json', name + '.data']);
      }
      Module.ccall('zb_page_pictures_loaded', null, ['string', 'number'], [name, error ? 0 : 1]);
      if (done) done();
    });
    return true;
  }

  // One package at a time in the background, the next one still waiting in the list's order.
  var backgroundBusy = false;
  var backgroundStarted = false;
  function loadPicturesInBackground() {
    backgroundStarted = true;
    if (backgroundBusy) return;
    var next = picturesOrder.filter(function (name) { return state.pictures[name] === 'waiting'; })[0];
    if (next === undefined) return;
    backgroundBusy = true;
    loadPictures(next, function () {
      backgroundBusy = false;
      loadPicturesInBackground();
    });
  }
  // Back online, the packages that could not be fetched are fetched again (a picture of one on show waits).
  window.addEventListener('online', function () {
    picturesOrder.forEach(function (name) {
      if (state.pictures[name] === 'failed') state.pictures[name] = 'waiting';
    });
    if (backgroundStarted) loadPicturesInBackground();
  });

  function showProblem() {
    var problem = document.getElementById('problem');
    if (problem) problem.hidden = false;
  }

  // Files fetched before the offline copy took over the page (a first visit) are handed to it to keep.
  function keepOffline(files) {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.ready.then(function (registration) {
      if (registration.active) registration.active.postMessage({ keep: files });
    }).catch(function () {});
  }

  // The screen stays on while the game wants it: the browser lets go of the lock whenever the page is hidden,
  // so it is asked for again each time the page is shown.
  var wakeLock = null;        // the lock while the browser holds it
  var wakeLockWanted = false;
  var wakeLockAsked = false;  // a request on its way
  function askWakeLock() {
    if (!wakeLockWanted || wakeLock || wakeLockAsked || !('wakeLock' in navigator)) return;
    if (document.visibilityState !== 'visible') return;
    wakeLockAsked = true;
    navigator.wakeLock.request('screen').then(function (lock) {
      wakeLockAsked = false;
      if (!wakeLockWanted) {
        lock.release().catch(function () {});
        return;
      }
      wakeLock = lock;
      lock.addEventListener('release', function () { if (wakeLock === lock) wakeLock = null; });
    }, function () { wakeLockAsked = false; });
  }
  document.addEventListener('visibilitychange', askWakeLock);
  var pendingLink = null;

  function download(blob, name) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  }

  // The browser's audio output, SDL's AudioContext (WebAudioDevice suspends it while nothing sounds).
  function audioContext() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && !context.zbWatched) {
      context.zbWatched = true;
      state.sound = context.state;
      context.addEventListener('statechange', function () { state.sound = context.state; });
    }
    return context;
  }

  // The game's music, played by the browser itself (WebAudioDevice hands it over): each piece decoded once
  // into a sound buffer that loops in the browser's own audio graph, one gain per playing piece for its
  // volume (the cross-fade between the two pieces, the melody lowered under a voice). The mixer's audio
  // (SDL's, the page's calls for sound) can then rest while only the melody plays. This audio runs only while
  // a piece plays, the page is shown and the browser has let sound start (the first touch or key).
  var melody = (function () {
    var context = null;    // null: the browser has no Web Audio, and the music plays through the mixer
    var decoded = {};      // file path -> the promise of its sound buffer
    var voices = {};       // voice id -> { path, gain, source }
    var allowed = false;   // the browser lets this audio run (after the first touch)
    var hidden = false;
    var listener = null;   // an analyser for listen(), made when first asked for

    function make() {
      var Context = typeof AudioContext !== 'undefined' ? AudioContext : undefined;
      if (!Context) return;
      // At the pieces' own rate, so decoding keeps every sample and a loop ends where it starts; a browser
      // without a choice of rate gets its own (it resamples the pieces).
      try {
        context = new Context({ sampleRate: ClipRate });
      } catch (error) {
        try { context = new Context(); } catch (alsoError) { return; }
      }
      state.melody = context.state;
      allowed = context.state === 'running';
      context.addEventListener('statechange', function () {
        state.melody = context.state;
        if (context.state === 'running') allowed = true;
        rest();
      });
    }

    function playing() { return Object.keys(voices).length > 0; }

    // Runs while a piece plays on a shown page, else suspended; before the browser lets it run it is left to
    // the browser.
    function rest() {
      if (!context || !allowed) return;
      var wanted = playing() && !hidden;
      if (wanted && context.state !== 'running') context.resume();
      if (!wanted && context.state === 'running') context.suspend();
    }

    function tell() {
      state.melodies = Object.keys(voices).map(function (id) {
        return { path: voices[id].path, volume: voices[id].volume, started: !!voices[id].source };
      });
    }

    function decode(path) {
      if (!decoded[path]) {
        decoded[path] = new Promise(function (resolve, reject) {
          var bytes = FS.readFile(path);
          var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);  // decoding takes it
          context.decodeAudioData(copy, resolve, function (error) {
            reject(error || new Error('cannot decode'));
          });
        });
      }
      return decoded[path];
    }

    // A gain set while the audio runs glides there in a few milliseconds (no click at a step of the fade).
    function setGain(gain, volume) {
      var param = gain.gain;
      if (context.state !== 'running') {
        param.cancelScheduledValues(0);
        param.value = volume;
        return;
      }
      var now = context.currentTime;
      param.cancelScheduledValues(0);
      param.setValueAtTime(param.value, now);
      param.linearRampToValueAtTime(volume, now + 0.02);
    }

    return {
      make: make,
      available: function () { return !!context; },
      // The first touch or key: the browser lets the audio start (asked for in the touch itself, as some
      // browsers want); it rests again at once when nothing plays.
      touched: function () {
        if (!context) return;
        allowed = true;
        if (context.state !== 'running') context.resume();
        rest();
      },
      play: function (id, path, volume) {
        if (!context) return false;
        var gain = context.createGain();
        gain.gain.value = volume;
        gain.connect(context.destination);
        if (listener) gain.connect(listener);
        var voice = { path: path, gain: gain, source: null, volume: volume };
        voices[id] = voice;
        tell();
        rest();
        decode(path).then(function (buffer) {
          if (voices[id] !== voice) return;  // stopped meanwhile
          var source = context.createBufferSource();
          source.buffer = buffer;
          source.loop = true;
          source.connect(gain);
          source.start();
          voice.source = source;
          tell();
        }, function (error) {
          text('the browser cannot play ' + path + ' (' + (error && (error.name || error.message) || error) +
               '): it plays through the mixer');
          if (voices[id] !== voice) return;
          delete voices[id];
          gain.disconnect();
          tell();
          rest();
          Module.ccall('zb_page_melody_failed', null, ['number'], [id]);
        });
        return true;
      },
      stop: function (id) {
        var voice = voices[id];
        if (!voice) return;
        delete voices[id];
        if (voice.source) {
          voice.source.stop();
          voice.source.disconnect();
        }
        voice.gain.disconnect();
        tell();
        rest();
      },
      volume: function (id, volume) {
        var voice = voices[id];
        if (!voice) return;
        voice.volume = volume;
        setGain(voice.gain, volume);
        tell();
      },
      pause: function (paused) {
        hidden = paused;
        rest();
      },
      // The loudest sample of what the melody sends to the speaker just now (0 to 1), for a test to hear it.
      listen: function () {
        if (!context) return 0;
        if (!listener) {
          listener = context.createAnalyser();
          listener.fftSize = 2048;
          Object.keys(voices).forEach(function (id) { voices[id].gain.connect(listener); });
        }
        var samples = new Float32Array(listener.fftSize);
        listener.getFloatTimeDomainData(samples);
        var loudest = 0;
        for (var i = 0; i < samples.length; ++i) loudest = Math.max(loudest, Math.abs(samples[i]));
        return loudest;
      },
    };
  })();

  // The canvas where the browser's WebGL draws with the processor (no graphics chip: SwiftShader, llvmpipe):
  // there the game draws each frame itself, with SDL's software renderer, into a picture in its own memory, and
  // the page hands the browser only the rectangles that changed: each one copied into a WebGL texture the
  // canvas's size, and that texture shown in it, sampled nearest. Drawing five turned, see-through title cards
  // through the browser's WebGL cost the processor several times what the game's own drawing of them does.
  // (A 2D canvas shown the rectangles by putImageData would cost more still: the browser copies it whole to
  // show each frame.) A browser with a graphics chip draws the game with WebGL itself, as before.
  var screen = (function () {
    var gl = null, texture = null, corners = null, width = 0, height = 0;

    function shader(type, source) {
      var made = gl.createShader(type);
      gl.shaderSource(made, source);
      gl.compileShader(made);
      return made;
    }

    // The WebGL 2 context (its row length lets a rectangle be copied straight out of the game's picture) with
    // one program that shows rectangles of the texture where they are on the canvas; false where the browser
    // gives none, or where the page's address asks for the browser's WebGL drawing (?draw=webgl: the way a
    // browser with a graphics chip draws, for a test on a machine without one).
    function open() {
      if (/[?&]draw=webgl(&|$)/.test(location.search)) return false;
      gl = Module.canvas.getContext('webgl2', { alpha: false, depth: false, stencil: false, antialias: false,
                                                preserveDrawingBuffer: true });
      if (!gl) return false;  // (the canvas's getContext below notes whether it keeps its picture)
      var program = gl.createProgram();
      gl.attachShader(program, shader(gl.VERTEX_SHADER,
        '#version 300 es\nin vec2 corner; out vec2 at;\n' +
        'void main() { at = corner; gl_Position = vec4(corner.x * 2.0 - 1.0, 1.0 - corner.y * 2.0, 0.0, 1.0); }'));
      gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
        '#version 300 es\nprecision mediump float; uniform sampler2D picture; in vec2 at; out vec4 colour;\n' +
        'void main() { colour = vec4(texture(picture, at).rgb, 1.0); }'));
      gl.linkProgram(program);
      if (!gl.getProgramParameter(program, gl.LINK_STATUS)) return false;
      gl.useProgram(program);
      corners = gl.createBuffer();
      gl.bindBuffer(gl.ARRAY_BUFFER, corners);
      var at = gl.getAttribLocation(program, 'corner');
      gl.enableVertexAttribArray(at);
      gl.vertexAttribPointer(at, 2, gl.FLOAT, false, 0, 0);
      texture = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, texture);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      gl.disable(gl.BLEND);
      state.drawing = 'software';
      return true;
    }

    // The game's picture (`w` x `h` pixels of R, G, B and a byte unused, rows `pitch` bytes apart, at `pixels`
    // in its memory) has changed in `count` rectangles (x, y, width, height each, at `rects`): each is copied
    // into the texture, and all of them are shown in one draw (the browser's processor pays for each draw
    // about as much as for the frame's whole showing).
    function present(pixels, pitch, w, h, rects, count) {
      if (!gl || gl.isContextLost()) return;
      var all = w !== width || h !== height;
      if (all) {
        width = w;
        height = h;
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
      }
      var canvasWidth = gl.drawingBufferWidth, canvasHeight = gl.drawingBufferHeight;
      // On a canvas of more pixels than the picture (a screen denser than its CSS pixels) the picture is
      // filtered up to it, and a rectangle shown with a pixel more round it.
      var filter = canvasWidth === w && canvasHeight === h ? gl.NEAREST : gl.LINEAR;
      var spare = filter === gl.NEAREST ? 0 : 1;
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, filter);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, filter);
      gl.viewport(0, 0, canvasWidth, canvasHeight);
      gl.pixelStorei(gl.UNPACK_ROW_LENGTH, pitch / 4);
      var list = all ? [0, 0, w, h] : HEAP32.subarray(rects >> 2, (rects >> 2) + 4 * count);
      var shown = new Float32Array(12 * (list.length / 4)), n = 0;
      for (var i = 0; i + 3 < list.length; i += 4) {
        var x0 = Math.max(0, list[i]), y0 = Math.max(0, list[i + 1]);
        var x1 = Math.min(w, list[i] + list[i + 2]), y1 = Math.min(h, list[i + 1] + list[i + 3]);
        if (x1 <= x0 || y1 <= y0) continue;
        gl.texSubImage2D(gl.TEXTURE_2D, 0, x0, y0, x1 - x0, y1 - y0, gl.RGBA, gl.UNSIGNED_BYTE, HEAPU8,
                         pixels + y0 * pitch + x0 * 4);
        // Two triangles over the rectangle, in parts of the canvas (the texture's coordinates too).
        var u0 = Math.max(0, x0 - spare) / w, u1 = Math.min(w, x1 + spare) / w;
        var v0 = Math.max(0, y0 - spare) / h, v1 = Math.min(h, y1 + spare) / h;
        shown.set([u0, v0, u1, v0, u0, v1, u1, v0, u1, v1, u0, v1], n);
        n += 12;
      }
      gl.pixelStorei(gl.UNPACK_ROW_LENGTH, 0);
      if (!state.canvasKeepsPicture && n > 0) {
        // A canvas that keeps nothing between frames is shown all of the texture each time.
        shown = new Float32Array([0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0, 1]);
        n = 12;
      }
      gl.bufferData(gl.ARRAY_BUFFER, shown.subarray(0, n), gl.STREAM_DRAW);
      if (n > 0) gl.drawArrays(gl.TRIANGLES, 0, n / 2);
    }

    return { open: open, present: present };
  })();

  // The browser's reduced-motion wish: one query kept, whose answer the browser keeps up to date (asking anew
  // at every use, many times a frame, cost the page more than the frame's own work).
  var reducedMotion = null;

  return {
    state: state,
    prefersReducedMotion: function () {
      if (reducedMotion === null) {
        reducedMotion = typeof matchMedia === 'function' ? matchMedia('(prefers-reduced-motion: reduce)') : false;
      }
      return !!reducedMotion && reducedMotion.matches;
    },
    soundRunning: function () {
      var context = audioContext();
      return !!context && context.state === 'running';
    },
    // Suspends audio the browser lets run; false when it holds it itself (before the first touch).
    suspendSound: function () {
      var context = audioContext();
      if (!context || context.state !== 'running') return false;
      state.soundRests++;
      context.suspend();
      return true;
    },
    resumeSound: function () {
      var context = audioContext();
      if (context) context.resume();
    },
    melody: melody,
    screen: screen,
    text: text,
    mountData: mountData,
    loadCore: loadCore,
    storageFailed: function () { return state.storage === 'failed'; },
    ready: function () { state.ready = true; state.times.scene = performance.now(); },
    setLoop: function (loop) {
      if (loop !== 'frames' && state.loop === 'frames') state.sleeps++;
      state.loop = loop;
    },
    setScreen: function (screen) { state.screen = screen; state.screens.push(screen); },
    firstPicture: function () {
      state.firstPictureMs = performance.now();
      var loading = document.getElementById('loading');
      if (loading) loading.hidden = true;
      // The rest of the pictures come once the first screen is on show, so they do not hold it up.
      setTimeout(loadPicturesInBackground, 0);
    },
    // The game shows a picture of this package, which is not in yet: it is fetched now, ahead of the others.
    wantPictures: function (name) {
      state.picturesWanted.push(name);
      loadPictures(name, null);
    },
    loadVoices: function (code) {
      // The next visit starts fetching these voices at once (index.html).
      try { localStorage.setItem('zumbledoo.voices', code); } catch (error) { /* no local storage: no early fetch */ }
      if (state.voices[code] === 'loading' || state.voices[code] === 'ok') return;
      state.voices[code] = 'loading';
      loadPackage('voices-' + code, function (error) {
        state.voices[code] = error ? 'failed' : 'ok';
        if (!error) keepOffline(['voices-' + code + '.json', 'voices-' + code + '.data']);
        state.times['voices-' + code] = performance.now();
        if (error) text('cannot load the ' + code + ' voices: ' + error);
        Module.ccall('zb_page_voices_loaded', null, ['string', 'number'], [code, error ? 0 : 1]);
      });
    },
    // A link the game opens after its parental gate: a new tab; where the browser blocks that outside a
    // touch of its own, a button on the page opens it.
    openLink: function (url) {
      var opened = window.open(url, '_blank');
      if (opened) {
        opened.opener = null;
        return;
      }
      var panel = document.getElementById('link');
      var anchor = document.getElementById('link-open');
      if (!panel || !anchor) return;
      pendingLink = url;
      anchor.href = pendingLink;
      panel.hidden = false;
    },
    // The picture to pass on: the device's share sheet with the picture where the browser has one, else a
    // download of the picture.
    share: function (path, title, body) {
      var bytes;
      try {
        bytes = FS.readFile(path);
      } catch (error) {
        text('share: cannot read ' + path);
        return;
      }
      var name = path.substring(path.lastIndexOf('/') + 1) || 'zumbledoo.png';
      var blob = new Blob([bytes], { type: 'image/png' });
      var file = typeof File === 'function' ? new File([blob], name, { type: 'image/png' }) : null;
      if (file && navigator.canShare && navigator.canShare({ files: [file] })) {
        navigator.share({ files: [file], title: title, text: body }).catch(function (error) {
          if (!error || error.name !== 'AbortError') download(blob, name);
        });
      } else {
        download(blob, name);
      }
    },
    keepAwake: function (on) {
      wakeLockWanted = on;
      if (on) {
        askWakeLock();
      } else if (wakeLock) {
        var lock = wakeLock;
        wakeLock = null;
        lock.release().catch(function () {});
      }
    },
  };
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(Module.zbPage.mountData, Module.zbPage.loadCore);
Module.print = function (line) { console.log(line); Module.zbPage.text(line); };
Module.printErr = function (line) { console.warn(line); Module.zbPage.text(line); };
Module.canvas = document.getElementById('canvas');
// The browser's audio runs at the rate every clip and the music are made in (the mixer's, SdlAudioDevice), so
// the page's sound callbacks come half as often and nothing is resampled in the page: the browser itself
// brings the sound to the speaker's rate. SDL uses an AudioContext it finds here; the browser lets it start at
// the first touch or key (its autoplay rule), as SDL would have arranged for one of its own.
// The music has an AudioContext of its own (Module.zbPage.melody), started at the same first touch or key.
(function () {
  var Context = typeof AudioContext !== 'undefined' ? AudioContext : undefined;
  if (!Context) return;
  var melody = Module.zbPage.melody;
  melody.make();
  var context = null;
  try {
    context = new Context({ sampleRate: ClipRate });
    Module.SDL2 = Module.SDL2 || {};
    Module.SDL2.audioContext = context;
    Module.zbPage.soundRunning();  // state.sound follows it from now on
  } catch (error) {
    // a browser without a choice of rate: SDL makes its own at the speaker's rate
  }
  var events = ['touchstart', 'touchend', 'mousedown', 'keydown'];
  function start() {
    events.forEach(function (type) { document.removeEventListener(type, start, true); });
    if (context && context.state === 'suspended') context.resume();
    melody.touched();
  }
  events.forEach(function (type) { document.addEventListener(type, start, true); });
})();
// Whether the browser's WebGL draws with the processor, asked of a canvas of its own before the game makes its
// renderer (the game's canvas, once it has a WebGL context, could no longer be drawn any other way).
(function () {
  try {
    var probe = document.createElement('canvas').getContext('webgl');
    if (!probe) return;
    var about = probe.getExtension('WEBGL_debug_renderer_info');
    var drawer = String(probe.getParameter(about ? about.UNMASKED_RENDERER_WEBGL : probe.RENDERER));
    Module.zbPage.state.canvasDrawnByCpu = /SwiftShader|llvmpipe|softpipe|Software/i.test(drawer);
    var lose = probe.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
  } catch (error) { /* no WebGL: SDL finds that out itself */ }
})();
// The canvas keeps its picture from one frame to the next, so a frame draws only what changed over it (a
// card bobbing on the title is a few small rectangles, not the whole screen again): the browser is asked to
// keep the drawing buffer whatever SDL (or Module.zbPage.screen) asks of the context, and the game is told
// whether it did.
(function (canvas) {
  var getContext = canvas.getContext;
  canvas.getContext = function (type, attributes) {
    var gl = /webgl/.test(String(type));
    if (gl) attributes = Object.assign({}, attributes, { preserveDrawingBuffer: true });
    var context = getContext.call(this, type, attributes);
    if (gl && context && typeof context.getContextAttributes === 'function') {
      var given = context.getContextAttributes();
      Module.zbPage.state.canvasKeepsPicture = !!(given && given.preserveDrawingBuffer);
    }
    return context;
  };
})(Module.canvas);
