#!/usr/bin/env python3
"""The page's icons (src/web/page/icons), made from the program's logo: the start screen as
the native program draws it, its framed picture cut out and enlarged with hard pixel edges on
the screen's grey. Run again when the logo changes:
    tools/web_icons.py build/release/cgadraw src/web/page/icons"""
import os
import subprocess
import sys
import tempfile
import zlib

# The framed picture of the logo in the 640x400 start screen, with a margin of grey.
CROP = (36, 108, 238, 294)  # left, top, right, bottom (exclusive)
SIZES = (32, 192, 512)


def read_indexed_png(path):
    """Width, height and RGB rows of the palette PNG the program's --dump-png writes."""
    data = open(path, "rb").read()
    pos, idat, palette = 8, b"", b""
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height = int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big")
            depth, colour = body[8], body[9]
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if colour != 3 or depth not in (1, 2, 4, 8):
        sys.exit("%s: not the palette PNG expected" % path)
    stride = (width * depth + 7) // 8
    raw = zlib.decompress(idat)
    rows = []
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        if line[0] != 0:
            sys.exit("%s: a filtered row, not expected" % path)
        per_byte = 8 // depth
        row = []
        for x in range(width):
            index = (line[1 + x // per_byte] >> (8 - depth * (x % per_byte + 1))) & ((1 << depth) - 1)
            row.append(palette[index * 3:index * 3 + 3])
        rows.append(row)
    return width, height, rows


def write_rgb_png(path, size, pixel):
    raw = b"".join(b"\0" + b"".join(pixel(x, y) for x in range(size)) for y in range(size))
    def chunk(kind, body):
        return (len(body).to_bytes(4, "big") + kind + body +
                zlib.crc32(kind + body).to_bytes(4, "big"))
    header = size.to_bytes(4, "big") * 2 + bytes([8, 2, 0, 0, 0])
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    program, out = sys.argv[1], sys.argv[2]
    data = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
    with tempfile.TemporaryDirectory() as folder:
        png = os.path.join(folder, "logo.png")
        subprocess.run([program, "--headless", "--keys", "-", "--home", data, "--drive",
                        "A=" + folder, "--dump-png", png], input=b"", check=True)
        _, _, rows = read_indexed_png(png)
    left, top, right, bottom = CROP
    # The screen's pixels are 1.2 times as tall as a 640x400 row is: the picture keeps its look.
    width, height = right - left, (bottom - top) * 1.2
    grey = rows[top][left]
    os.makedirs(out, exist_ok=True)
    for size in SIZES:
        scale = size / max(width, height)
        x0, y0 = (size - width * scale) / 2, (size - height * scale) / 2

        def pixel(x, y):
            sx, sy = (x + 0.5 - x0) / scale, (y + 0.5 - y0) / scale / 1.2
            if 0 <= sx < width and 0 <= sy < bottom - top:
                return rows[top + int(sy)][left + int(sx)]
            return grey
        write_rgb_png(os.path.join(out, "icon-%d.png" % size), size, pixel)


if __name__ == "__main__":
    main()
