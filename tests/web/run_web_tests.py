#!/usr/bin/env python3
"""The web page in a real browser (Debian's chromium, headless, served on 127.0.0.1 only),
checked against the native headless program: the display memory after each key script, a saved
file across a browser restart, real key events, and the start screen as shown."""
import argparse
import base64
import concurrent.futures
import functools
import http.server
import os
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

MEMORY_SIZE = 16384
START = "Enter Enter"  # the logo wait and the start notice

# Each script against the native run: the same display memory once its keys are used up.
SCRIPTS = {
    "logo": "",
    "lines in 320x200": START + " F10 Right*40 Up*20 F5 F2 Down*30 F6 Left*25 F6 F3 Up*5 F5",
    "lines in 640x200": START + ' S-F9 "2" Enter F10 Right*60 Down*15 F5 Left*90 F6 Up*30 F5',
    "circle and fill": START + ' C-F10 "2" Enter F7 Enter F8 F2 F4',
    "lettering in a font": START + ' F10 A-F3 "2" Enter "Hello" Enter Right*5 Up*3 Enter',
    "vector save and load": START + ' F10 Right*30 F5 Up*20 F6 C-F2 "VEC" Enter'
                            ' A-F10 "Y" Enter C-F1 "VEC" Enter',
    "screen image save and load": START + ' F10 Right*30 Down*20 F5 C-F7 "SHOT" Enter'
                                  ' A-F10 "Y" Enter C-F6 "SHOT" Enter',
    "help page": START + ' A-H "1"',
}
SAVE_THEN_RESTART = START + ' F10 Right*25 Up*15 F5 C-F7 "KEEP" Enter C-F2 "KEEP" Enter'
LOAD_AFTER_RESTART = START + ' C-F1 "KEEP" Enter'
# Real key events through the browser; the native script that means the same keys.
TYPED = [("F10", None), ("ArrowRight", 12), ("ArrowUp", 7), ("F5", None), ("F2", None),
         ("Digit6", 3), ("F6", None)]
TYPED_SCRIPT = START + " F10 Right*12 Up*7 F5 F2 \"6\"*3 F6"
# Then the on-screen bar: its Shift held for the next key, and its F2.
BAR_SCRIPT = TYPED_SCRIPT + " S-F2"
# Browser keys the page must keep from the browser (reload, help, find, full screen, menus).
SUPPRESSED = [("F1", 0), ("F3", 0), ("F5", 0), ("F11", 0), ("F12", 0), ("F5", 2), ("F4", 1),
              ("KeyF", 1), ("KeyW", 2), ("KeyR", 2)]
KEY_NAMES = {"ArrowRight": ("ArrowRight", 39), "ArrowUp": ("ArrowUp", 38), "Digit6": ("6", 54),
             "KeyF": ("f", 70), "KeyW": ("w", 87), "KeyR": ("r", 82), "Enter": ("Enter", 13)}
# A vector file from the user's computer: saved natively, uploaded under a long name, loaded.
UPLOADED_DRAWING = START + ' F10 Right*35 Down*25 F5 F3 Left*50 F6 C-F2 "UP" Enter'
UPLOAD_NAME = "my drawing.pic"
UPLOAD_STORED = "MYDRAWIN.PIC"
# Drawn in a page and never saved: the page is closed, the next one offers it back.
RECOVERED_KEYS = [("Enter", 2), ("F10", 1), ("ArrowRight", 20), ("ArrowUp", 10), ("F5", 1)]
RECOVERED_DRAWING = START + " F10 Right*20 Up*10 F5"


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


def serve(site):
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d/" % server.server_address[1]


class Native:
    def __init__(self, cgadraw, home):
        self.cgadraw, self.home = cgadraw, home

    def run(self, script, folder, png=None, state=None):
        """The display memory after the script, A: being the folder."""
        bsc = os.path.join(folder, ".dump.bsc")
        args = [self.cgadraw, "--headless", "--keys", "-", "--home", self.home,
                "--drive", "A=" + folder, "--dump-bsc", bsc]
        if png:
            args += ["--dump-png", png]
        if state:
            args += ["--state", state]
        done = subprocess.run(args, input=script.encode(), capture_output=True, timeout=60)
        if done.returncode != 0:
            raise AssertionError("native run failed (%d): %s" % (done.returncode, done.stderr))
        with open(bsc, "rb") as f:
            data = f.read()
        os.remove(bsc)
        return data[7:7 + MEMORY_SIZE]


def page_url(base, script=None, dump=True):
    if script is None:
        return base + "index.html"
    return base + "index.html#keys=" + urllib.parse.quote(script, safe="") + (
        "&dump=hex" if dump else "")


def open_page(browser, url):
    browser.call("Page.navigate", url="about:blank")
    browser.call("Page.navigate", url=url)


def web_memory(browser, url):
    open_page(browser, url)
    text = browser.wait_for("(function(){var d = document.getElementById('dump');"
                            "var t = d ? d.textContent : '';"
                            "return t.length === %d ? t : '';})()" % (2 * MEMORY_SIZE))
    return bytes.fromhex(text)


def difference(expected, got):
    if expected == got:
        return None
    offsets = [i for i in range(len(expected)) if i >= len(got) or expected[i] != got[i]]
    return "%d bytes differ, the first at offset 0x%04x" % (len(offsets), offsets[0])


def read_png_rgb(path):
    """The pixels of a PNG (8-bit RGB or RGBA, or a palette of up to 8 bits) as RGB bytes."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG file"
    pos, idat, header, palette = 8, b"", None, b""
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height = int.from_bytes(header[0:4], "big"), int.from_bytes(header[4:8], "big")
    depth, colour, interlace = header[8], header[9], header[12]
    channels = {2: 3, 3: 1, 6: 4}[colour]
    assert interlace == 0 and (colour == 3 or depth == 8), "an unexpected PNG layout"
    bits = depth * channels
    step = max(1, bits // 8)  # the filters' distance to the byte on the left
    stride = (width * bits + 7) // 8
    raw = zlib.decompress(idat)
    out, previous = bytearray(), bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + pred) & 0xFF
        previous = line
        if colour == 3:
            per_byte = 8 // depth
            for x in range(width):
                index = (line[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & ((1 << depth) - 1)
                out += palette[index * 3:index * 3 + 3]
        else:
            for x in range(width):
                out += line[x * channels:x * channels + 3]
    return width, height, bytes(out)


def shown_frame(browser):
    """The 640x400 picture the page last drew, as RGB bytes."""
    rgba = base64.b64decode(browser.evaluate("Module.cgadrawPage.shownFrame()"))
    return bytes(b for i, b in enumerate(rgba) if i % 4 != 3)


def wait_for_frame(browser, expected, timeout=10):
    deadline = time.monotonic() + timeout
    while True:
        got = shown_frame(browser)
        if got == expected:
            return None
        if time.monotonic() > deadline:
            return difference(expected, got) or "never shown"
        time.sleep(0.1)


def press(browser, code, modifiers=0):
    key, vk = KEY_NAMES.get(code, (code, 0))
    if code.startswith("F") and code[1:].isdigit():
        vk = 111 + int(code[1:])
    for kind in ("rawKeyDown", "keyUp"):
        browser.call("Input.dispatchKeyEvent", type=kind, code=code, key=key,
                     windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk, modifiers=modifiers)


class Checks:
    def __init__(self):
        self.failures = []
        self.lock = threading.Lock()

    def expect(self, ok, what):
        with self.lock:
            print(("ok     " if ok else "FAILED ") + what, flush=True)
            if not ok:
                self.failures.append(what)


def check_script(name, script, base, native, checks, start_memory):
    with tempfile.TemporaryDirectory() as folder:
        expected = native.run(script, folder)
    if name != "logo":
        checks.expect(expected != start_memory, name + ": the script changes the screen")
    browser = cdp.Browser()
    try:
        got = web_memory(browser, page_url(base, script))
    finally:
        browser.close()
    problem = difference(expected, got)
    checks.expect(problem is None, name + ": the page's memory equals the native run's" +
                  ("" if problem is None else " (" + problem + ")"))


def check_bad_script(base, native, checks):
    """A key script that does not parse: the page says so and starts as if it had none."""
    with tempfile.TemporaryDirectory() as folder:
        expected = native.run("", folder)
    browser = cdp.Browser()
    try:
        got = web_memory(browser, page_url(base, 'F10 "unclosed'))
        status = browser.evaluate("document.getElementById('status').textContent")
    finally:
        browser.close()
    checks.expect(got == expected and "not used" in status,
                  "bad script: the page starts as without one and says why (%s)" % status)


def check_restart(base, native, checks, start_memory):
    with tempfile.TemporaryDirectory() as folder:
        native.run(SAVE_THEN_RESTART, folder)
        expected = native.run(LOAD_AFTER_RESTART, folder)
    checks.expect(expected != start_memory, "restart: the loaded file draws something")
    profile = tempfile.mkdtemp(prefix="cgadraw-profile-")
    try:
        first = cdp.Browser(profile=profile)
        try:
            web_memory(first, page_url(base, SAVE_THEN_RESTART))
        finally:
            first.close()
        second = cdp.Browser(profile=profile)
        try:
            got = web_memory(second, page_url(base, LOAD_AFTER_RESTART))
            listed = second.evaluate("Array.from(document.querySelectorAll('#file-list option'))"
                                     ".map(function(o){return o.textContent;})")
            mode = second.evaluate("FS.stat('/drives/A/KEEP.PIC').mode & 0o777")
        finally:
            second.close()
    finally:
        subprocess.run(["rm", "-rf", profile])
    problem = difference(expected, got)
    checks.expect(problem is None, "restart: a saved drawing loads after the browser restarts" +
                  ("" if problem is None else " (" + problem + ")"))
    checks.expect(mode == 0o644, "restart: a saved file is readable and writable (mode %o)" % mode)
    checks.expect("A:KEEP.PIC" in listed and "A:KEEP.BSC" in listed,
                  "restart: the file list offers the saved files (%s)" % ", ".join(listed))


def check_typed_keys(base, native, checks, out):
    png = os.path.join(out, "typed-native.png")
    bar_png = os.path.join(out, "bar-native.png")
    with tempfile.TemporaryDirectory() as folder:
        native.run(TYPED_SCRIPT, folder, png=png)
        native.run(BAR_SCRIPT, folder, png=bar_png)
    _, _, expected = read_png_rgb(png)
    _, _, bar_expected = read_png_rgb(bar_png)
    browser = cdp.Browser()
    try:
        open_page(browser, page_url(base, START, dump=False))
        browser.wait_for("window.Module && Module.cgadrawPage.firstPictureMs() !== null")
        browser.evaluate("window.stayed = true; window.prevented = [];"
                         "window.addEventListener('keydown', function (e) {"
                         "  window.prevented.push(e.code + ':' + e.defaultPrevented); });")
        for code, times in TYPED:
            for _ in range(times or 1):
                press(browser, code)
        problem = wait_for_frame(browser, expected)
        checks.expect(problem is None, "keys: typed keys draw what the same script draws" +
                      ("" if problem is None else " (" + problem + ")"))
        browser.evaluate("document.querySelector('#key-bar [data-latch=shift]').click();"
                         "document.querySelector('#key-bar [data-code=F2]').click();")
        problem = wait_for_frame(browser, bar_expected)
        checks.expect(problem is None, "keys: the on-screen Shift and F2 give Shift-F2" +
                      ("" if problem is None else " (" + problem + ")"))
        for code, modifiers in SUPPRESSED:
            press(browser, code, modifiers)
        seen = browser.evaluate("window.prevented.slice(-%d)" % len(SUPPRESSED))
        checks.expect(browser.evaluate("window.stayed === true"),
                      "keys: the page stays (no reload) after F5 and Ctrl-F5")
        checks.expect(all(s.endswith(":true") for s in seen),
                      "keys: the browser's meaning of the keys is suppressed (%s)" % " ".join(seen))
    finally:
        browser.close()


def file_bytes(browser, path):
    """A file of the page's drives, read through the page."""
    text = browser.evaluate("(function(){var b = FS.readFile(%r), s = '';"
                            "for (var i = 0; i < b.length; ++i) s += String.fromCharCode(b[i]);"
                            "return btoa(s);})()" % path)
    return base64.b64decode(text)


def type_text(browser, text):
    """Letters and digits as a US keyboard types them."""
    for c in text:
        code = "Key" + c.upper() if c.isalpha() else "Digit" + c
        for kind in ("rawKeyDown", "keyUp"):
            browser.call("Input.dispatchKeyEvent", type=kind, code=code, key=c,
                         windowsVirtualKeyCode=ord(c.upper()), nativeVirtualKeyCode=ord(c.upper()),
                         modifiers=8 if c.isupper() else 0)


def check_files(base, native, checks, out):
    """The hardcopy key, an upload that the program then loads, and a download."""
    with tempfile.TemporaryDirectory() as folder:
        native.run(UPLOADED_DRAWING, folder)
        upload = os.path.join(out, UPLOAD_NAME)
        with open(os.path.join(folder, "UP.PIC"), "rb") as f:
            original = f.read()
        with open(upload, "wb") as f:
            f.write(original)
        loaded_png = os.path.join(out, "uploaded-native.png")
        native.run(START + ' C-F1 "UP" Enter', folder, png=loaded_png)
    _, _, expected = read_png_rgb(loaded_png)
    downloads = tempfile.mkdtemp(prefix="cgadraw-downloads-")
    browser = cdp.Browser()
    try:
        open_page(browser, page_url(base, START, dump=False))
        browser.wait_for("window.Module && Module.cgadrawPage.firstPictureMs() !== null")
        # The hardcopy: the 4:3 picture, every emulated pixel a 5x6 block of the frame's colour.
        press(browser, "F12")
        hardcopy = "/drives/A/CGA0001.PNG"
        browser.wait_for("FS.analyzePath(%r).exists && Array.from(document.querySelectorAll("
                         "'#file-list option')).some(function(o){return o.textContent === "
                         "'A:CGA0001.PNG';})" % hardcopy)
        png = os.path.join(out, "hardcopy.png")
        with open(png, "wb") as f:
            f.write(file_bytes(browser, hardcopy))
        width, height, picture = read_png_rgb(png)
        frame = shown_frame(browser)
        blocks_match = (width, height) == (1600, 1200) and all(
            picture[((y * 6) * 1600 + x * 5) * 3:((y * 6) * 1600 + x * 5) * 3 + 3] ==
            frame[((y * 2) * 640 + x * 2) * 3:((y * 2) * 640 + x * 2) * 3 + 3]
            for y in range(200) for x in range(320))
        checks.expect(blocks_match, "files: F12 writes the screen as a 1600x1200 hardcopy on A:"
                      " (%dx%d)" % (width, height))

        document = browser.call("DOM.getDocument")["root"]["nodeId"]
        node = browser.call("DOM.querySelector", nodeId=document,
                            selector="#upload-input")["nodeId"]
        browser.call("DOM.setFileInputFiles", nodeId=node, files=[os.path.abspath(upload)])
        stored = "/drives/A/" + UPLOAD_STORED
        browser.wait_for("FS.analyzePath(%r).exists" % stored)
        checks.expect(file_bytes(browser, stored) == original,
                      "files: an upload is stored byte for byte as A:" + UPLOAD_STORED)
        press(browser, "F1", 2)  # Ctrl-F1: load a vector file
        type_text(browser, UPLOAD_STORED.split(".")[0])
        press(browser, "Enter")
        problem = wait_for_frame(browser, expected)
        checks.expect(problem is None, "files: the program loads the uploaded drawing" +
                      ("" if problem is None else " (" + problem + ")"))

        browser.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads)
        browser.evaluate("(function(){var l = document.getElementById('file-list');"
                         "l.value = %r; document.getElementById('download').click();})()" % stored)
        target = os.path.join(downloads, UPLOAD_STORED)
        deadline = time.monotonic() + 10
        while not os.path.exists(target) and time.monotonic() < deadline:
            time.sleep(0.1)
        got = open(target, "rb").read() if os.path.exists(target) else b""
        checks.expect(got == original, "files: a download gives the drive's file byte for byte")
    finally:
        browser.close()
        subprocess.run(["rm", "-rf", downloads])


def check_picture_import(base, native, checks, out):
    """A JPEG uploaded and offered as a screen image: made on A: with its colours kept, and
    Ctrl-F6 in the page shows what the native program shows for the same file."""
    photo = os.path.join(os.path.dirname(__file__), "..", "pictures", "photos", "rocket.jpg")
    browser = cdp.Browser()
    try:
        open_page(browser, page_url(base, START, dump=False))
        browser.wait_for("window.Module && Module.cgadrawPage.firstPictureMs() !== null")
        # The offer is taken: the page asks with confirm().
        browser.evaluate("window.confirm = function () { return true; }")
        document = browser.call("DOM.getDocument")["root"]["nodeId"]
        node = browser.call("DOM.querySelector", nodeId=document,
                            selector="#upload-input")["nodeId"]
        browser.call("DOM.setFileInputFiles", nodeId=node, files=[os.path.abspath(photo)])
        stored = "/drives/A/ROCKET.BSC"
        browser.wait_for("FS.analyzePath(%r).exists" % stored, timeout=30)
        made = file_bytes(browser, stored)
        kept = made[7 + MEMORY_SIZE + 1:7 + MEMORY_SIZE + 17]
        checks.expect(len(made) == 16512 and kept == b"CGADRAW COLOURS ",
                      "picture import: A:ROCKET.BSC is a screen image keeping its colours (%d bytes)"
                      % len(made))
        status = browser.evaluate("document.getElementById('status').textContent")
        checks.expect("A:ROCKET.BSC (palette" in status,
                      "picture import: the status line names the file and its palette (%r)" % status)
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "ROCKET.BSC"), "wb") as f:
                f.write(made)
            loaded_png = os.path.join(out, "picture-import-native.png")
            native.run(START + ' C-F6 "ROCKET" Enter', folder, png=loaded_png)
        _, _, expected = read_png_rgb(loaded_png)
        press(browser, "F6", 2)  # Ctrl-F6: load a screen image
        type_text(browser, "ROCKET")
        press(browser, "Enter")
        problem = wait_for_frame(browser, expected)
        checks.expect(problem is None, "picture import: Ctrl-F6 shows it in its colours as the"
                      " native program does" + ("" if problem is None else " (" + problem + ")"))
    finally:
        browser.close()


# Whether the browser's store holds the page's recovery copy as the page now has it.
STATE_STORED = ("new Promise(function (done) { var path = '/drives/state/unsaved-drawing';"
                " if (!FS.analyzePath(path).exists) { done(false); return; }"
                " var here = FS.readFile(path), open = indexedDB.open('/drives');"
                " open.onsuccess = function () { var r = open.result.transaction('FILE_DATA')"
                ".objectStore('FILE_DATA').get(path); r.onsuccess = function () {"
                " open.result.close(); var kept = r.result && r.result.contents;"
                " done(!!kept && kept.length === here.length &&"
                " here.every(function (b, i) { return kept[i] === b; })); }; }; })")


def press_all(browser, keys):
    for code, times in keys:
        for _ in range(times):
            press(browser, code)


def visit_twice(base, expected, first_keys, stored, second_keys):
    """Keys in a first visit until `stored` holds, the tab closed, keys in a second visit in
    the same profile: None when the second shows `expected`, else what differs."""
    profile = tempfile.mkdtemp(prefix="cgadraw-profile-")
    try:
        first = cdp.Browser(profile=profile)
        try:
            open_page(first, page_url(base))
            first.wait_for("window.Module && Module.cgadrawPage.firstPictureMs() !== null")
            first_keys(first)
            first.wait_for(stored)
        finally:
            first.close()
        second = cdp.Browser(profile=profile)
        try:
            open_page(second, page_url(base))
            second.wait_for("window.Module && Module.cgadrawPage.firstPictureMs() !== null")
            press_all(second, second_keys)
            return wait_for_frame(second, expected)
        finally:
            second.close()
    finally:
        subprocess.run(["rm", "-rf", profile])


def check_recovery(base, native, checks, out):
    """A drawing never saved, its tab closed: the next visit offers it back."""
    png = os.path.join(out, "recovery-native.png")
    drawn_png = os.path.join(out, "recovered-drawing-native.png")
    with tempfile.TemporaryDirectory() as folder, tempfile.TemporaryDirectory() as state:
        native.run(RECOVERED_DRAWING, folder, png=drawn_png, state=state)
        native.run(START, folder, png=png, state=state)
    _, _, drawn = read_png_rgb(drawn_png)
    _, _, expected = read_png_rgb(png)

    def draw(first):
        # Every key drawn before the copy is looked for in the store: it is stored as it changes.
        press_all(first, RECOVERED_KEYS)
        wait_for_frame(first, drawn)

    problem = visit_twice(base, expected, draw, STATE_STORED, [("Enter", 2)])
    checks.expect(problem is None, "recovery: an unsaved drawing is offered after the tab closed" +
                  ("" if problem is None else " (" + problem + ")"))


# Whether the store holds the saved drawing and no recovery copy any more.
SAVED_AND_NO_COPY = ("new Promise(function (done) { var open = indexedDB.open('/drives');"
                     " open.onsuccess = function () { var r = open.result.transaction('FILE_DATA')"
                     ".objectStore('FILE_DATA').getAllKeys(); r.onsuccess = function () {"
                     " open.result.close(); done(r.result.indexOf('/drives/A/SAVED.PIC') >= 0 &&"
                     " !r.result.some(function (p) { return p.indexOf('/drives/state/unsaved') === 0;"
                     " })); }; }; })")


def check_saved_not_offered(base, native, checks, out):
    """A drawing saved before its tab closed is not offered on the next visit."""
    png = os.path.join(out, "saved-native.png")
    with tempfile.TemporaryDirectory() as folder, tempfile.TemporaryDirectory() as state:
        native.run(START, folder, png=png, state=state)
    _, _, expected = read_png_rgb(png)

    def draw_and_save(first):
        press_all(first, [("Enter", 2), ("F10", 1), ("ArrowRight", 5), ("F10", 1)])
        press(first, "F2", modifiers=2)
        type_text(first, "SAVED")
        press(first, "Enter")

    problem = visit_twice(base, expected, draw_and_save, SAVED_AND_NO_COPY, [("Enter", 2)])
    checks.expect(problem is None, "recovery: a saved drawing is not offered on the next visit" +
                  ("" if problem is None else " (" + problem + ")"))


def check_start_screen(base, native, checks, out):
    png = os.path.join(out, "start-native.png")
    with tempfile.TemporaryDirectory() as folder:
        native.run("", folder, png=png)
    _, _, expected = read_png_rgb(png)
    browser = cdp.Browser(width=1000, height=900)
    try:
        open_page(browser, page_url(base))
        first_ms = browser.wait_for("window.Module && Module.cgadrawPage.firstPictureMs()")
        problem = wait_for_frame(browser, expected)
        checks.expect(problem is None, "start: the page shows the logo as the native run does" +
                      ("" if problem is None else " (" + problem + ")"))
        # Waiting for a key with nothing blinking, the program sleeps until an event comes.
        browser.evaluate("window.wakeUps = 0; (function(){var page = Module.cgadrawPage,"
                         " wait = page.wait; page.wait = function (ms) { ++window.wakeUps;"
                         " return wait(ms); };})()")
        time.sleep(1.5)
        wake_ups = browser.evaluate("window.wakeUps")
        checks.expect(wake_ups == 0, "start: an idle page does not wake up (%d wake-ups in 1.5 s)"
                      % wake_ups)
        box = browser.evaluate("(function(){var r = document.getElementById('screen')"
                               ".getBoundingClientRect(); return [r.width, r.height];})()")
        checks.expect(abs(box[0] * 3 - box[1] * 4) <= 4, "start: the screen is 4:3 (%gx%g)" %
                      tuple(box))
        shot = browser.call("Page.captureScreenshot", format="png")["data"]
        path = os.path.join(out, "start-screen.png")
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot))
        print("       start screen: %s; first picture %.0f ms after opening the page" %
              (path, first_ms), flush=True)
    finally:
        browser.close()


# ---- touch, the pointer, the layout, the installable page and shared links

PHONE = (360, 640)
# A drawing by taps on the screen and the bar, then a file name typed through the device's
# keyboard: the same keys as a script.
TOUCH_SCRIPT = (START + ' Left*60 Up*40 F10 Right*150 Down*90 F5 Right*3 "8"*2 F5'
                ' S-F5 C-Left Right*30 Up*50 Enter C-F2 "TOUCH" Enter C-F7 "TOUCH" Enter')
VIEWPORTS = [(320, 240), (360, 640), (640, 360), (1280, 800), (3840, 2160)]
SHARED_DRAWING = (START + ' F10 Right*40 Up*30 F5 F7 Enter Left*20 F8 F2 F4'
                  ' A-F3 "2" Enter "Hi" Enter Right*5 Up*3 Enter C-F2 "SHARE" Enter')
# The CRC-32 of the RGB bytes of the picture last shown.
FRAME_CRC = """(function () {
  if (!window.crcTable) {
    window.crcTable = [];
    for (var n = 0; n < 256; ++n) {
      var c = n;
      for (var k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
      window.crcTable.push(c >>> 0);
    }
  }
  var text = atob(Module.cgadrawPage.shownFrame()), crc = 0xFFFFFFFF;
  for (var i = 0; i < text.length; ++i) {
    if (i % 4 === 3) continue;
    crc = window.crcTable[(crc ^ text.charCodeAt(i)) & 0xFF] ^ (crc >>> 8);
  }
  return (crc ^ 0xFFFFFFFF) >>> 0;
})()"""


def phone(browser, width, height, scale=2, touch=True):
    browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=scale, mobile=touch)
    browser.call("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5)


def tap(browser, x, y):
    browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
    browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def box_of(browser, selector):
    return browser.evaluate("(function(){var r = document.querySelector(%r)"
                            ".getBoundingClientRect(); return [r.left, r.top, r.width, r.height];"
                            "})()" % selector)


def tap_on(browser, selector):
    """A tap on an element, scrolled into view first as a user would."""
    browser.evaluate("document.querySelector(%r).scrollIntoView({block: 'nearest'})" % selector)
    left, top, width, height = box_of(browser, selector)
    tap(browser, left + width / 2, top + height / 2)


def screen_point(browser, x, y, wide=False, sharp=False):
    """Where on the page the middle of an emulated pixel is shown: the canvas's device pixels
    laid out as the hosts lay them out (the picture fills the canvas, or in sharp scaling the
    largest whole multiple of 640x480 sits in black bars)."""
    left, top, width, height = box_of(browser, "#screen")
    cw, ch = browser.evaluate("[document.getElementById('screen').width,"
                              " document.getElementById('screen').height]")
    if cw * 3 <= ch * 4:
        w, h = cw, max(1, cw * 3 // 4)
    else:
        w, h = max(1, ch * 4 // 3), ch
    multiple = min(cw // 640, ch // 480)
    if sharp and multiple >= 1:
        w, h = 640 * multiple, 480 * multiple
    x0, y0 = (cw - w) // 2, (ch - h) // 2
    device_x = x0 + (x + 0.5) * w / (640 if wide else 320)
    device_y = y0 + (y + 0.5) * h / 200
    return left + device_x * width / cw, top + device_y * height / ch


def png_crc(path):
    return zlib.crc32(read_png_rgb(path)[2])


def wait_for_crc(browser, expected, timeout=10):
    deadline = time.monotonic() + timeout
    while True:
        if browser.evaluate("window.Module && Module.cgadrawPage.firstPictureMs() !== null && " +
                            FRAME_CRC) == expected:
            return True
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)


def shot(browser, path):
    with open(path, "wb") as f:
        f.write(base64.b64decode(browser.call("Page.captureScreenshot", format="png")["data"]))


def check_touch_session(base, native, checks, out):
    png = os.path.join(out, "touch-native.png")
    with tempfile.TemporaryDirectory() as folder:
        native.run(TOUCH_SCRIPT, folder, png=png)
        with open(os.path.join(folder, "TOUCH.PIC"), "rb") as f:
            expected_pic = f.read()
        with open(os.path.join(folder, "TOUCH.BSC"), "rb") as f:
            expected_bsc = f.read()
    browser = cdp.Browser()
    try:
        phone(browser, *PHONE)
        open_page(browser, page_url(base))
        browser.wait_for("window.Module && Module.cgadrawPage.firstPictureMs() !== null")
        small = browser.evaluate("Array.from(document.querySelectorAll('button')).filter("
                                 "function(b){var r = b.getBoundingClientRect(); return r.width"
                                 " > 0 && (r.width < 44 || r.height < 44);}).length")
        checks.expect(small == 0, "touch: every button is at least 44x44 CSS px (%d smaller)"
                      % small)
        bar = lambda code: tap_on(browser, "#key-bar [data-code=%s]" % code)
        for _ in range(2):
            bar("Enter")
        tap(browser, *screen_point(browser, 100, 60))
        bar("F10")
        tap(browser, *screen_point(browser, 250, 150))
        bar("F5")
        for _ in range(3):
            bar("ArrowRight")
        tap_on(browser, "#key-bar [data-step]")
        for _ in range(2):
            bar("ArrowUp")
        tap_on(browser, "#key-bar [data-step]")
        bar("F5")
        tap_on(browser, "#key-bar [data-latch=shift]")
        bar("F5")
        tap(browser, *screen_point(browser, 200, 40))
        bar("Enter")
        tap_on(browser, "#keyboard")
        focused = browser.evaluate("document.activeElement.id")
        checks.expect(focused == "soft-keys", "touch: the keyboard button focuses a text field"
                      " (%s)" % focused)
        shot(browser, os.path.join(out, "phone-portrait-keyboard.png"))
        for key in ("F2", "F7"):
            tap_on(browser, "#key-bar [data-latch=ctrl]")
            bar(key)
            browser.call("Input.insertText", text="TOUCH")
            bar("Enter")
        browser.wait_for("FS.analyzePath('/drives/A/TOUCH.BSC').exists")
        time.sleep(0.3)
        pic = file_bytes(browser, "/drives/A/TOUCH.PIC")
        bsc = file_bytes(browser, "/drives/A/TOUCH.BSC")
        checks.expect(pic == expected_pic, "touch: taps save the vector file the keys save")
        problem = difference(expected_bsc[7:7 + MEMORY_SIZE], bsc[7:7 + MEMORY_SIZE])
        checks.expect(bsc == expected_bsc and problem is None,
                      "touch: taps save the display memory the keys save" +
                      ("" if problem is None else " (" + problem + ")"))
        checks.expect(wait_for_crc(browser, png_crc(png)),
                      "touch: the screen then shows what the keys' screen shows")
    finally:
        browser.close()


def check_taps_land(base, native, checks, out):
    """Taps at random pixels land on them, in both modes and both scalings."""
    import random
    chooser = random.Random(25)
    for wide in (False, True):
        for sharp in (False, True):
            mode_keys = ' S-F9 "2" Enter' if wide else ""
            x_max = 639 if wide else 319
            home = 320 if wide else 160
            browser = cdp.Browser()
            try:
                phone(browser, *PHONE)
                open_page(browser, page_url(base, START + mode_keys, dump=False))
                browser.wait_for("window.Module && Module.cgadrawPage.firstPictureMs() !== null")
                if sharp:
                    press(browser, "F11", 8)
                missed = []
                with tempfile.TemporaryDirectory() as folder:
                    for _ in range(50):
                        x, y = chooser.randint(3, x_max - 2), chooser.randint(2, 195)
                        png = os.path.join(folder, "at.png")
                        moves = ""
                        if x != home:
                            moves += " %s*%d" % ("Right" if x > home else "Left", abs(x - home))
                        if y != 100:
                            moves += " %s*%d" % ("Down" if y > 100 else "Up", abs(y - 100))
                        native.run(START + mode_keys + moves, folder, png=png)
                        tap(browser, *screen_point(browser, x, y, wide, sharp))
                        if not wait_for_crc(browser, png_crc(png), timeout=5):
                            missed.append((x, y))
                checks.expect(not missed, "pointer: 50 taps land on their pixels in %s, %s (%s)"
                              % ("640x200" if wide else "320x200", "sharp" if sharp else
                                 "smooth", missed[:5] or "all exact"))
            finally:
                browser.close()


def check_layouts(base, checks, out):
    for width, height in VIEWPORTS:
        browser = cdp.Browser()
        try:
            touch = width < 1000
            phone(browser, width, height, 1 if width > 2000 else 2, touch)
            open_page(browser, page_url(base))
            browser.wait_for("window.Module && Module.cgadrawPage.firstPictureMs() !== null")
            left, top, w, h = box_of(browser, "#screen")
            inside = left >= 0 and top >= 0 and left + w <= width + 0.5 and top + h <= height + 0.5
            checks.expect(inside and abs(w * 3 - h * 4) <= 4 and w >= width * 0.5 - 1,
                          "layout: at %dx%d the 4:3 screen is whole in view (%gx%g at %g,%g)"
                          % (width, height, w, h, left, top))
            if (width, height) == (640, 360):
                tap_on(browser, "#keyboard")
                checks.expect(browser.evaluate("document.activeElement.id") == "soft-keys",
                              "layout: beside the screen too the keyboard's field takes typing")
                shot(browser, os.path.join(out, "phone-landscape-keyboard.png"))
        finally:
            browser.close()


def check_installable_offline(native, checks, out, site):
    png = os.path.join(out, "offline-native.png")
    with tempfile.TemporaryDirectory() as folder:
        native.run("", folder, png=png)
    _, _, expected = read_png_rgb(png)
    server, base = serve(site)  # its own server, stopped to go offline
    profile = tempfile.mkdtemp(prefix="cgadraw-profile-")
    browser = cdp.Browser(profile=profile)
    try:
        open_page(browser, page_url(base))
        browser.wait_for("window.Module && Module.cgadrawPage.firstPictureMs() !== null")
        kept = browser.evaluate("navigator.serviceWorker.ready.then(function () {"
                                " return caches.open('cgadraw'); }).then(function (c) {"
                                " return c.keys(); }).then(function (k) { return k.length; })")
        errors = browser.call("Page.getInstallabilityErrors").get("installabilityErrors")
        checks.expect(errors == [], "install: chromium reports no installability error (%s)"
                      % errors)
        icon = browser.evaluate("fetch('icon-32.png').then(function (r) { return r.status; })")
        checks.expect(icon == 200, "install: the favicon is there (%s)" % icon)
        server.shutdown()
        server.server_close()
        browser.call("Network.enable")
        browser.call("Network.emulateNetworkConditions", offline=True, latency=0,
                     downloadThroughput=-1, uploadThroughput=-1)
        open_page(browser, page_url(base))
        browser.wait_for("window.Module && Module.cgadrawPage.firstPictureMs() !== null")
        problem = wait_for_frame(browser, expected)
        checks.expect(problem is None, "offline: after one visit the page starts without the "
                      "network (%d files kept)%s" % (kept, "" if problem is None else
                                                      " (" + problem + ")"))
    finally:
        browser.close()
        subprocess.run(["rm", "-rf", profile])


def check_shared_link(base, native, checks, out):
    folder = tempfile.mkdtemp(prefix="cgadraw-share-")
    try:
        native.run(SHARED_DRAWING, folder)
        loaded_png = os.path.join(out, "shared-native.png")
        expected = native.run(START + ' C-F1 "SHARE" Enter', folder, png=loaded_png)
        done = subprocess.run([native.cgadraw, "--share", os.path.join(folder, "SHARE.PIC"),
                               "--base", base + "index.html"], capture_output=True, timeout=30)
        link = done.stdout.decode().strip()
    finally:
        subprocess.run(["rm", "-rf", folder])
    checks.expect(done.returncode == 0 and "#pic=" in link, "share: cgadraw --share prints a link")
    keys = "&keys=" + urllib.parse.quote(START, safe="") + "&dump=hex"
    browser = cdp.Browser()
    try:
        got = web_memory(browser, link + keys)
        problem = difference(expected, got)
        checks.expect(problem is None, "share: the link shows what a native load shows" +
                      ("" if problem is None else " (" + problem + ")"))
        # The page's Share button gives a link to the same drawing.
        open_page(browser, link)
        browser.wait_for("window.Module && Module.cgadrawPage.firstPictureMs() !== null")
        press(browser, "Enter")
        press(browser, "Enter")
        checks.expect(wait_for_crc(browser, png_crc(loaded_png)),
                      "share: the page opens the link's drawing after the notice")
        browser.evaluate("document.getElementById('share').click()")
        try:
            made = browser.wait_for("document.getElementById('share-link').value", timeout=10)
        except TimeoutError:
            raise TimeoutError("no link from the Share button: " + browser.evaluate(
                "document.getElementById('status').textContent"))
        got = web_memory(browser, made + keys)
        checks.expect(difference(expected, got) is None,
                      "share: the Share button's link shows the same drawing")
        plain = web_memory(browser, page_url(base, START))
        got = web_memory(browser, base + "index.html#pic=nonsense" + keys)
        status = browser.evaluate("document.getElementById('status').textContent")
        checks.expect(got == plain and "not opened" in status,
                      "share: a damaged link is reported and the page starts without it (%s)"
                      % status)
    finally:
        browser.close()


def check_leaving(base, checks):
    """"Leave site?" only for a drawing changed since its last save."""
    browser = cdp.Browser()
    try:
        open_page(browser, page_url(base))
        browser.wait_for("window.Module && Module.cgadrawPage.firstPictureMs() !== null")
        press(browser, "Enter")
        press(browser, "Enter")
        time.sleep(0.5)
        at_start = browser.evaluate("Module.cgadrawPage.unsavedNow()")
        for code, times in (("F10", 1), ("ArrowRight", 5), ("F5", 1)):
            for _ in range(times):
                press(browser, code)
        drawn = browser.wait_for("Module.cgadrawPage.unsavedNow()", timeout=5)
        press(browser, "F2", 2)
        type_text(browser, "LEAVE")
        press(browser, "Enter")
        browser.wait_for("FS.analyzePath('/drives/A/LEAVE.PIC').exists")
        saved = browser.wait_for("!Module.cgadrawPage.unsavedNow()", timeout=5)
        checks.expect(not at_start and drawn and saved,
                      "leaving: unsaved only between a change and its save (%s %s %s)"
                      % (at_start, drawn, saved))
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--cgadraw", required=True)
    parser.add_argument("--home", default=os.path.join(os.path.dirname(__file__), "..", "..",
                                                       "data"))
    parser.add_argument("--out", default="build/web/test")
    parser.add_argument("--only", help="run only the checks whose name holds this text")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    native = Native(os.path.abspath(args.cgadraw), os.path.abspath(args.home))
    with tempfile.TemporaryDirectory() as folder:
        start_memory = native.run(START, folder)
    server, base = serve(os.path.abspath(args.site))
    checks = Checks()
    jobs = [functools.partial(check_script, name, script, base, native, checks, start_memory)
            for name, script in SCRIPTS.items()]
    jobs += [functools.partial(check_restart, base, native, checks, start_memory),
             functools.partial(check_bad_script, base, native, checks),
             functools.partial(check_typed_keys, base, native, checks, args.out),
             functools.partial(check_files, base, native, checks, args.out),
             functools.partial(check_picture_import, base, native, checks, args.out),
             functools.partial(check_recovery, base, native, checks, args.out),
             functools.partial(check_saved_not_offered, base, native, checks, args.out),
             functools.partial(check_start_screen, base, native, checks, args.out),
             functools.partial(check_touch_session, base, native, checks, args.out),
             functools.partial(check_taps_land, base, native, checks, args.out),
             functools.partial(check_layouts, base, checks, args.out),
             functools.partial(check_installable_offline, native, checks, args.out,
                               os.path.abspath(args.site)),
             functools.partial(check_shared_link, base, native, checks, args.out),
             functools.partial(check_leaving, base, checks)]
    if args.only:
        jobs = [job for job in jobs if args.only in job.func.__name__ or
                args.only in str(job.args[0])]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for future in [pool.submit(job) for job in jobs]:
            try:
                future.result()
            except Exception as e:  # a page that never answered, a browser that ended
                checks.expect(False, "%s: %s" % (type(e).__name__, e))
    server.shutdown()
    if checks.failures:
        print("%d web checks failed" % len(checks.failures))
        return 1
    print("all web checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
