#!/usr/bin/env python3
"""Writes the small 8-bit skins the skinned-window tests and screenshots load (run by hand;
the BMP files are checked in). All share one color table, the one skin_ids.h describes."""
import struct

SPECIAL = {
    0: (0, 0, 0), 1: (255, 255, 255), 2: (40, 60, 140), 3: (60, 90, 180), 4: (128, 128, 128),
    10: (60, 140, 60), 11: (30, 90, 30), 12: (120, 200, 120), 13: (150, 150, 150),
    14: (20, 40, 20), 15: (200, 160, 40), 16: (90, 60, 120), 17: (180, 150, 210),
    253: (255, 0, 255),
}


def color(i):
    return SPECIAL.get(i, (i, (i * 7) & 255, 255 - i))


def write_bmp(name, rows):
    h, w = len(rows), len(rows[0])
    stride = (w + 3) & ~3
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in (color(i) for i in range(256)))
    pixels = b"".join(bytes(row) + b"\0" * (stride - w) for row in reversed(rows))
    offset = 14 + 40 + 1024
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    with open(name, "wb") as f:
        f.write(header + info + table + pixels)


def tile():
    return [[2 if ((x // 4) + (y // 4)) % 2 else 3 for x in range(16)] for y in range(16)]


def button(body):
    w, h = 64, 20
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            dx = min(x, w - 1 - x)
            dy = min(y, h - 1 - y)
            if dx + dy < 3:
                row.append(253)  # cut corners
            elif dx == 0 or dy == 0 or dx + dy == 3:
                row.append(14)
            else:
                row.append(body)
        rows.append(row)
    return rows


def caption():
    return [[253 if (x < 8 - y or x > 15 + y) else 15 for x in range(24)] for y in range(8)]


def shape():
    w, h = 120, 90
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            e = ((x - 59.5) / 60) ** 2 + ((y - 44.5) / 45) ** 2
            row.append(253 if e > 1 else (17 if e > 0.8 else 16))
        rows.append(row)
    return rows


write_bmp("tile16.bmp", tile())
for name, body in (("normal", 10), ("pressed", 11), ("hover", 12), ("disabled", 13)):
    write_bmp("button_%s.bmp" % name, button(body))
write_bmp("caption.bmp", caption())
write_bmp("shape.bmp", shape())
