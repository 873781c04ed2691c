"""Tiny software rasteriser: images are functions of normalised (x, y), sampled on a grid."""

import math
import random


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def mix(a, b, t):
    return a + (b - a) * t


def mix3(c0, c1, t):
    return (mix(c0[0], c1[0], t), mix(c0[1], c1[1], t), mix(c0[2], c1[2], t))


def smoothstep(e0, e1, v):
    t = clamp((v - e0) / (e1 - e0))
    return t * t * (3.0 - 2.0 * t)


def hex_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def coverage(d, aa):
    """Area coverage of a signed distance (negative inside) for an edge width aa."""
    return clamp(0.5 - d / aa)


# Signed distance functions, negative inside.

def sd_circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def sd_box(x, y, cx, cy, hw, hh, r=0.0):
    qx = abs(x - cx) - hw + r
    qy = abs(y - cy) - hh + r
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def sd_segment(x, y, ax, ay, bx, by, r):
    px, py = x - ax, y - ay
    dx, dy = bx - ax, by - ay
    h = clamp((px * dx + py * dy) / (dx * dx + dy * dy))
    return math.hypot(px - dx * h, py - dy * h) - r


def sd_polygon(x, y, pts):
    """Exact distance to a simple polygon given as a list of (x, y)."""
    d = (x - pts[0][0]) ** 2 + (y - pts[0][1]) ** 2
    s = 1.0
    n = len(pts)
    j = n - 1
    for i in range(n):
        ex, ey = pts[j][0] - pts[i][0], pts[j][1] - pts[i][1]
        wx, wy = x - pts[i][0], y - pts[i][1]
        h = clamp((wx * ex + wy * ey) / (ex * ex + ey * ey))
        bx, by = wx - ex * h, wy - ey * h
        d = min(d, bx * bx + by * by)
        c1 = y >= pts[i][1]
        c2 = y < pts[j][1]
        c3 = ex * wy > ey * wx
        if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
            s = -s
        j = i
    return s * math.sqrt(d)


class TileNoise:
    """Value noise on a square lattice that wraps, so the result tiles."""

    def __init__(self, period, seed):
        rng = random.Random(seed)
        self.period = period
        self.grid = [rng.random() for _ in range(period * period)]

    def at(self, x, y):
        p = self.period
        x *= p
        y *= p
        ix, iy = math.floor(x), math.floor(y)
        fx, fy = x - ix, y - iy
        fx = fx * fx * (3 - 2 * fx)
        fy = fy * fy * (3 - 2 * fy)
        x0, y0 = ix % p, iy % p
        x1, y1 = (x0 + 1) % p, (y0 + 1) % p
        g = self.grid
        a = g[y0 * p + x0]
        b = g[y0 * p + x1]
        c = g[y1 * p + x0]
        d = g[y1 * p + x1]
        return mix(mix(a, b, fx), mix(c, d, fx), fy)


class Fbm:
    """Sum of tiling noise octaves; each octave doubles the lattice so tiling survives."""

    def __init__(self, base_period, octaves, seed, gain=0.5):
        self.layers = [TileNoise(base_period << i, seed * 101 + i) for i in range(octaves)]
        amps = [gain ** i for i in range(octaves)]
        total = sum(amps)
        self.amps = [a / total for a in amps]

    def at(self, x, y):
        return sum(a * n.at(x, y) for a, n in zip(self.amps, self.layers))


def render(width, height, fn, ss=1):
    """fn(x, y) -> (r, g, b, a) in 0..1 with x, y in 0..1 (y down).
    Samples are averaged premultiplied so edges do not fringe."""
    out = bytearray(width * height * 4)
    inv = 1.0 / ss
    i = 0
    for py in range(height):
        for px in range(width):
            r = g = b = a = 0.0
            for sy in range(ss):
                y = (py + (sy + 0.5) * inv) / height
                for sx in range(ss):
                    x = (px + (sx + 0.5) * inv) / width
                    cr, cg, cb, ca = fn(x, y)
                    r += cr * ca
                    g += cg * ca
                    b += cb * ca
                    a += ca
            if a > 0.0:
                r /= a
                g /= a
                b /= a
            a /= ss * ss
            out[i] = int(clamp(r) * 255.0 + 0.5)
            out[i + 1] = int(clamp(g) * 255.0 + 0.5)
            out[i + 2] = int(clamp(b) * 255.0 + 0.5)
            out[i + 3] = int(clamp(a) * 255.0 + 0.5)
            i += 4
    return out


def rgba_to_rgb(buf):
    """Drop alpha for images that are always opaque (smaller files)."""
    out = bytearray(len(buf) // 4 * 3)
    out[0::3] = buf[0::4]
    out[1::3] = buf[1::4]
    out[2::3] = buf[2::4]
    return out
