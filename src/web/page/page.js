// The page around the program: the canvas, the keyboard and the on-screen keys, the speaker,
// the drives kept in the browser's IndexedDB, and the file buttons. The program reaches this
// through Module.cgadrawPage (see page_bridge.cpp).
'use strict';

(function () {
  // The program's own files, copied next to the page by the build.
  var HOME_FILES = [@HOME_FILES@];
  var DRIVES = '/drives';
  var FILE_TYPES = /\.(PIC|BSC|PNG)$/;
  var UPLOAD_LIMIT = 16 << 20;

  var canvas = document.getElementById('screen');
  var statusLine = document.getElementById('status');
  var frame = document.createElement('canvas');  // the 640x400 picture
  frame.width = 640;
  frame.height = 400;
  var prescaled = document.createElement('canvas');

  // ---- the address: #keys=SCRIPT&dump=hex
  var params = {};
  location.hash.replace(/^#/, '').split('&').forEach(function (part) {
    var at = part.indexOf('=');
    if (at > 0) params[part.slice(0, at)] = part.slice(at + 1);
  });
  var script = '';
  if (params.keys !== undefined) {
    try {
      script = decodeURIComponent(params.keys);
    } catch (e) {
      showStatus('the key script of the address is not percent-encoded text');
    }
  }
  var scripted = params.keys !== undefined || params.dump === 'hex';

  function showStatus(text) { statusLine.textContent = text; }

  // ---- events for the program, and its sleep until the next one
  var events = [];
  var wakeUp = null;
  function pushEvent(kind, code, key, modifiers) {
    events.push({kind: kind, code: code, key: key, modifiers: modifiers});
    if (wakeUp) wakeUp();
  }
  function wait(ms) {
    if (events.length) return Promise.resolve();
    return new Promise(function (resolve) {
      var timer = ms >= 0 ? setTimeout(done, ms) : null;
      function done() {
        if (timer !== null) clearTimeout(timer);
        wakeUp = null;
        resolve();
      }
      wakeUp = done;
    });
  }

  // ---- keyboard: the physical key (KeyboardEvent.code) and the character the layout typed
  // (KeyboardEvent.key), decoded by the program's key mapping
  var KIND_DOWN = 1, KIND_UP = 2, KIND_REDRAW = 3;
  var latched = {shift: false, ctrl: false, alt: false};  // the on-screen modifier keys
  function modifiersOf(e, isRepeat) {
    var m = 0;
    if (e.shiftKey || latched.shift) m |= 1;
    if (e.ctrlKey || latched.ctrl) m |= 2;
    if (e.altKey || latched.alt) m |= 4;
    if (e.metaKey) m |= 8;
    if (e.getModifierState && e.getModifierState('AltGraph')) m |= 16;
    if (isRepeat) m |= 32;
    return m;
  }
  function isModifierCode(code) { return /^(Shift|Control|Alt|Meta|OS)/.test(code); }
  function releaseLatches() {
    latched.shift = latched.ctrl = latched.alt = false;
    document.querySelectorAll('#key-bar [data-latch]').forEach(function (b) {
      b.classList.remove('latched');
    });
  }
  function typingIntoControl(e) {
    var t = e.target;
    return t && (t.tagName === 'SELECT' || t.tagName === 'INPUT');
  }
  var unsavedKeys = false;
  window.addEventListener('keydown', function (e) {
    if (typingIntoControl(e)) return;
    startAudio();
    // Every key is the program's: F1 help, F3 find, F5 reload, Ctrl-F5, Alt with letters for
    // the browser's menus and the rest do nothing else while the screen has the keyboard.
    e.preventDefault();
    pushEvent(KIND_DOWN, e.code, e.key, modifiersOf(e, e.repeat));
    if (!isModifierCode(e.code)) {
      releaseLatches();
      unsavedKeys = true;
    }
  });
  window.addEventListener('keyup', function (e) {
    if (typingIntoControl(e)) return;
    e.preventDefault();  // a lone Alt would otherwise open the browser's menu bar
    pushEvent(KIND_UP, e.code, '', 0);
  });
  // The tab or window is going away while keys were typed after the last save.
  window.addEventListener('beforeunload', function (e) {
    if (!unsavedKeys || scripted) return;
    e.preventDefault();
    e.returnValue = '';
  });

  // The on-screen keys: Shift, Ctrl and Alt hold for the next key, from the bar or keyboard.
  document.querySelectorAll('#key-bar button').forEach(function (button) {
    button.addEventListener('pointerdown', function (e) { e.preventDefault(); });
    button.addEventListener('click', function (e) {
      e.preventDefault();
      startAudio();
      var latch = button.dataset.latch;
      if (latch) {
        latched[latch] = !latched[latch];
        button.classList.toggle('latched', latched[latch]);
        return;
      }
      pushEvent(KIND_DOWN, button.dataset.code, '', modifiersOf({}, false));
      pushEvent(KIND_UP, button.dataset.code, '', 0);
      releaseLatches();
      unsavedKeys = true;
      canvas.focus();
    });
  });

  // ---- the screen
  function fitCanvas() {
    var ratio = window.devicePixelRatio || 1;
    var width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    var height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      pushEvent(KIND_REDRAW, '', '', 0);
    }
  }
  window.addEventListener('resize', fitCanvas);
  document.addEventListener('fullscreenchange', fitCanvas);

  // Nearest-neighbour to an integer multiple, then smoothed into the canvas: crisp pixels
  // without uneven rows at any size.
  // Sharp (Shift-F11): the largest whole multiple, nearest neighbour only.
  function present(rgba, place) {
    var pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
    frame.getContext('2d').putImageData(new ImageData(pixels, 640, 400), 0, 0);
    var c = canvas.getContext('2d');
    c.fillStyle = '#000';
    c.fillRect(0, 0, canvas.width, canvas.height);
    if (place.sharp) {
      c.imageSmoothingEnabled = false;
      c.drawImage(frame, place.x, place.y, place.width, place.height);
    } else {
      if (prescaled.width !== 640 * place.prescaleX || prescaled.height !== 400 * place.prescaleY) {
        prescaled.width = 640 * place.prescaleX;
        prescaled.height = 400 * place.prescaleY;
      }
      var p = prescaled.getContext('2d');
      p.imageSmoothingEnabled = false;
      p.drawImage(frame, 0, 0, prescaled.width, prescaled.height);
      c.imageSmoothingEnabled = true;
      c.imageSmoothingQuality = 'high';
      c.drawImage(prescaled, place.x, place.y, place.width, place.height);
    }
    if (firstPictureMs === null) firstPictureMs = performance.now();
  }
  var firstPictureMs = null;

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
      return;
    }
    var root = document.documentElement;
    if (!root.requestFullscreen) return;
    root.requestFullscreen().then(function () {
      // With the whole screen, the browser hands over chords it keeps otherwise (Ctrl-W, Esc).
      if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock();
    }, function () {});
  }

  // ---- the speaker: a square wave, started by the first key (browsers need a gesture)
  var audio = null, oscillator = null, gain = null, suspendTimer = null;
  function startAudio() {
    if (audio || scripted) return;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    audio = new Context();
    gain = audio.createGain();
    gain.gain.value = 0;
    gain.connect(audio.destination);
  }
  function tone(frequency, seconds) {
    if (!audio) return;
    var now = audio.currentTime;
    if (oscillator) {
      oscillator.stop(now);
      oscillator = null;
    }
    gain.gain.cancelScheduledValues(now);
    gain.gain.setValueAtTime(0, now);
    if (seconds <= 0 || !(frequency >= 20 && frequency <= 20000)) return;
    if (audio.state === 'suspended') audio.resume();
    oscillator = audio.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = frequency;
    oscillator.connect(gain);
    // Short ramps at both ends so nothing clicks.
    var ramp = Math.min(0.004, seconds / 4);
    gain.gain.linearRampToValueAtTime(0.08, now + ramp);
    gain.gain.setValueAtTime(0.08, now + seconds - ramp);
    gain.gain.linearRampToValueAtTime(0, now + seconds);
    oscillator.start(now);
    oscillator.stop(now + seconds);
    // Silence costs nothing: the audio device sleeps once tones have stopped for a while.
    clearTimeout(suspendTimer);
    suspendTimer = setTimeout(function () { audio.suspend(); }, seconds * 1000 + 2000);
  }

  // ---- drives in IndexedDB
  var storing = false, storeAgain = false, afterStore = [];
  function fixModes(path) {
    // Files and folders must be readable whatever mode they were stored with.
    FS.readdir(path).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var full = path + '/' + name;
      var st = FS.stat(full);
      if (FS.isDir(st.mode)) {
        if ((st.mode & 0o700) !== 0o700) FS.chmod(full, 0o755);
        fixModes(full);
      } else if ((st.mode & 0o600) !== 0o600) {
        FS.chmod(full, 0o644);
      }
    });
  }
  function storeDrives() {
    if (storing) {
      storeAgain = true;
      return;
    }
    storing = true;
    FS.syncfs(false, function (err) {
      storing = false;
      if (err) showStatus('the drives could not be stored in the browser: ' + err);
      if (storeAgain) {
        storeAgain = false;
        storeDrives();
        return;
      }
      unsavedKeys = false;
      listFiles();
      var waiting = afterStore;
      afterStore = [];
      waiting.forEach(function (f) { f(); });
    });
  }
  function whenStored(f) {
    if (storing) afterStore.push(f);
    else f();
  }

  function driveFiles() {
    var found = [];
    ['A', 'B'].forEach(function (letter) {
      var folder = DRIVES + '/' + letter;
      try {
        FS.readdir(folder).forEach(function (name) {
          if (FILE_TYPES.test(name.toUpperCase()) && FS.isFile(FS.stat(folder + '/' + name).mode))
            found.push({label: letter + ':' + name, path: folder + '/' + name, name: name});
        });
      } catch (e) {}
    });
    return found;
  }
  function listFiles() {
    var list = document.getElementById('file-list');
    var chosen = list.value;
    list.textContent = '';
    driveFiles().forEach(function (f) {
      var option = document.createElement('option');
      option.value = f.path;
      option.textContent = f.label;
      list.appendChild(option);
    });
    if (chosen) list.value = chosen;
    document.getElementById('download').disabled = list.options.length === 0;
  }

  document.getElementById('download').addEventListener('click', function () {
    var path = document.getElementById('file-list').value;
    if (!path) return;
    var bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      showStatus('the file is no longer there');
      listFiles();
      return;
    }
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = path.slice(path.lastIndexOf('/') + 1);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
    canvas.focus();
  });

  // An uploaded file's name as an 8.3 name the program can open: upper case, letters, digits,
  // - and _ only, eight at most; nothing that could reach outside the drive's folder.
  function uploadName(original) {
    var upper = original.toUpperCase();
    var match = FILE_TYPES.exec(upper);
    if (!match) return null;
    var stem = upper.slice(0, match.index).replace(/[^A-Z0-9_-]/g, '').slice(0, 8);
    return stem ? stem + '.' + match[1] : null;
  }
  var uploadInput = document.getElementById('upload-input');
  document.getElementById('upload').addEventListener('click', function () { uploadInput.click(); });
  uploadInput.addEventListener('change', function () {
    var letter = document.getElementById('upload-drive').value.charAt(0);
    var notes = [];
    var pending = Array.prototype.slice.call(uploadInput.files);
    uploadInput.value = '';
    (function next() {
      if (!pending.length) {
        storeDrives();
        showStatus(notes.join('; '));
        canvas.focus();
        return;
      }
      var file = pending.shift();
      var name = uploadName(file.name);
      if (!name) {
        notes.push(file.name + ' was not uploaded: only .PIC, .BSC and .PNG files');
        return next();
      }
      if (file.size > UPLOAD_LIMIT) {
        notes.push(file.name + ' was not uploaded: larger than 16 MB');
        return next();
      }
      var path = DRIVES + '/' + letter + '/' + name;
      if (FS.analyzePath(path).exists && !confirm('Replace ' + letter + ':' + name + '?')) {
        notes.push(name + ' kept as it was');
        return next();
      }
      file.arrayBuffer().then(function (buffer) {
        FS.writeFile(path, new Uint8Array(buffer));
        FS.chmod(path, 0o644);
        notes.push(file.name + ' is ' + letter + ':' + name);
        next();
      }, function () {
        notes.push(file.name + ' could not be read');
        next();
      });
    })();
  });

  // The hardcopy key: the screen as seen, as a PNG file on A:.
  function hardcopy(path, rgba, width, height) {
    var picture = document.createElement('canvas');
    picture.width = width;
    picture.height = height;
    var pixels = new Uint8ClampedArray(rgba.buffer);
    picture.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
    picture.toBlob(function (blob) {
      if (!blob) return showStatus('the hardcopy could not be made');
      blob.arrayBuffer().then(function (buffer) {
        FS.writeFile(path, new Uint8Array(buffer));
        FS.chmod(path, 0o644);
        storeDrives();
      });
    }, 'image/png');
  }

  function dump(memory) {
    var hex = '';
    for (var i = 0; i < memory.length; ++i) hex += (memory[i] < 16 ? '0' : '') + memory[i].toString(16);
    // Written once anything saved is in the browser's store, so a reload finds it.
    whenStored(function () { document.getElementById('dump').textContent = hex; });
  }

  // ---- start-up: the drives from the store and the program's files, before main runs
  var offline = window.cgadrawOfflineFiles;
  function fromBase64(text) {
    var bytes = atob(text), out = new Uint8Array(bytes.length);
    for (var i = 0; i < bytes.length; ++i) out[i] = bytes.charCodeAt(i);
    return out;
  }
  function programFile(name) {
    if (offline && offline[name]) return Promise.resolve(fromBase64(offline[name]).buffer);
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error(response.status);
      return response.arrayBuffer();
    });
  }
  function prepareFiles() {
    addRunDependency('cgadraw-files');
    FS.mkdir(DRIVES);
    FS.mount(IDBFS, {}, DRIVES);
    FS.mkdir('/program');
    FS.syncfs(true, function (err) {
      if (err) showStatus('the browser keeps no drives here: files last for this visit only');
      ['A', 'B'].forEach(function (letter) {
        if (!FS.analyzePath(DRIVES + '/' + letter).exists) FS.mkdir(DRIVES + '/' + letter, 0o755);
      });
      fixModes(DRIVES);
      Promise.all(HOME_FILES.map(function (name) {
        return programFile(name).then(function (buffer) {
          FS.writeFile('/program/' + name, new Uint8Array(buffer));
          FS.chmod('/program/' + name, 0o444);
        }, function () {
          showStatus('the program file ' + name + ' could not be loaded');
        });
      })).then(function () {
        listFiles();
        removeRunDependency('cgadraw-files');
      });
    });
  }

  window.Module = {
    preRun: [prepareFiles],
    wasmBinary: offline ? fromBase64(offline['cgadraw.wasm']) : undefined,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    cgadrawPage: {
      nextEvent: function () { return events.shift(); },
      wait: wait,
      canvasSize: function () { return [canvas.width, canvas.height]; },
      present: present,
      tone: tone,
      status: showStatus,
      toggleFullscreen: toggleFullscreen,
      hardcopy: hardcopy,
      dump: dump,
      storeDrives: storeDrives,
      keyScript: function () { return script; },
      wantsDump: function () { return params.dump === 'hex'; },
      programEnded: function (message) {
        showStatus(message);
        document.body.dataset.ended = 'yes';
      },
      firstPictureMs: function () { return firstPictureMs; },
      // The 640x400 picture last shown, as base64 RGBA bytes ('' before the first).
      shownFrame: function () {
        if (firstPictureMs === null) return '';
        var bytes = frame.getContext('2d').getImageData(0, 0, 640, 400).data;
        var text = '';
        for (var i = 0; i < bytes.length; i += 0x8000)
          text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return btoa(text);
      },
    },
  };

  fitCanvas();
  canvas.focus();
})();
