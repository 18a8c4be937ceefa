#!/usr/bin/env python3
"""Writes offline.js into the page's folder: the wasm and the program's files as base64, for a
page opened straight from the disk (file://), where the browser lets it fetch nothing."""
import base64
import json
import os
import sys


def main():
    site = sys.argv[1]
    names = sys.argv[2:]
    files = {}
    for name in names:
        with open(os.path.join(site, name), "rb") as f:
            files[name] = base64.b64encode(f.read()).decode("ascii")
    text = ("// Made by the build for pages opened from the disk; served pages fetch the files.\n"
            "window.cgadrawOfflineFiles = " + json.dumps(files, indent=0) + ";\n")
    with open(os.path.join(site, "offline.js"), "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
