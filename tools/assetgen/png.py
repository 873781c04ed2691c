"""Minimal PNG writer (8-bit RGB or RGBA, non-interlaced) on top of zlib."""

import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _filter_rows(raw, width, height, channels):
    """Pick a filter per row by the usual minimum-sum-of-absolute-values rule;
    it costs little and shrinks smooth gradients a lot."""
    stride = width * channels
    out = bytearray()
    prev = bytes(stride)
    for y in range(height):
        row = raw[y * stride:(y + 1) * stride]
        cands = [(0, bytes(row))]
        sub = bytearray(stride)
        up = bytearray(stride)
        avg = bytearray(stride)
        pae = bytearray(stride)
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            upper = prev[i]
            ul = prev[i - channels] if i >= channels else 0
            x = row[i]
            sub[i] = (x - left) & 0xFF
            up[i] = (x - upper) & 0xFF
            avg[i] = (x - ((left + upper) >> 1)) & 0xFF
            pae[i] = (x - _paeth(left, upper, ul)) & 0xFF
        cands += [(1, bytes(sub)), (2, bytes(up)), (3, bytes(avg)), (4, bytes(pae))]
        best = min(cands, key=lambda c: sum(b if b < 128 else 256 - b for b in c[1]))
        out.append(best[0])
        out += best[1]
        prev = row
    return bytes(out)


def encode_png(width, height, pixels, channels=4):
    """pixels: bytes-like of height*width*channels values, rows top to bottom."""
    if channels not in (3, 4):
        raise ValueError("channels must be 3 or 4")
    if len(pixels) != width * height * channels:
        raise ValueError("pixel buffer has the wrong size")
    colour_type = 6 if channels == 4 else 2
    ihdr = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    idat = zlib.compress(_filter_rows(bytes(pixels), width, height, channels), 9)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", ihdr) + _chunk(b"IDAT", idat)
            + _chunk(b"IEND", b""))


def write_png(path, width, height, pixels, channels=4):
    with open(path, "wb") as f:
        f.write(encode_png(width, height, pixels, channels))
