#!/usr/bin/env python3
"""Regenerates the reference pixel lists in this folder with PC-BASIC (python3-pcbasic).

Each golden is one screen drawn by a few BASIC statements; the file lists the statements as
comments, then the non-zero pixels as runs along scan lines: "y first_x last_x value". The tests draw the same with the
program's services and compare. Needs pcbasic on the PATH; the tests themselves do not.
"""
import os
import struct
import subprocess
import sys
import tempfile



def packed_ellipses(mode, frames):
    """CIRCLE statements drawing the ellipse of each frame (rx, ry) the way the program does:
    radius max(rx, ry), aspect ry / rx as a literal that reads back as the same single value.
    Tallest first, in rows, with a blank pixel between neighbours."""
    width, statements, x, y, row = (320 if mode == 1 else 640), [], 0, 0, 0
    for n, (rx, ry) in enumerate(sorted(frames, key=lambda f: (-f[1], -f[0]))):
        if x + 2 * rx + 1 > width:
            x, y, row = 0, y + row, 0
        assert y + 2 * ry + 1 <= 200, "frames do not fit one screen"
        aspect = struct.unpack("f", struct.pack("f", ry / rx))[0]
        text = f"{aspect:.7g}"
        if struct.unpack("f", struct.pack("f", float(text)))[0] != aspect:
            text = f"{aspect:.9g}"  # seven digits do not always name the single value
        colour = 1 if mode == 2 else 1 + n % 3
        statements.append(f"CIRCLE ({x + rx},{y + ry}),{max(rx, ry)},{colour},,,{text}")
        x, row = x + 2 * rx + 2, max(row, 2 * ry + 2)
    return statements


# Small and middling ellipses whose ends or meeting points are easy to get one pixel wrong:
# flat ones with a short side of 2..8, tall ones as thin as one or two pixels, near-circles.
ELLIPSES_640 = [
    (3, 2), (7, 3), (8, 3), (13, 4), (14, 4), (15, 4), (20, 5), (21, 5), (22, 5), (23, 5),
    (24, 5), (29, 6), (30, 6), (11, 6), (15, 7), (20, 8), (25, 9), (26, 9), (18, 10),
    (22, 11), (27, 12), (26, 14), (30, 15), (30, 19), (26, 16), (15, 14), (14, 15), (1, 4),
    (1, 30), (2, 15), (2, 16), (3, 36), (5, 7), (8, 11), (6, 28), (10, 18), (11, 22),
    (12, 27), (14, 26), (15, 30), (11, 37), (12, 44), (10, 31), (25, 28), (49, 19), (46, 12)]
ELLIPSES_320 = [
    (31, 10), (32, 13), (39, 17), (43, 15), (44, 18), (41, 24), (42, 20),
    (17, 39), (20, 42), (29, 45), (36, 31), (13, 12), (16, 17)]

GOLDENS = {
    "ellipses_640": (2, packed_ellipses(2, ELLIPSES_640)),
    # The last two round to equal radii from an aspect other than one: ellipses, not circles.
    "ellipses_320": (1, packed_ellipses(1, ELLIPSES_320) + [
        "CIRCLE (20,183),13,2,,,0.98", "CIRCLE (60,183),16,3,,,1.02"]),
    "lines_320": (1, [
        "LINE (5,5)-(60,20),3", "LINE (60,30)-(5,45),2", "LINE (70,5)-(85,45),1",
        "LINE (95,5)-(80,45),3", "LINE (100,45)-(140,5),2", "LINE (150,10)-(190,10),1",
        "LINE (150,20)-(150,45),3", "LINE (200,10)-(220,20),2", "LINE (230,40)-(200,30),1",
        "LINE (240,5)-(280,45),3", "LINE (300,45)-(290,5),2", "LINE (310,20)-(310,20),1",
        "LINE (5,60)-(6,190),3", "LINE (20,190)-(21,60),2", "LINE (30,60)-(300,61),1",
        "LINE (300,70)-(30,72),3", "LINE (40,80)-(47,195),2", "LINE (319,199)-(50,100),1",
        "LINE (60,199)-(0,198),3", "LINE (0,0)-(319,199),2"]),
    "lines_640": (2, [
        "LINE (0,0)-(639,199),1", "LINE (639,0)-(0,199),1", "LINE (10,5)-(600,7),1",
        "LINE (620,190)-(15,180),1", "LINE (300,20)-(305,180),1", "LINE (500,150)-(499,30),1"]),
    "circles_320": (1, [
        "CIRCLE (60,50),40,3,,,0.83203125", "CIRCLE (160,50),40,2,,,0.5", "CIRCLE (260,50),30,1,,,1.5",
        "CIRCLE (60,150),20,3,,,1", "CIRCLE (160,150),45,3,,,0.25", "CIRCLE (230,150),1,3",
        "CIRCLE (250,150),0,3", "CIRCLE (270,150),3,2,,,1", "CIRCLE (300,120),12,1,,,0.75",
        "CIRCLE (10,190),30,2,,,0.83203125", "CIRCLE (300,180),25,1,,,1.6", "CIRCLE (230,180),15,2,,,0.1",
        "CIRCLE (200,110),9,3,,,5", "CIRCLE (190,110),9,3,,,20", "CIRCLE (250,110),3,3,,,0.1", "CIRCLE (120,110),60,2,,,0.9"]),
    "circles_640": (2, [
        "CIRCLE (320,100),90,1,,,0.41796875", "CIRCLE (100,100),50,1,,,1", "CIRCLE (520,60),100,1,,,0.3",
        "CIRCLE (520,160),30,1,,,1.25",
        "CIRCLE (40,100),12,1,,,12", "CIRCLE (60,100),20,1,,,10", "CIRCLE (620,100),8,1,,,0.5",
        "CIRCLE (320,100),10,1,,,0.5", "CIRCLE (350,100),3,1,,,2.333333"]),
    "paint_320": (1, [
        "CIRCLE (80,80),60,1,,,0.83203125", "LINE (60,60)-(100,100),3", "LINE (40,90)-(120,90),2",
        "PAINT (80,80),2,1",
        "LINE (180,20)-(300,20),3", "LINE (300,20)-(300,180),3", "LINE (300,180)-(180,180),3",
        "LINE (180,180)-(180,20),3", "LINE (220,20)-(220,150),3", "LINE (260,50)-(260,180),3",
        "CIRCLE (240,100),10,3", "PSET (200,100),1", "PAINT (190,30),1,3",
        "LINE (10,150)-(150,199),3,B", "LINE (20,160)-(140,190),1,BF", "PAINT (12,155),2,3"]),
    "paint_640": (2, [
        "CIRCLE (320,100),200,1,,,0.41796875", "LINE (200,20)-(200,180),1", "PAINT (330,100),1,1",
        "LINE (10,10)-(100,60),1,B", "PAINT (50,30),1,1"]),
    "blocks_320": (1, [
        "CIRCLE (8,6),5,1,,,1", "LINE (3,3)-(12,9),2", "PSET (12,3),3", "DIM B%(200)",
        "GET (3,2)-(13,9),B%", "LINE (20,0)-(319,199),1,BF", "LINE (20,0)-(319,199),2",
        "LINE (60,20)-(300,50),3,BF", "PUT (41,21),B%,PSET", "PUT (71,23),B%,PRESET",
        "PUT (101,25),B%,XOR", "PUT (131,27),B%,OR", "PUT (161,29),B%,AND", "PUT (191,31),B%",
        "PUT (191,31),B%,XOR", "PUT (308,192),B%,OR"]),
    "blocks_640": (2, [
        "CIRCLE (8,6),5,1,,,1", "LINE (3,3)-(12,9),1", "DIM B%(200)", "GET (3,2)-(17,9),B%",
        "LINE (20,0)-(639,199),1,BF", "LINE (20,0)-(639,199),0", "LINE (60,20)-(600,50),0,BF",
        "PUT (41,21),B%,PSET", "PUT (71,23),B%,PRESET", "PUT (101,25),B%,XOR",
        "PUT (131,27),B%,OR", "PUT (161,29),B%,AND", "PUT (624,192),B%,XOR"]),
    "draw_320": (1, [
        'DRAW "BM 163,102 L4U4R4D4"', 'DRAW "C2 BM 50,50 U10 R10 D10 L10 E5 F5 G5 H5"',
        'DRAW "c1 bm100,100 u20;r20 ;d 20 l20"', 'DRAW "BM 200,50 BM+10,20 R5 BM-30,-5 F8"',
        'DRAW "C3 BM 20,180 E U R2 D G L H;BM 300,190 H30 G4"', 'DRAW "BM 250,150 C1 L0 R F H E"',
        'DRAW "BM 10,10 D 5 R 005 C 2 U5"', 'DRAW "BM 150,150 M 170,160 M+5,-20 N U10 R3"',
        'DRAW "BM 100,30 C1 NL9 NR9 NU9 ND9 NE5 NF5 NG5 NH5"']),
}


def run_pcbasic(mode, statements, folder):
    lines = [f"SCREEN {mode}"] + statements + [
        "DEF SEG=&HB800", 'BSAVE "OUT.BSV",0,&H4000', "SYSTEM"]
    source = os.path.join(folder, "GOLDEN.BAS")
    with open(source, "w") as f:
        for n, text in enumerate(lines, 1):
            f.write(f"{n * 10} {text}\r\n")
    subprocess.run(["pcbasic", source, "--interface=none", "--quit=True"], cwd=folder,
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=300)
    data = open(os.path.join(folder, "OUT.BSV"), "rb").read()
    return data[7:7 + 16384]


def spans(memory, mode):
    """Runs of one non-zero value along a scan line: (y, first x, last x, value)."""
    width, bits = (320, 2) if mode == 1 else (640, 1)
    for y in range(200):
        line = 0x2000 * (y & 1) + 80 * (y >> 1)
        run = None
        for x in range(width + 1):
            value = 0
            if x < width:
                at = x * bits
                value = (memory[line + at // 8] >> (8 - bits - at % 8)) & ((1 << bits) - 1)
            if run and (value != run[2] or x == width):
                yield y, run[0], run[1], run[2]
                run = None
            if value and run:
                run[1] = x
            elif value:
                run = [x, x, value]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    names = sys.argv[1:] or list(GOLDENS)
    for name in names:
        mode, statements = GOLDENS[name]
        with tempfile.TemporaryDirectory() as folder:
            memory = run_pcbasic(mode, statements, folder)
        with open(os.path.join(here, name + ".txt"), "w") as f:
            f.write("# Reference pixels from PC-BASIC, as runs \"y first_x last_x value\", for:\n")
            f.write(f"# SCREEN {mode}\n")
            for text in statements:
                f.write(f"# {text}\n")
            for y, first, last, value in spans(memory, mode):
                f.write(f"{y} {first} {last} {value}\n")
        print(name)


if __name__ == "__main__":
    main()
