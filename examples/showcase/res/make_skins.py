#!/usr/bin/env python3
"""Draws the showcase's 8-bit skins and makes its click sound (run by hand; the BMP files are checked in). Every skin
carries the one shared color table; index 253 is the transparent color of the skins, 254 the
transparent index of the film's frames."""
import math
import struct

TRANSPARENT = 253


def ramp(first, count, c0, c1):
    return {first + i: tuple(round(a + (b - a) * i / (count - 1)) for a, b in zip(c0, c1)) for i in range(count)}


# Named ramps: where each starts and how many shades it has.
BODY, GOLD, GREEN, GRAY, STAGE, RED, SKIN, DENIM = 2, 34, 66, 98, 130, 162, 194, 226
PALETTE = {0: (0, 0, 0), 1: (255, 255, 255), 253: (255, 0, 255), 254: (0, 128, 128), 255: (255, 250, 235)}
PALETTE.update(ramp(BODY, 32, (18, 28, 58), (92, 128, 196)))
PALETTE.update(ramp(GOLD, 32, (96, 60, 8), (255, 222, 120)))
PALETTE.update(ramp(GREEN, 32, (10, 60, 30), (130, 220, 150)))
PALETTE.update(ramp(GRAY, 32, (24, 24, 28), (236, 236, 240)))
PALETTE.update(ramp(STAGE, 32, (8, 36, 44), (70, 150, 150)))
PALETTE.update(ramp(RED, 32, (70, 10, 10), (250, 110, 90)))
PALETTE.update(ramp(SKIN, 32, (90, 50, 30), (255, 214, 170)))
PALETTE.update(ramp(DENIM, 27, (16, 30, 80), (90, 130, 220)))


def write_bmp(name, rows):
    h, w = len(rows), len(rows[0])
    stride = (w + 3) & ~3
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in (PALETTE[i] for i in range(256)))
    pixels = b"".join(bytes(row) + b"\0" * (stride - w) for row in reversed(rows))
    offset = 14 + 40 + 1024
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    with open(name, "wb") as f:
        f.write(header + info + table + pixels)


def inside_rounded(x, y, w, h, r):
    """Whether pixel (x, y) lies in the w x h rectangle with corners of radius r."""
    cx = min(max(x + 0.5, r), w - r)
    cy = min(max(y + 0.5, r), h - r)
    return (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r


def edge_distance(x, y, w, h, r):
    """Roughly how far (x, y) lies inside the rounded rectangle's edge."""
    cx = min(max(x + 0.5, r), w - r)
    cy = min(max(y + 0.5, r), h - r)
    return r - math.hypot(x + 0.5 - cx, y + 0.5 - cy) if (cx != x + 0.5 or cy != y + 0.5) else min(x, y, w - 1 - x, h - 1 - y) + r


def shade(first, count, t):
    return first + max(0, min(count - 1, round(t * (count - 1))))


def rounded(w, h, r, border, inside):
    """A w x h picture: transparent outside the rounded rectangle, a one-pixel border along
    its edge, and inside(x, y, d) (d: distance from the edge) elsewhere."""
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            if not inside_rounded(x, y, w, h, r):
                row.append(TRANSPARENT)
                continue
            d = edge_distance(x, y, w, h, r)
            row.append(border if d < 1.5 else inside(x, y, d))
        rows.append(row)
    return rows


def main_skin():
    """The main window: a rounded body with a bevel, a sunken stage on the right and a
    groove for the status line."""
    w, h = 600, 400

    def body(x, y, d):
        if d < 5:
            # Bevel: light on the top and left, dark on the bottom and right.
            light = (x + y) < (w + h) / 2 and (x < w / 2 or y < h / 2)
            return shade(BODY, 32, 0.95 if light else 0.15)
        # A soft vertical gradient with a faint diagonal sheen.
        return shade(BODY, 32, 0.78 - 0.45 * y / h + 0.06 * math.sin((x + y) / 60))

    rows = rounded(w, h, 26, BODY, body)
    # The stage the figure walks on: sunken, with a floor gradient and tiles.
    sx0, sy0, sx1, sy1 = 186, 58, 578, 340
    for y in range(sy0, sy1):
        for x in range(sx0, sx1):
            if not inside_rounded(x - sx0, y - sy0, sx1 - sx0, sy1 - sy0, 12):
                continue
            d = edge_distance(x - sx0, y - sy0, sx1 - sx0, sy1 - sy0, 12)
            if d < 3:
                # Sunken: dark along the top and left edges, light along the bottom and right.
                near = min(x - sx0, y - sy0) < min(sx1 - 1 - x, sy1 - 1 - y)
                rows[y][x] = shade(BODY, 32, 0.05 if near else 0.9)
            else:
                t = 0.25 + 0.55 * (y - sy0) / (sy1 - sy0)
                tile = ((x - sx0) // 28 + (y - sy0) // 28) % 2
                rows[y][x] = shade(STAGE, 32, t + (0.06 if tile else 0))
    # A groove under the stage for the status line.
    for y in range(352, 378):
        for x in range(24, 578):
            if inside_rounded(x - 24, y - 352, 554, 26, 8):
                rows[y][x] = shade(BODY, 32, 0.08 if y < 354 else (0.9 if y > 375 else 0.22))
    return rows


def caption():
    """The grip to drag the window by: a gold bar with rounded ends."""
    return rounded(240, 26, 13, GOLD, lambda x, y, d: shade(GOLD, 32, 0.95 - 0.6 * y / 26))


def button(first, count, lift, border):
    """A pill-shaped button: lift > 0 raised (light above), < 0 pressed (light below)."""
    return rounded(148, 30, 15, border, lambda x, y, d: shade(first, count, 0.5 + lift * (0.45 - 0.9 * y / 30)))


def panel_tile():
    """The dialogs' background: a quiet woven pattern of the body's shades."""
    return [[shade(BODY, 32, 0.62 + 0.05 * (((x // 4) + (y // 4)) % 2) - 0.03 * ((x + y) % 3 == 0))
             for x in range(32)] for y in range(32)]


def write_click(name):
    """The buttons' click: 40 ms of a falling tone, 8-bit mono PCM at 22050 Hz."""
    rate, n = 22050, 882
    samples = bytes(128 + round(90 * math.exp(-i / 150) * math.sin(2 * math.pi * (1800 - i) * i / rate)) for i in range(n))
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate, 1, 8)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", n) + samples
    with open(name, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


if __name__ == "__main__":
    write_bmp("main_skin.bmp", main_skin())
    write_bmp("caption.bmp", caption())
    write_bmp("button_normal.bmp", button(BODY, 32, 0.8, 0))
    write_bmp("button_hover.bmp", button(GREEN, 32, 0.8, 0))
    write_bmp("button_pressed.bmp", button(GREEN, 32, -0.8, 0))
    write_bmp("button_disabled.bmp", button(GRAY, 20, 0.3, GRAY + 8))
    write_bmp("panel_tile.bmp", panel_tile())
    write_click("click.wav")
