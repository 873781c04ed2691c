#!/usr/bin/env python3
"""Checks a garage screenshot: the car really drawn in the middle of the screen, shaped like a
car and casting a shadow, and the money label drawn at the top, so a blank or half-drawn
window, a box of a car or a car floating without a shadow fails.

usage: check_screenshot.py FILE.png
"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color = struct.unpack(">IIBB", body[:10])
            if depth != 8 or color not in (2, 6):
                raise ValueError("expected 8-bit RGB or RGBA")
            channels = 3 if color == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def region(img, x0, y0, x1, y1):
    w, h, ch, rows = img
    out = []
    for y in range(int(y0 * h), int(y1 * h)):
        row = rows[y]
        for x in range(int(x0 * w), int(x1 * w)):
            out.append(tuple(row[x * ch:x * ch + 3]))
    return out


def main():
    img = read_png(sys.argv[1])
    w, h = img[0], img[1]
    if w < 320 or h < 240:
        print(f"screenshot too small: {w}x{h}")
        return 1
    failures = []
    # The car stands in the middle of the garage. The clear colour and the sky gradient
    # are the same along a row, so count pixels unlike their row's left edge.
    _, _, ch, rows = img
    changed = total = 0
    for y in range(int(0.35 * h), int(0.80 * h)):
        row = rows[y]
        edge = row[0:3]
        for x in range(int(0.30 * w), int(0.70 * w)):
            total += 1
            if max(abs(row[x * ch + k] - edge[k]) for k in range(3)) > 24:
                changed += 1
    if changed < total * 0.05:
        failures.append(f"car area: only {changed} of {total} pixels differ from the background")
    # The money label sits at the top right: its gold glyphs (a bright red and green, far
    # less blue) must be there, with the backdrop between them (the garage camera moves, so
    # the backdrop may be a lit wall or a dark one).
    label = region(img, 0.86, 0.02, 0.99, 0.10)
    is_gold = lambda r, g, b: r > 200 and g > 160 and b < 150 and r - b > 80
    gold = sum(1 for p in label if is_gold(*p))
    backdrop = len(label) - gold
    if gold < 80 or backdrop < 80:
        failures.append(f"no money label drawn at the top right (gold {gold}, backdrop {backdrop} pixels)")
    # Not a box: a box's upright edges stay upright on screen, so its left outline jumps from
    # the cabin to the body in one step. A car's raked pillar and rounded shoulder move the
    # outline a few pixels a row, row after row.
    lefts = []
    for y in range(int(0.30 * h), int(0.52 * h)):
        bg = rows[y][int(0.30 * w) * ch:int(0.30 * w) * ch + 3]
        found = None
        for x in range(int(0.30 * w), int(0.62 * w)):  # left of the buttons
            if max(abs(rows[y][x * ch + k] - bg[k]) for k in range(3)) > 30:
                found = x
                break
        lefts.append(found)
    gradual = sum(1 for a, b in zip(lefts, lefts[1:])
                  if a is not None and b is not None and 0 < abs(a - b) <= 6)
    if gradual < 12:
        failures.append(f"car outline: only {gradual} rows where it slopes; a box has none")
    # The shadow: the turntable (a blue grey, bluer than the floor and greyer than the glass)
    # shows a patch much darker than its lit part, wherever the orbiting camera looks from.
    table = sorted(sum(p) / 3 for p in region(img, 0.05, 0.50, 0.95, 0.85)
                   if 18 <= p[2] - p[0] <= 36 and 12 <= p[2] - p[1] <= 26 and sum(p) > 120)
    lit = table[int(len(table) * 0.9)] if table else 0
    shaded = sum(1 for b in table if b < 0.75 * lit)
    if shaded < 12000:
        failures.append(f"no shadow on the turntable: {shaded} darkened pixels of {len(table)}")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
