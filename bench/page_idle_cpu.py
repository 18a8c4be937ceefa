#!/usr/bin/env python3
"""CPU the page uses while it waits after the first key: the built site (build/web/site)
served on 127.0.0.1, opened in headless chromium, Enter pressed at the logo, then after 2 s
the user+system time of the whole browser (every process of it) over SECONDS, from /proc.
Prints "idle cpu: N% of one core over S s", or "idle cpu: skipped (why)".
Usage: page_idle_cpu.py SITE [SECONDS]"""
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))


def tree_ticks(root):
    """user+system clock ticks of a process and all its descendants."""
    parents, ticks = {}, {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % name) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        parents[int(name)] = int(fields[1])
        ticks[int(name)] = int(fields[11]) + int(fields[12])
    total, todo = 0, [root]
    while todo:
        pid = todo.pop()
        total += ticks.get(pid, 0)
        todo += [child for child, parent in parents.items() if parent == pid]
    return total


def main():
    site = os.path.abspath(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10
    if not os.path.exists(os.path.join(site, "cgadraw.wasm")):
        print("idle cpu: skipped (no page built in %s: make web)" % site)
        return 0
    if not (shutil.which("chromium") or os.path.exists("/usr/bin/chromium")):
        print("idle cpu: skipped (no chromium)")
        return 0
    import cdp
    import run_web_tests
    server, base = run_web_tests.serve(site)
    browser = cdp.Browser()
    try:
        run_web_tests.open_page(browser, base + "index.html")
        browser.wait_for("window.Module && Module.cgadrawPage.firstPictureMs() !== null")
        run_web_tests.press(browser, "Enter")
        time.sleep(2)
        before = tree_ticks(browser.process.pid)
        time.sleep(seconds)
        after = tree_ticks(browser.process.pid)
    finally:
        browser.close()
        server.shutdown()
    hz = os.sysconf("SC_CLK_TCK")
    print("idle cpu: %.2f%% of one core over %g s" % ((after - before) / hz / seconds * 100, seconds))
    return 0


if __name__ == "__main__":
    sys.exit(main())
