// The page around the program: the canvas and its pointer, the keyboard, the on-screen keys and
// the device's own keyboard, the layout, the speaker, the drives kept in the browser's
// IndexedDB, the file buttons, shared links and the service worker. The program reaches this
// through Module.cgadrawPage (see page_bridge.cpp).
'use strict';

(function () {
  // The program's own files, copied next to the page by the build.
  var HOME_FILES = [@HOME_FILES@];
  var DRIVES = '/drives';
  var FILE_TYPES = /\.(PIC|BSC|PNG)$/;
  var UPLOAD_LIMIT = 16 << 20;
  var SHARE_LIMIT = 16 << 20;  // the most a shared link may inflate to

  var canvas = document.getElementById('screen');
  var screenBox = document.getElementById('screen-box');
  var controls = document.getElementById('controls');
  var statusLine = document.getElementById('status');
  var softKeys = document.getElementById('soft-keys');
  var frame = document.createElement('canvas');  // the 640x400 picture
  frame.width = 640;
  frame.height = 400;
  var prescaled = document.createElement('canvas');

  // ---- the address: #keys=SCRIPT&dump=hex&pic=DATA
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
  var KIND_DOWN = 1, KIND_UP = 2, KIND_REDRAW = 3, KIND_POINTER = 4, KIND_BLUR = 5,
      KIND_SHARE = 6, KIND_PICTURE = 7;
  var events = [];
  var wakeUp = null;
  function pushEvent(kind, code, key, modifiers) {
    events.push({kind: kind, code: code || '', key: key || '', modifiers: modifiers || 0});
    if (wakeUp) wakeUp();
  }
  function pushPointer(x, y) {
    events.push({kind: KIND_POINTER, x: x, y: y});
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
  // A key of the program's, typed or pressed on the bar: down and up.
  function pressKey(code, key, modifiers) {
    startAudio();
    pushEvent(KIND_DOWN, code, key, modifiers);
    pushEvent(KIND_UP, code, '', 0);
    releaseLatches();
  }
  function typingIntoControl(e) {
    var t = e.target;
    return t && (t.tagName === 'SELECT' || t.tagName === 'INPUT');
  }
  window.addEventListener('keydown', function (e) {
    if (typingIntoControl(e)) return;
    startAudio();
    // Every key is the program's: F1 help, F3 find, F5 reload, Ctrl-F5, Alt with letters for
    // the browser's menus and the rest do nothing else while the screen has the keyboard.
    e.preventDefault();
    pushEvent(KIND_DOWN, e.code, e.key, modifiersOf(e, e.repeat));
    if (!isModifierCode(e.code)) releaseLatches();
  });
  window.addEventListener('keyup', function (e) {
    if (typingIntoControl(e)) return;
    e.preventDefault();  // a lone Alt would otherwise open the browser's menu bar
    pushEvent(KIND_UP, e.code, '', 0);
  });
  // Keys let go while the page had no focus never send their release: none stays held.
  window.addEventListener('blur', function () {
    pushEvent(KIND_BLUR);
    releaseLatches();
  });

  // The device's keyboard: a real text field, whose characters reach the program as typed
  // ones (the same character mapping); Enter, Backspace and the keys without a character are
  // those keys. The field itself stays empty.
  softKeys.addEventListener('keydown', function (e) {
    if (e.key === 'Unidentified' || e.key === 'Process' || e.isComposing) return;
    var plain = e.key.length === 1 && !e.ctrlKey && !e.altKey && !e.metaKey;
    if (plain) return;  // its input event brings it
    e.preventDefault();
    if (isModifierCode(e.code)) return;
    pressKey(e.code || (e.key === 'Enter' ? 'Enter' : e.key === 'Backspace' ? 'Backspace' : ''),
             e.key, modifiersOf(e, e.repeat));
  });
  function typeCharacters(text) {
    Array.from(text).forEach(function (c) {
      if (c === '\n') pressKey('Enter', 'Enter', 0);
      else pressKey('', c, modifiersOf({}, false));
    });
  }
  softKeys.addEventListener('input', function (e) {
    if (e.isComposing) return;
    if (e.inputType === 'deleteContentBackward') pressKey('Backspace', 'Backspace', 0);
    else if (e.inputType === 'insertLineBreak') pressKey('Enter', 'Enter', 0);
    else if (e.data) typeCharacters(e.data);
    softKeys.value = '';
  });
  softKeys.addEventListener('compositionend', function (e) {
    if (e.data) typeCharacters(e.data);
    softKeys.value = '';
  });
  var keyboardButton = document.getElementById('keyboard');
  function showSoftKeys(open) {
    softKeys.hidden = !open;
    keyboardButton.setAttribute('aria-pressed', String(open));
    layout();
    if (open) {
      softKeys.focus();
      softKeys.scrollIntoView({block: 'nearest'});
    } else {
      canvas.focus();
    }
  }
  keyboardButton.addEventListener('click', function () { showSoftKeys(softKeys.hidden); });

  // The on-screen keys: Shift, Ctrl and Alt hold for the next key, from the bar or keyboard;
  // x10 makes the cursor keys the digits, which move ten pixels.
  var tenSteps = false;
  var stepButton = document.querySelector('#key-bar [data-step]');
  stepButton.addEventListener('click', function () {
    tenSteps = !tenSteps;
    stepButton.setAttribute('aria-pressed', String(tenSteps));
  });
  document.querySelectorAll('#key-bar button').forEach(function (button) {
    // The bar never takes the focus: the screen, or the device's keyboard, keeps it.
    button.addEventListener('pointerdown', function (e) { e.preventDefault(); });
    if (button.dataset.step !== undefined || button === keyboardButton) return;
    button.addEventListener('click', function (e) {
      e.preventDefault();
      startAudio();
      var latch = button.dataset.latch;
      if (latch) {
        latched[latch] = !latched[latch];
        button.classList.toggle('latched', latched[latch]);
        return;
      }
      var digit = tenSteps && button.dataset.digit;
      if (digit) pressKey('Digit' + digit, digit, modifiersOf({}, false));
      else pressKey(button.dataset.code, '', modifiersOf({}, false));
      if (softKeys.hidden) canvas.focus();
    });
  });

  // ---- the pointer: a tap, click or drag on the screen, in the canvas's device pixels
  var pointerId = null;
  function pointerAt(e) {
    var r = canvas.getBoundingClientRect();
    if (r.width <= 0 || r.height <= 0) return;
    pushPointer((e.clientX - r.left) * canvas.width / r.width,
                (e.clientY - r.top) * canvas.height / r.height);
  }
  canvas.addEventListener('pointerdown', function (e) {
    if (e.button !== 0) return;
    e.preventDefault();
    startAudio();
    pointerId = e.pointerId;
    if (canvas.setPointerCapture) canvas.setPointerCapture(e.pointerId);
    if (softKeys.hidden) canvas.focus();
    pointerAt(e);
  });
  canvas.addEventListener('pointermove', function (e) {
    if (e.pointerId === pointerId) pointerAt(e);
  });
  ['pointerup', 'pointercancel'].forEach(function (name) {
    canvas.addEventListener(name, function (e) {
      if (e.pointerId === pointerId) pointerId = null;
    });
  });
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  // ---- the layout: the whole 4:3 screen always in view, the bars below it or beside it
  var SIDE_LEAST = 156;  // the narrowest column of bars beside the screen: three buttons
  function isTouch() {
    return navigator.maxTouchPoints > 0 ||
           (window.matchMedia && matchMedia('(pointer: coarse)').matches);
  }
  function layout() {
    document.body.classList.toggle('touch', isTouch());
    var vw = document.documentElement.clientWidth, vh = window.innerHeight;
    var whole = Math.min(vw, vh * 4 / 3), width;
    if (document.fullscreenElement) {
      document.body.classList.remove('beside');
      width = whole;
    } else {
      // Below: the bars' height at the full width; beside: the screen's height is the window's.
      document.body.classList.remove('beside');
      var below = Math.min(vw, (vh - controls.offsetHeight - 4) * 4 / 3);
      var beside = Math.min(vw - SIDE_LEAST, vh * 4 / 3);
      if (vh > vw) {
        width = whole;  // upright: the screen across, the bars below it, scrolled to
      } else if (beside > below && beside >= whole / 2) {
        document.body.classList.add('beside');
        width = beside;
      } else {
        // Too little room for the bars around it: the screen whole, the bars scrolled to.
        width = below >= whole / 2 ? below : whole;
      }
    }
    width = Math.max(4, Math.floor(width / 4) * 4);
    canvas.style.width = width + 'px';
    canvas.style.height = width * 3 / 4 + 'px';
    screenBox.style.width = document.body.classList.contains('beside') ? width + 'px' : '';
    fitCanvas();
  }
  function fitCanvas() {
    var ratio = window.devicePixelRatio || 1;
    var width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    var height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      pushEvent(KIND_REDRAW);
    }
  }
  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);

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

  // ---- the page's buttons
  document.querySelectorAll('#page-bar button').forEach(function (button) {
    button.addEventListener('pointerdown', function (e) { e.preventDefault(); });
  });
  document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
  var muted = false;
  var muteButton = document.getElementById('mute');
  muteButton.addEventListener('click', function () {
    muted = !muted;
    muteButton.setAttribute('aria-pressed', String(muted));
    muteButton.textContent = muted ? 'Sound on' : 'Sound off';
    if (muted) tone(0, 0);
  });
  document.getElementById('share').addEventListener('click', function () { pushEvent(KIND_SHARE); });
  document.getElementById('picture').addEventListener('click', function () { pushEvent(KIND_PICTURE); });
  var guide = document.getElementById('guide');
  var guideButton = document.getElementById('guide-button');
  function showGuide(shown) {
    guide.hidden = !shown;
    guideButton.setAttribute('aria-pressed', String(shown));
    try { localStorage.setItem('cgadraw-guide', shown ? 'shown' : 'hidden'); } catch (e) {}
    layout();
  }
  guideButton.addEventListener('click', function () { showGuide(guide.hidden); });
  (function () {
    var kept = null;
    try { kept = localStorage.getItem('cgadraw-guide'); } catch (e) {}
    // Shown at first where there is room for it beside or below the screen.
    guide.hidden = kept ? kept === 'hidden' : window.innerWidth < 1000 || window.innerHeight < 700;
    guideButton.setAttribute('aria-pressed', String(!guide.hidden));
  })();

  // ---- the speaker: a square wave. The audio context starts at the first key or tap
  // (browsers need a gesture) and sleeps whenever no tone sounds.
  var audio = null, oscillator = null, gain = null, suspendTimer = null;
  function startAudio() {
    if (audio || scripted) return;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    audio = new Context();
    gain = audio.createGain();
    gain.gain.value = 0;
    gain.connect(audio.destination);
    audio.suspend();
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
    if (muted || seconds <= 0 || !(frequency >= 20 && frequency <= 20000)) return;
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
    // Silence costs nothing: the context sleeps a moment after the tone ends.
    clearTimeout(suspendTimer);
    suspendTimer = setTimeout(function () { audio.suspend(); }, seconds * 1000 + 300);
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
    ['A', 'B', 'S'].forEach(function (letter) {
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

  // A file offered to the user's computer.
  function offerDownload(blob, name) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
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
    offerDownload(new Blob([bytes], {type: 'application/octet-stream'}),
                  path.slice(path.lastIndexOf('/') + 1));
    if (softKeys.hidden) canvas.focus();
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
  // Files from the user's computer, picked or dropped onto the page. Each file goes to the
  // first of dropHandlers that takes it (a handler returns true), else it is uploaded.
  var dropHandlers = [];
  // ---- a dropped or uploaded PNG or JPEG offered as a screen image on A:, made by the
  // program's own import (picture_upload.cpp) from what the browser decodes
  var PICTURE_TYPES = /\.(PNG|JPE?G)$/;
  var SCREEN_IMAGE_BYTES = 16512;
  var DITHERS = ['none', 'bayer4', 'bayer8', 'floyd', 'atkinson'];
  // Twice the screen as seen (640x480) is all the fit uses: larger pictures are drawn down first.
  var PICTURE_WIDTH = 1280, PICTURE_HEIGHT = 960;
  function screenImageName(original) {
    var upper = original.toUpperCase();
    var match = PICTURE_TYPES.exec(upper);
    if (!match) return null;
    var stem = upper.slice(0, match.index).replace(/[^A-Z0-9_-]/g, '').slice(0, 8);
    return (stem || 'PICTURE') + '.BSC';
  }
  function makeScreenImage(file, name) {
    createImageBitmap(file).then(function (bitmap) {
      var scale = Math.min(1, PICTURE_WIDTH / bitmap.width, PICTURE_HEIGHT / bitmap.height);
      var width = Math.max(1, Math.round(bitmap.width * scale));
      var height = Math.max(1, Math.round(bitmap.height * scale));
      var drawn = document.createElement('canvas');
      drawn.width = width;
      drawn.height = height;
      var context = drawn.getContext('2d');
      context.imageSmoothingQuality = 'high';
      context.drawImage(bitmap, 0, 0, width, height);
      bitmap.close();
      var rgba = context.getImageData(0, 0, width, height).data;
      var input = Module._malloc(rgba.length), output = Module._malloc(SCREEN_IMAGE_BYTES);
      HEAPU8.set(rgba, input);
      var chosen = Module._cgadraw_screen_image_of_rgba(input, width, height, output);
      var bytes = HEAPU8.slice(output, output + SCREEN_IMAGE_BYTES);
      Module._free(input);
      Module._free(output);
      if (chosen < 0) return showStatus(file.name + ' could not be made a screen image');
      var path = DRIVES + '/A/' + name;
      if (FS.analyzePath(path).exists && !confirm('Replace A:' + name + '?'))
        return showStatus(name + ' kept as it was');
      FS.writeFile(path, bytes);
      FS.chmod(path, 0o644);
      storeDrives();
      showStatus(file.name + ' is A:' + name + ' (palette ' + (chosen >> 16) + ', background ' +
                 ((chosen >> 8) & 255) + ', dither ' + DITHERS[chosen & 255] +
                 '): Ctrl-F6 loads it');
    }, function () {
      showStatus(file.name + ' could not be decoded');
    });
  }
  // Takes a picture the user agrees to make a screen image; a PNG declined is uploaded as it is.
  function offerScreenImage(file) {
    var name = screenImageName(file.name);
    if (!name) return false;
    var png = /\.PNG$/i.test(file.name);
    var question = 'Make a screen image of ' + file.name + ' on A: as ' + name + '?' +
                   (png ? ' (Cancel uploads the PNG file itself.)' : '');
    if (!confirm(question)) return !png;
    makeScreenImage(file, name);
    return true;
  }
  dropHandlers.push(offerScreenImage);
  function uploadFiles(list, letter) {
    var notes = [];
    var pending = Array.prototype.slice.call(list);
    (function next() {
      if (!pending.length) {
        storeDrives();
        showStatus(notes.join('; '));
        if (softKeys.hidden) canvas.focus();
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
  }
  function uploadDrive() { return document.getElementById('upload-drive').value.charAt(0); }
  var uploadInput = document.getElementById('upload-input');
  document.getElementById('upload').addEventListener('click', function () { uploadInput.click(); });
  uploadInput.addEventListener('change', function () {
    var list = Array.prototype.filter.call(uploadInput.files, function (file) {
      return !dropHandlers.some(function (handler) { return handler(file); });
    });
    uploadInput.value = '';
    if (list.length) uploadFiles(list, uploadDrive());
  });
  function hasFiles(e) {
    return e.dataTransfer && Array.prototype.indexOf.call(e.dataTransfer.types, 'Files') >= 0;
  }
  document.addEventListener('dragover', function (e) {
    if (!hasFiles(e)) return;
    e.preventDefault();
    e.dataTransfer.dropEffect = 'copy';
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', function (e) {
    if (e.relatedTarget === null) document.body.classList.remove('dragging');
  });
  document.addEventListener('drop', function (e) {
    document.body.classList.remove('dragging');
    if (!hasFiles(e)) return;
    e.preventDefault();
    var rest = Array.prototype.filter.call(e.dataTransfer.files, function (file) {
      return !dropHandlers.some(function (handler) { return handler(file); });
    });
    if (rest.length) uploadFiles(rest, uploadDrive());
  });

  // The hardcopy key: the screen as seen, as a PNG file on A:.
  // RGBA pixels as a PNG file, handed on; nothing but the status line when it cannot be made.
  function asPng(rgba, width, height, use, what) {
    var picture = document.createElement('canvas');
    picture.width = width;
    picture.height = height;
    var pixels = new Uint8ClampedArray(rgba.buffer);
    picture.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
    picture.toBlob(function (blob) {
      if (!blob) showStatus(what + ' could not be made');
      else use(blob);
    }, 'image/png');
  }
  function hardcopy(path, rgba, width, height) {
    asPng(rgba, width, height, function (blob) {
      blob.arrayBuffer().then(function (buffer) {
        FS.writeFile(path, new Uint8Array(buffer));
        FS.chmod(path, 0o644);
        storeDrives();
      });
    }, 'the hardcopy');
  }

  // The PNG button: the screen as seen, as the hardcopy key makes it, downloaded.
  function downloadPicture(rgba, width, height) {
    asPng(rgba, width, height, function (blob) { offerDownload(blob, 'cgadraw.png'); },
          'the picture');
  }

  // ---- shared drawings: #pic=DATA, the packed files compressed as raw deflate, base64url
  function fromBase64url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) throw new Error('not base64url');
    var plain = text.replace(/-/g, '+').replace(/_/g, '/');
    return fromBase64(plain + '==='.slice((plain.length + 3) % 4));
  }
  function toBase64url(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  // All of a stream's bytes, or a failure past the limit.
  function streamBytes(stream, limit) {
    var reader = stream.getReader(), parts = [], size = 0;
    return (function more() {
      return reader.read().then(function (step) {
        if (step.done) {
          var out = new Uint8Array(size), at = 0;
          parts.forEach(function (part) { out.set(part, at); at += part.length; });
          return out;
        }
        size += step.value.length;
        if (size > limit) {
          reader.cancel();
          throw new Error('too large');
        }
        parts.push(step.value);
        return more();
      });
    })();
  }
  function transformed(bytes, transform, limit) {
    var stream = new Blob([bytes]).stream().pipeThrough(transform);
    return streamBytes(stream, limit);
  }
  var sharedDrawing = new Uint8Array(0);
  function readSharedDrawing() {
    if (params.pic === undefined) return Promise.resolve();
    return Promise.resolve().then(function () {
      return transformed(fromBase64url(params.pic), new DecompressionStream('deflate-raw'),
                         SHARE_LIMIT);
    }).then(function (bytes) {
      sharedDrawing = bytes;
    }, function () {
      showStatus('the shared drawing of the address was not opened: the link is damaged');
    });
  }
  var shareLink = document.getElementById('share-link');
  function share(packed) {
    transformed(packed, new CompressionStream('deflate-raw'), Infinity).then(function (bytes) {
      var link = location.href.replace(/#.*$/, '') + '#pic=' + toBase64url(bytes);
      shareLink.value = link;
      shareLink.hidden = false;
      layout();
      shareLink.select();
      var copied = navigator.clipboard && navigator.clipboard.writeText
                       ? navigator.clipboard.writeText(link) : Promise.reject();
      copied.then(function () { showStatus('the link to the drawing is copied'); },
                  function () { showStatus('the link to the drawing is below the buttons'); });
    }, function () { showStatus('the link could not be made'); });
  }

  // ---- leaving: "Leave site?" only while the drawing differs from its last save
  var unsaved = false;
  window.addEventListener('beforeunload', function (e) {
    if (!unsaved || scripted) return;
    e.preventDefault();
    e.returnValue = '';
  });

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
      Promise.all([readSharedDrawing()].concat(HOME_FILES.map(function (name) {
        return programFile(name).then(function (buffer) {
          FS.writeFile('/program/' + name, new Uint8Array(buffer));
          FS.chmod('/program/' + name, 0o444);
        }, function () {
          showStatus('the program file ' + name + ' could not be loaded');
        });
      }))).then(function () {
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
      downloadPicture: downloadPicture,
      dump: dump,
      storeDrives: storeDrives,
      keyScript: function () { return script; },
      wantsDump: function () { return params.dump === 'hex'; },
      sharedDrawing: function () { return sharedDrawing; },
      share: share,
      unsaved: function (flag) { unsaved = flag; },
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
      unsavedNow: function () { return unsaved; },
    },
  };

  // The site is kept for a start without the network (not from the disk, where it is at hand).
  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function () {});
    });
  }

  layout();
  canvas.focus();
})();
