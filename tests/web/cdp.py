"""A small DevTools-protocol client for headless chromium over --remote-debugging-pipe: no
network port is opened and nothing beyond Python's standard library is needed."""
import json
import os
import select
import shutil
import subprocess
import tempfile
import time


class Browser:
    """Debian's chromium, headless, with a fresh profile unless one is given."""

    def __init__(self, profile=None, width=1024, height=800):
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="cgadraw-chromium-")
        chrome_read, self._to_chrome = os.pipe()
        self._from_chrome, chrome_write = os.pipe()
        args = [shutil.which("chromium") or "/usr/bin/chromium", "--headless", "--disable-gpu",
                "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--mute-audio",
                "--user-data-dir=" + self.profile, "--remote-debugging-pipe",
                "--window-size=%d,%d" % (width, height), "about:blank"]
        # The sandbox needs an unprivileged user; only root runs without it.
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")

        # Chromium reads commands from descriptor 3 and writes replies to 4.
        def hand_over_pipes():
            read_end, write_end = os.dup(chrome_read), os.dup(chrome_write)
            os.dup2(read_end, 3)
            os.dup2(write_end, 4)

        self.process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, preexec_fn=hand_over_pipes,
                                        close_fds=False)
        os.close(chrome_read)
        os.close(chrome_write)
        self._buffer = b""
        self._next_id = 0
        self.events = []
        self.session = None
        try:
            target = self.call("Target.createTarget", url="about:blank")["targetId"]
            self.session = self.call("Target.attachToTarget", targetId=target,
                                     flatten=True)["sessionId"]
            self.call("Runtime.enable")
            self.call("Page.enable")
        except Exception:
            self.close()  # no browser left running, no profile left behind
            raise

    def _send(self, message):
        os.write(self._to_chrome, json.dumps(message).encode() + b"\0")

    def _receive(self, deadline):
        while b"\0" not in self._buffer:
            left = deadline - time.monotonic()
            # Waits no longer than the deadline: a browser that hangs cannot hold the run.
            if left <= 0 or not select.select([self._from_chrome], [], [], left)[0]:
                raise TimeoutError("chromium did not answer in time")
            chunk = os.read(self._from_chrome, 1 << 16)
            if not chunk:
                raise RuntimeError("chromium ended")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, timeout=30, **params):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if self.session and not method.startswith("Target."):
            message["sessionId"] = self.session
        self._send(message)
        deadline = time.monotonic() + timeout
        while True:
            reply = self._receive(deadline)
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise RuntimeError("%s: %s" % (method, reply["error"]))
                return reply.get("result", {})
            self.events.append(reply)

    def evaluate(self, expression, timeout=30):
        """The value of a JavaScript expression (promises awaited)."""
        result = self.call("Runtime.evaluate", timeout=timeout, expression=expression,
                           awaitPromise=True, returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError("page script failed: %s" % result["exceptionDetails"])
        return result["result"].get("value")

    def wait_for(self, expression, timeout=30):
        """Waits until the expression is truthy in the page; its value."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise TimeoutError("the page never had " + expression)
            time.sleep(0.05)

    def console(self):
        """The page's console messages so far."""
        lines = []
        for event in self.events:
            if event.get("method") == "Runtime.consoleAPICalled":
                lines.append(" ".join(str(a.get("value", a.get("description", "")))
                                      for a in event["params"]["args"]))
            if event.get("method") == "Runtime.exceptionThrown":
                lines.append(str(event["params"]["exceptionDetails"]))
        return lines

    def dialog_open(self):
        """Whether the page shows a dialog (an alert, "Leave site?") not yet closed."""
        shown = 0
        for event in self.events:
            if event.get("method") == "Page.javascriptDialogOpening":
                shown += 1
            elif event.get("method") == "Page.javascriptDialogClosed":
                shown -= 1
        return shown > 0

    def close(self):
        # An open dialog (a "Leave site?" among them) would keep the browser from closing.
        for _ in range(3):
            try:
                self.call("Page.handleJavaScriptDialog", timeout=2, accept=True)
            except Exception:
                break
        try:
            self.call("Browser.close", timeout=5)
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._to_chrome)
        os.close(self._from_chrome)
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)
