"""Creatives of the offline ad SDK: made-up sponsors, each with a banner (640 x 100, the
standard 320 x 50 banner at twice the density) and a full-screen picture (960 x 540).

Drawn with plain rectangles, discs and a 5 x 7 block font, so the output is the same on every
machine and needs no font file."""

import os

from .png import encode_png

BANNER = (640, 100)
FULL = (960, 540)

# 5 x 7 glyphs, one string of five bits per row.
FONT = {
    "A": "01110 10001 10001 11111 10001 10001 10001",
    "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01111 10000 10000 10000 10000 10000 01111",
    "D": "11110 10001 10001 10001 10001 10001 11110",
    "E": "11111 10000 10000 11110 10000 10000 11111",
    "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01111 10000 10000 10011 10001 10001 01111",
    "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "11111 00100 00100 00100 00100 00100 11111",
    "J": "00111 00010 00010 00010 00010 10010 01100",
    "K": "10001 10010 10100 11000 10100 10010 10001",
    "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001",
    "N": "10001 11001 10101 10011 10001 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110",
    "P": "11110 10001 10001 11110 10000 10000 10000",
    "Q": "01110 10001 10001 10001 10101 10010 01101",
    "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110",
    "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110",
    "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010",
    "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 01010 00100 00100 00100 00100",
    "Z": "11111 00001 00010 00100 01000 10000 11111",
    "0": "01110 10011 10101 10101 10101 11001 01110",
    "1": "00100 01100 00100 00100 00100 00100 01110",
    "2": "01110 10001 00001 00010 00100 01000 11111",
    "3": "11110 00001 00001 01110 00001 00001 11110",
    "4": "00010 00110 01010 10010 11111 00010 00010",
    "5": "11111 10000 11110 00001 00001 10001 01110",
    "6": "01110 10000 10000 11110 10001 10001 01110",
    "7": "11111 00001 00010 00100 01000 01000 01000",
    "8": "01110 10001 10001 01110 10001 10001 01110",
    "9": "01110 10001 10001 01111 00001 00001 01110",
    " ": "00000 00000 00000 00000 00000 00000 00000",
    ".": "00000 00000 00000 00000 00000 01100 01100",
    ",": "00000 00000 00000 00000 01100 00100 01000",
    "!": "00100 00100 00100 00100 00100 00000 00100",
    "-": "00000 00000 00000 01110 00000 00000 00000",
    "'": "00100 00100 01000 00000 00000 00000 00000",
    "&": "01100 10010 10100 01000 10101 10010 01101",
    "%": "11001 11010 00010 00100 01000 01011 10011",
}


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = bytearray(w * h * 3)

    def rect(self, x0, y0, x1, y1, rgb):
        x0, x1 = max(0, int(x0)), min(self.w, int(x1))
        y0, y1 = max(0, int(y0)), min(self.h, int(y1))
        if x1 <= x0:
            return
        row = bytes(rgb) * (x1 - x0)
        for y in range(y0, y1):
            i = (y * self.w + x0) * 3
            self.px[i:i + len(row)] = row

    def gradient(self, top, bottom):
        for y in range(self.h):
            t = y / max(1, self.h - 1)
            c = tuple(int(a + (b - a) * t + 0.5) for a, b in zip(top, bottom))
            self.rect(0, y, self.w, y + 1, c)

    def disc(self, cx, cy, r, rgb):
        for y in range(int(cy - r), int(cy + r) + 1):
            dy = y + 0.5 - cy
            if abs(dy) > r:
                continue
            half = (r * r - dy * dy) ** 0.5
            self.rect(cx - half + 0.5, y, cx + half + 0.5, y + 1, rgb)

    def ring(self, cx, cy, r, width, rgb, inner):
        self.disc(cx, cy, r, rgb)
        self.disc(cx, cy, r - width, inner)

    def text_width(self, text, scale):
        return len(text) * 6 * scale - scale

    def text(self, x, y, text, scale, rgb, shadow=None):
        if shadow:
            self.text(x + scale * 0.6, y + scale * 0.6, text, scale, shadow)
        for n, ch in enumerate(text.upper()):
            rows = FONT.get(ch, FONT[" "]).split()
            gx = x + n * 6 * scale
            for ry, bits in enumerate(rows):
                for rx, bit in enumerate(bits):
                    if bit == "1":
                        self.rect(gx + rx * scale, y + ry * scale,
                                  gx + (rx + 1) * scale, y + (ry + 1) * scale, rgb)

    def centred(self, y, text, scale, rgb, shadow=None, cx=None):
        cx = self.w / 2 if cx is None else cx
        self.text(int(cx - self.text_width(text, scale) / 2), y, text, scale, rgb, shadow)

    def png(self):
        return encode_png(self.w, self.h, self.px, 3)


def stripes(c, rgb, step, width):
    for x in range(-c.h, c.w, step):
        for y in range(c.h):
            c.rect(x + y, y, x + y + width, y + 1, rgb)


# Each sponsor: name, file stem, tagline, colours, and how its emblem is drawn.
SPONSORS = [
    {"name": "Velvet Pistons", "stem": "velvet_pistons", "tag": "Engine oil for every mile",
     "top": (96, 20, 44), "bottom": (28, 6, 16), "ink": (255, 214, 102), "emblem": "drop"},
    {"name": "Kumsal Cola", "stem": "kumsal_cola", "tag": "Cold. Fizzy. Turkish sunshine.",
     "top": (214, 40, 40), "bottom": (120, 12, 20), "ink": (255, 255, 255), "emblem": "bottle"},
    {"name": "Northgate Tyres", "stem": "northgate_tyres", "tag": "Grip when it rains",
     "top": (30, 44, 62), "bottom": (10, 14, 22), "ink": (120, 220, 255), "emblem": "tyre"},
    {"name": "Bluefin Insurance", "stem": "bluefin_insurance", "tag": "Dents happen. We pay.",
     "top": (16, 96, 160), "bottom": (8, 40, 80), "ink": (255, 255, 255), "emblem": "shield"},
]


def emblem(c, kind, cx, cy, r, ink, back):
    if kind == "drop":
        c.disc(cx, cy + r * 0.25, r * 0.7, ink)
        tip, base = cy - r, cy + r * 0.05
        for y in range(int(tip), int(base)):
            half = r * 0.66 * (y - tip) / (base - tip)
            c.rect(cx - half, y, cx + half, y + 1, ink)
    elif kind == "bottle":
        c.rect(cx - r * 0.35, cy - r * 0.4, cx + r * 0.35, cy + r, ink)
        c.rect(cx - r * 0.15, cy - r, cx + r * 0.15, cy - r * 0.3, ink)
        c.rect(cx - r * 0.35, cy + r * 0.05, cx + r * 0.35, cy + r * 0.3, back)
    elif kind == "tyre":
        c.ring(cx, cy, r, r * 0.38, (24, 24, 26), back)
        c.ring(cx, cy, r * 0.55, r * 0.08, ink, back)
        c.disc(cx, cy, r * 0.18, ink)
    elif kind == "shield":
        c.rect(cx - r * 0.7, cy - r, cx + r * 0.7, cy + r * 0.2, ink)
        for i in range(int(r * 0.8)):
            half = r * 0.7 * (1 - i / (r * 0.8))
            c.rect(cx - half, cy + r * 0.2 + i, cx + half, cy + r * 0.2 + i + 1, ink)


def fitting(c, text, width, largest):
    return max(1, min(largest, int(width // c.text_width(text, 1))))


def banner(s):
    c = Canvas(*BANNER)
    c.gradient(s["top"], s["bottom"])
    emblem(c, s["emblem"], 58, 50, 34, s["ink"], s["bottom"])
    c.text(112, 18, s["name"], fitting(c, s["name"], c.w - 130, 5), s["ink"], shadow=(0, 0, 0))
    c.text(114, 64, s["tag"], 2, (235, 235, 235))
    return c.png()


def full(s):
    c = Canvas(*FULL)
    c.gradient(s["top"], s["bottom"])
    stripes(c, tuple(min(255, v + 14) for v in s["top"]), 90, 30)
    emblem(c, s["emblem"], c.w / 2, 170, 90, s["ink"], s["top"])
    scale = fitting(c, s["name"], c.w - 80, 10)
    c.centred(340 - scale * 4, s["name"], scale, s["ink"], shadow=(0, 0, 0))
    c.centred(396, s["tag"], 4, (240, 240, 240))
    note = "A MADE-UP SPONSOR"
    half = c.text_width(note, 3) / 2 + 24
    c.rect(c.w / 2 - half, 452, c.w / 2 + half, 498, s["ink"])
    c.centred(465, note, 3, s["bottom"])
    return c.png()


def generate(root, log):
    out = os.path.join(root, "ads")
    os.makedirs(out, exist_ok=True)
    for s in SPONSORS:
        for suffix, make in (("banner", banner), ("full", full)):
            path = os.path.join(out, "%s_%s.png" % (s["stem"], suffix))
            with open(path, "wb") as f:
                f.write(make(s))
            log(path)
