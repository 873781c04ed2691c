"""Car wraps, ground textures, sprites and the game icon."""

import math
import os
import random

from . import skies
from .png import write_png
from .raster import (Fbm, clamp, coverage, hex_rgb, mix3, render, rgba_to_rgb,
                     sd_box, sd_circle, sd_polygon, sd_segment, smoothstep)


def _frac(v):
    return v - math.floor(v)


def _tri(v):
    """Triangle wave 0..1..0 with period 1."""
    f = _frac(v)
    return 1.0 - abs(2.0 * f - 1.0)


def _over(dst, src, a):
    return mix3(dst, src, clamp(a))


# ---------------------------------------------------------------- wraps (256x256)

def wrap_stripes():
    navy, white, red = hex_rgb("1d2b53"), hex_rgb("f4f4f0"), hex_rgb("e0302a")
    aa = 1.5 * 4.0 / 256  # one and a half pixels in band units

    def fn(x, y):
        t = (x + y) * 4.0  # integer count of bands across, so the texture tiles
        f = _frac(t)
        c = navy
        c = _over(c, white, coverage(abs(f - 0.30) - 0.16, aa))
        c = _over(c, red, coverage(abs(f - 0.62) - 0.04, aa))
        c = _over(c, red, coverage(abs(f - 0.74) - 0.02, aa))
        return (*c, 1.0)
    return fn


def wrap_checker():
    dark, light = hex_rgb("151515"), hex_rgb("ededed")

    def fn(x, y):
        cx, cy = math.floor(x * 8), math.floor(y * 8)
        c = light if (cx + cy) % 2 == 0 else dark
        # faint diagonal sheen so it does not look flat on a body panel
        s = 0.06 * math.sin(2 * math.pi * (x - y))
        return (clamp(c[0] + s), clamp(c[1] + s), clamp(c[2] + s), 1.0)
    return fn


def wrap_flames():
    base_top, base_bot = hex_rgb("14061e"), hex_rgb("2a0a24")
    red, orange, yellow, white = hex_rgb("c81e12"), hex_rgb("f57a10"), hex_rgb("ffd23a"), hex_rgb("fff6cf")
    noise = Fbm(4, 3, seed=31)

    def fn(x, y):
        h = 1.0 - y  # height from the bottom edge
        wob = 0.05 * math.sin(2 * math.pi * (1.6 * y + 2 * x)) + 0.03 * (noise.at(x, y) - 0.5)
        tongue = (0.5 + 0.5 * math.cos(2 * math.pi * (5 * (x + wob)))) ** 1.6
        edge = 0.28 + 0.5 * tongue * (0.8 + 0.2 * math.sin(2 * math.pi * 3 * x))
        d = edge - h  # > 0 inside the flame, larger deeper in
        bg = mix3(base_bot, base_top, h)
        if d <= -0.02:
            return (*bg, 1.0)
        depth = clamp(d / 0.45)
        if depth < 0.25:
            col = mix3(red, orange, depth / 0.25)
        elif depth < 0.6:
            col = mix3(orange, yellow, (depth - 0.25) / 0.35)
        else:
            col = mix3(yellow, white, (depth - 0.6) / 0.4)
        return (*mix3(bg, col, coverage(-d, 0.012)), 1.0)
    return fn


def wrap_camo():
    n1 = Fbm(4, 4, seed=7)
    n2 = Fbm(4, 4, seed=8)
    cols = [hex_rgb("5a6b3a"), hex_rgb("7d7a4c"), hex_rgb("3b3a26"), hex_rgb("1e1f17")]
    soft = 0.012

    def fn(x, y):
        a = n1.at(x, y)
        b = n2.at(x, y)
        c = cols[0]
        c = _over(c, cols[1], smoothstep(0.52 - soft, 0.52 + soft, a))
        c = _over(c, cols[2], smoothstep(0.55 - soft, 0.55 + soft, b))
        c = _over(c, cols[3], smoothstep(0.60 - soft, 0.60 + soft, a * 0.5 + b * 0.6))
        return (*c, 1.0)
    return fn


def wrap_carbon():
    cells = 32  # a multiple of four keeps the 2x2 twill tiling

    def fn(x, y):
        u, v = x * cells, y * cells
        cx, cy = math.floor(u), math.floor(v)
        fu, fv = u - cx, v - cy
        horizontal = ((cx + cy) % 4) < 2
        across = fv if horizontal else fu
        along = fu if horizontal else fv
        bulge = math.sin(math.pi * across)  # each tow is a rounded bundle
        fibres = 0.5 + 0.5 * math.sin(2 * math.pi * 6 * across)
        shade = 0.06 + 0.20 * bulge ** 1.5 + 0.05 * fibres
        shade *= 0.85 + 0.15 * math.sin(math.pi * along)
        if horizontal:
            shade *= 1.15  # the two directions catch the light differently
        return (shade, shade, shade * 1.08, 1.0)
    return fn


def wrap_dots():
    bg, dot, ring = hex_rgb("e8327c"), hex_rgb("fff3f8"), hex_rgb("7b1442")
    cols, rows = 8, 8
    aa = 1.5 / 256

    def fn(x, y):
        ry = y * rows
        row = math.floor(ry)
        off = 0.5 if row % 2 else 0.0
        rx = x * cols + off
        cx = math.floor(rx) + 0.5
        d = math.hypot(rx - cx, ry - (row + 0.5)) / cols
        c = bg
        c = _over(c, ring, coverage(d - 0.042, aa))
        c = _over(c, dot, coverage(d - 0.034, aa))
        return (*c, 1.0)
    return fn


def wrap_number():
    blue, orange, white, black = hex_rgb("7fc3e6"), hex_rgb("f26b1d"), hex_rgb("fafafa"), hex_rgb("111111")
    aa = 1.5 / 256

    def seven(x, y):
        return min(sd_segment(x, y, 0.40, 0.34, 0.61, 0.34, 0.045),
                   sd_segment(x, y, 0.61, 0.34, 0.47, 0.67, 0.045))

    def fn(x, y):
        c = blue
        c = _over(c, orange, coverage(abs(y - 0.5) - 0.30, aa))
        c = _over(c, blue, coverage(abs(y - 0.5) - 0.24, aa))
        c = _over(c, orange, coverage(abs(y - 0.5) - 0.20, aa))
        d = sd_circle(x, y, 0.5, 0.5, 0.26)
        c = _over(c, black, coverage(d - 0.012, aa))
        c = _over(c, white, coverage(d, aa))
        c = _over(c, black, coverage(seven(x, y), aa))
        return (*c, 1.0)
    return fn


def wrap_zigzag():
    cols = [hex_rgb("2b1b5e"), hex_rgb("f0c419"), hex_rgb("e9e4f5")]

    def fn(x, y):
        t = y * 6 + _tri(x * 8) * 0.5
        idx = math.floor(t * 3)
        f = t * 3 - idx
        c = cols[idx % 3]
        n = cols[(idx + 1) % 3]
        # blend only across the boundary within roughly a pixel
        w = 3 * 6 / 256.0
        return (*mix3(c, n, smoothstep(1 - w, 1.0, f)), 1.0)
    return fn


WRAPS = [wrap_stripes, wrap_checker, wrap_flames, wrap_camo, wrap_carbon, wrap_dots,
         wrap_number, wrap_zigzag]


# ---------------------------------------------------------------- ground (128x128, tiling)

def _pixel_noise(size, seed):
    rng = random.Random(seed)
    return [rng.random() for _ in range(size * size)]


def _ground(size, seed, colour_fn):
    grain = _pixel_noise(size, seed)

    def fn(x, y):
        px = int(x * size) % size
        py = int(y * size) % size
        return (*colour_fn(x, y, grain[py * size + px]), 1.0)
    return fn


def _specks(size, count, seed, rmin, rmax):
    """Random round specks placed on a wrapping plane, as a lookup per pixel."""
    rng = random.Random(seed)
    field = [0.0] * (size * size)
    for _ in range(count):
        cx, cy = rng.random() * size, rng.random() * size
        r = rng.uniform(rmin, rmax)
        s = rng.choice((-1.0, 1.0)) * rng.uniform(0.5, 1.0)
        ri = int(r) + 2
        for dy in range(-ri, ri + 1):
            for dx in range(-ri, ri + 1):
                px, py = int(cx) + dx, int(cy) + dy
                d = math.hypot(px + 0.5 - cx, py + 0.5 - cy)
                k = clamp(r + 0.5 - d)
                if k > 0:
                    i = (py % size) * size + (px % size)
                    field[i] = s * k if abs(s * k) > abs(field[i]) else field[i]
    return field


def ground_asphalt(size):
    low = Fbm(4, 4, seed=101)
    specks = _specks(size, 260, 102, 0.4, 1.2)

    def col(x, y, g):
        v = 0.20 + 0.07 * (low.at(x, y) - 0.5) + 0.06 * (g - 0.5)
        s = specks[int(y * size) % size * size + int(x * size) % size]
        v += 0.10 * s if s > 0 else 0.06 * s
        return (v, v, v * 1.04)
    return _ground(size, 103, col)


def ground_grass(size):
    low = Fbm(4, 4, seed=201)
    mid = Fbm(16, 2, seed=202)
    dark, light, dry = hex_rgb("2f5a1e"), hex_rgb("5f9a34"), hex_rgb("8a9a45")

    def col(x, y, g):
        t = clamp(0.5 + 1.3 * (mid.at(x, y) - 0.5) + 0.5 * (g - 0.5))
        c = mix3(dark, light, t)
        c = mix3(c, dry, clamp((low.at(x, y) - 0.55) * 3))
        return c
    return _ground(size, 203, col)


def ground_dirt(size):
    low = Fbm(4, 4, seed=301)
    pebbles = _specks(size, 90, 302, 0.8, 2.4)
    dark, light = hex_rgb("4e3621"), hex_rgb("8c6a45")

    def col(x, y, g):
        t = clamp(0.5 + 1.2 * (low.at(x, y) - 0.5) + 0.25 * (g - 0.5))
        c = mix3(dark, light, t)
        s = pebbles[int(y * size) % size * size + int(x * size) % size]
        if s > 0:
            c = mix3(c, hex_rgb("a89277"), 0.6 * s)
        elif s < 0:
            c = mix3(c, hex_rgb("2e1f12"), -0.5 * s)
        return c
    return _ground(size, 303, col)


def ground_concrete(size):
    low = Fbm(2, 5, seed=401)
    pores = _specks(size, 140, 402, 0.3, 0.8)

    def col(x, y, g):
        v = 0.62 + 0.08 * (low.at(x, y) - 0.5) + 0.04 * (g - 0.5)
        s = pores[int(y * size) % size * size + int(x * size) % size]
        if s < 0:
            v += 0.18 * s
        return (v, v * 0.99, v * 0.96)
    return _ground(size, 403, col)


def ground_bark(size):
    grain = Fbm(2, 4, seed=601)
    dark, light = hex_rgb("3a2716"), hex_rgb("7a5636")

    def col(x, y, g):
        # Vertical furrows, wobbling a little up the trunk.
        t = _tri(x * 6 + 0.3 * grain.at(x, y))
        return mix3(dark, light, clamp(0.2 + 0.7 * t + 0.2 * (g - 0.5)))
    return _ground(size, 603, col)


def ground_leaves(size):
    low = Fbm(8, 3, seed=701)
    dark, light = hex_rgb("24461c"), hex_rgb("5c9a3c")

    def col(x, y, g):
        return mix3(dark, light, clamp(0.5 + 1.4 * (low.at(x, y) - 0.5) + 0.3 * (g - 0.5)))
    return _ground(size, 703, col)


def ground_water(size):
    waves = Fbm(4, 3, seed=801)
    deep, light = hex_rgb("9fb9c9"), hex_rgb("e6f0f4")

    def col(x, y, g):
        return mix3(deep, light, clamp(0.45 + 1.5 * (waves.at(x, y) - 0.5) + 0.1 * (g - 0.5)))
    return _ground(size, 803, col)


def snow_cover(seed, under):
    """Snow over a ground: drifts of white with faint blue shade, the ground showing through
    in a few thin patches."""
    def make(size):
        drift = Fbm(4, 4, seed=seed)
        sparkle = _pixel_noise(size, seed + 1)
        base = under(size)
        snow, shade = (0.97, 0.98, 1.0), (0.80, 0.86, 0.94)

        def fn(x, y):
            px, py = int(x * size) % size, int(y * size) % size
            d = drift.at(x, y)
            c = mix3(shade, snow, clamp(0.3 + 1.6 * (d - 0.4)))
            if sparkle[py * size + px] > 0.985:
                c = (1.0, 1.0, 1.0)
            bare = clamp((0.30 - d) * 8)  # the low hollows let the ground through
            g = base(x, y)
            return (*mix3(c, g[:3], 0.7 * bare), 1.0)
        return fn
    return make


GROUNDS = [("asphalt", ground_asphalt), ("grass", ground_grass), ("dirt", ground_dirt),
           ("concrete", ground_concrete), ("bark", ground_bark), ("leaves", ground_leaves),
           ("water", ground_water)]

# The snowy look of the eight ground materials, chosen by the weather.
SNOW_GROUNDS = [("snow_grass", snow_cover(901, ground_grass)),
                ("snow_asphalt", snow_cover(911, ground_asphalt)),
                ("snow_concrete", snow_cover(921, ground_concrete)),
                ("snow_water", snow_cover(931, ground_water)),
                ("snow_bark", snow_cover(941, ground_bark)),
                ("snow_leaves", snow_cover(951, ground_leaves)),
                ("snow_roof", snow_cover(961, ground_concrete)),
                ("snow_dirt", snow_cover(971, ground_dirt))]


# ---------------------------------------------------------------- sprites on transparency

def parking_marking():
    wear = Fbm(8, 3, seed=501)
    aa = 1.5 / 256
    white = (0.97, 0.97, 0.95)

    def fn(x, y):
        d = min(sd_box(x, y, 0.07, 0.5, 0.03, 0.46),
                sd_box(x, y, 0.93, 0.5, 0.03, 0.46),
                sd_box(x, y, 0.5, 0.07, 0.46, 0.03))
        a = coverage(d, aa) * (0.70 + 0.30 * smoothstep(0.3, 0.6, wear.at(x, y)))
        return (*white, a)
    return fn


def lock_icon():
    aa = 1.2 / 64
    gold_hi, gold_lo = hex_rgb("ffd86b"), hex_rgb("c98a16")
    steel_hi, steel_lo = hex_rgb("e6e9ee"), hex_rgb("8c939c")
    outline = hex_rgb("2a1f0a")

    def fn(x, y):
        ring = abs(sd_circle(x, y, 0.5, 0.40, 0.17)) - 0.055
        shackle = max(ring, y - 0.46)
        body = sd_box(x, y, 0.5, 0.66, 0.30, 0.22, 0.07)
        hole = min(sd_circle(x, y, 0.5, 0.61, 0.065),
                   sd_polygon(x, y, [(0.47, 0.62), (0.53, 0.62), (0.55, 0.77), (0.45, 0.77)]))
        shape = min(shackle, body)
        a = coverage(shape - 0.035, aa)
        if a <= 0.0:
            return (0.0, 0.0, 0.0, 0.0)
        c = outline
        if shackle < body:
            c = _over(c, mix3(steel_hi, steel_lo, clamp((y - 0.2) / 0.3)), coverage(shackle, aa))
        c = _over(c, mix3(gold_hi, gold_lo, clamp((y - 0.44) / 0.44)), coverage(body, aa))
        c = _over(c, outline, coverage(hole, aa))
        return (*c, a)
    return fn


def guide_arrow():
    aa = 1.5 / 128
    pts = [(0.5, 0.07), (0.90, 0.50), (0.66, 0.50), (0.66, 0.93), (0.34, 0.93), (0.34, 0.50),
           (0.10, 0.50)]
    edge = hex_rgb("1a1a1a")

    def fn(x, y):
        d = sd_polygon(x, y, pts) - 0.015
        a = coverage(d - 0.03, aa)
        if a <= 0.0:
            return (0.0, 0.0, 0.0, 0.0)
        v = 1.0 - 0.18 * y  # white so the game can tint it
        return (*_over(edge, (v, v, v), coverage(d, aa)), a)
    return fn


def car_shadow():
    """The soft dark patch under a car: a rounded rectangle fading out at its edges."""
    def fn(x, y):
        d = sd_box(x, y, 0.5, 0.5, 0.3, 0.38, 0.12)
        a = 1.0 - smoothstep(-0.12, 0.1, d)
        return (0.0, 0.0, 0.0, 0.85 * a)
    return fn


def rain_drop():
    def fn(x, y):
        # y runs 0 at the tail to 1 at the head of the falling streak
        width = 0.12 + 0.26 * y ** 2
        across = abs(x - 0.5) / width
        a = clamp(1.0 - across) ** 1.5 * smoothstep(0.0, 0.7, y) * (1.0 - smoothstep(0.96, 1.0, y))
        return (0.82, 0.90, 1.0, a)
    return fn


def snow_flake():
    # Seen at a few metres a flake is a soft blur, not a crystal: a round glow with a
    # brighter heart and a slightly ragged rim.
    def fn(x, y):
        dx, dy = x - 0.5, y - 0.5
        r = math.sqrt(dx * dx + dy * dy)
        ang = math.atan2(dy, dx)
        edge = 0.36 + 0.035 * math.sin(ang * 5.0 + 0.7) + 0.02 * math.sin(ang * 9.0)
        a = clamp(1.0 - smoothstep(edge * 0.5, edge, r)) ** 1.2
        a = min(1.0, a * 0.85 + 0.3 * math.exp(-(r / 0.12) ** 2))
        return (0.96, 0.98, 1.0, a)
    return fn


# ---------------------------------------------------------------- dashboard lamps (64x64)
# Shapes on clear ground, each drawn twice: dark grey for a lamp that is off and white for
# one that is lit. The dashboard tints each lamp with its state's colour (white when off), so
# an off lamp reads dim and a lit one at the full strength of its colour.
LAMP_GREY = 0.4
LAMP_LIT = 1.0


def _lamp(shape, grey=LAMP_GREY):
    aa = 1.2 / 64

    def fn(x, y):
        return (grey, grey, grey, coverage(shape(x, y), aa))
    return fn


def lit(make):
    """The lit picture of a lamp made by `make`: the same shape in white."""
    off = make()

    def fn(x, y):
        return (LAMP_LIT, LAMP_LIT, LAMP_LIT, off(x, y)[3])
    return fn


def _ring(x, y, cx, cy, r, w):
    return abs(sd_circle(x, y, cx, cy, r)) - w


def lamp_abs():
    def shape(x, y):
        d = _ring(x, y, 0.5, 0.5, 0.24, 0.045)
        arcs = max(_ring(x, y, 0.5, 0.5, 0.40, 0.04), abs(y - 0.5) - 0.2, 0.3 - abs(x - 0.5))
        bar = sd_segment(x, y, 0.5, 0.38, 0.5, 0.54, 0.045)
        dot = sd_circle(x, y, 0.5, 0.64, 0.05)
        return min(d, arcs, bar, dot)
    return _lamp(shape)


def lamp_esp():
    def shape(x, y):
        body = sd_polygon(x, y, [(0.22, 0.50), (0.34, 0.30), (0.66, 0.30), (0.78, 0.50),
                                 (0.78, 0.58), (0.22, 0.58)])
        glass = sd_polygon(x, y, [(0.33, 0.46), (0.40, 0.35), (0.60, 0.35), (0.67, 0.46)])
        car = max(body, -glass)
        skids = min(sd_segment(x, y, 0.28, 0.70, 0.36, 0.86, 0.035),
                    sd_segment(x, y, 0.36, 0.86, 0.30, 0.94, 0.035),
                    sd_segment(x, y, 0.68, 0.70, 0.76, 0.86, 0.035),
                    sd_segment(x, y, 0.76, 0.86, 0.70, 0.94, 0.035))
        return min(car, skids)
    return _lamp(shape)


def lamp_park():
    def shape(x, y):
        ring = _ring(x, y, 0.5, 0.5, 0.36, 0.045)
        stem = sd_segment(x, y, 0.42, 0.32, 0.42, 0.70, 0.05)
        bowl = max(_ring(x, y, 0.52, 0.42, 0.10, 0.05), 0.42 - x)
        top = min(sd_segment(x, y, 0.42, 0.32, 0.52, 0.32, 0.05),
                  sd_segment(x, y, 0.42, 0.52, 0.52, 0.52, 0.05))
        return min(ring, stem, bowl, top)
    return _lamp(shape)


def lamp_headlights():
    def shape(x, y):
        lamp = max(sd_circle(x, y, 0.56, 0.5, 0.22), 0.56 - x)
        lamp = min(lamp, sd_box(x, y, 0.56, 0.5, 0.04, 0.22))
        beams = min(sd_segment(x, y, 0.14, 0.34, 0.42, 0.34, 0.035),
                    sd_segment(x, y, 0.14, 0.50, 0.42, 0.50, 0.035),
                    sd_segment(x, y, 0.14, 0.66, 0.42, 0.66, 0.035))
        return min(lamp, beams)
    return _lamp(shape)


def lamp_heat():
    def shape(x, y):
        stem = sd_segment(x, y, 0.5, 0.16, 0.5, 0.58, 0.06)
        bulb = sd_circle(x, y, 0.5, 0.68, 0.11)
        ticks = min(sd_segment(x, y, 0.58, 0.26, 0.68, 0.26, 0.025),
                    sd_segment(x, y, 0.58, 0.38, 0.68, 0.38, 0.025))
        waves = min(sd_segment(x, y, 0.14, 0.88, 0.30, 0.82, 0.03),
                    sd_segment(x, y, 0.30, 0.82, 0.46, 0.88, 0.03),
                    sd_segment(x, y, 0.54, 0.88, 0.70, 0.82, 0.03),
                    sd_segment(x, y, 0.70, 0.82, 0.86, 0.88, 0.03))
        return min(stem, bulb, ticks, waves)
    return _lamp(shape)


def lamp_fuel():
    def shape(x, y):
        body = sd_box(x, y, 0.40, 0.54, 0.17, 0.30, 0.03)
        window = sd_box(x, y, 0.40, 0.40, 0.10, 0.08)
        pump = max(body, -window)
        hose = min(sd_segment(x, y, 0.57, 0.40, 0.70, 0.48, 0.03),
                   sd_segment(x, y, 0.70, 0.48, 0.70, 0.74, 0.03),
                   sd_segment(x, y, 0.70, 0.74, 0.78, 0.74, 0.03),
                   sd_segment(x, y, 0.78, 0.74, 0.78, 0.30, 0.03))
        return min(pump, hose)
    return _lamp(shape)


def lamp_rpm():
    def shape(x, y):
        arc = max(_ring(x, y, 0.5, 0.58, 0.34, 0.045), y - 0.62)
        needle = sd_segment(x, y, 0.5, 0.58, 0.74, 0.36, 0.04)
        hub = sd_circle(x, y, 0.5, 0.58, 0.07)
        ticks = min(sd_segment(x, y, 0.5, 0.16, 0.5, 0.26, 0.03),
                    sd_segment(x, y, 0.20, 0.36, 0.27, 0.41, 0.03),
                    sd_segment(x, y, 0.80, 0.36, 0.73, 0.41, 0.03))
        return min(arc, needle, hub, ticks)
    return _lamp(shape)


def lamp_indicator(left):
    pts = [(0.12, 0.5), (0.46, 0.18), (0.46, 0.36), (0.88, 0.36), (0.88, 0.64), (0.46, 0.64),
           (0.46, 0.82)]
    if not left:
        pts = [(1.0 - px, py) for px, py in pts]

    def shape(x, y):
        return sd_polygon(x, y, pts)
    return _lamp(shape)


LAMPS = [("lamp_abs", lamp_abs), ("lamp_esp", lamp_esp), ("lamp_park", lamp_park),
         ("lamp_headlights", lamp_headlights), ("lamp_heat", lamp_heat),
         ("lamp_fuel", lamp_fuel), ("lamp_rpm", lamp_rpm),
         ("lamp_indicator_left", lambda: lamp_indicator(True)),
         ("lamp_indicator_right", lambda: lamp_indicator(False))]


# ---------------------------------------------------------------- icon

# The icon's shapes, in units of its width (y down), shared by the pictures and the SVG so
# the two cannot drift apart.
ICON_TOP, ICON_BOTTOM = "3a86f0", "15398a"
ICON_CAR, ICON_GLASS, ICON_TYRE, ICON_HUB = "ffc531", "1b3a7a", "1a1a1a", "c9ced6"
ICON_TILE = (0.5, 0.5, 0.46, 0.46, 0.17)       # centre, half size, corner radius
ICON_RING_INSET, ICON_RING_HALF = 0.035, 0.012  # the white ring inside the tile's edge
ICON_P_STEM = (0.335, 0.35, 0.065, 0.25)        # the P: stem box ...
ICON_P_BOWL = (0.405, 0.27, 0.135, 0.17)        # ... the bowl, a box with a round end ...
ICON_P_HOLE = (0.47, 0.27, 0.07, 0.08)          # ... and its hole, likewise
ICON_P_BOWL_R, ICON_P_HOLE_R, ICON_P_ROUND_X = 0.17, 0.08, 0.54
ICON_SILL = (0.5, 0.775, 0.31, 0.055, 0.035)    # the car's lower body, a rounded box
ICON_CABIN = [(0.31, 0.735), (0.39, 0.655), (0.61, 0.655), (0.71, 0.735)]
ICON_CABIN_ROUND = 0.015                        # the cabin is its outline grown by this
ICON_WINDOWS = [[(0.36, 0.725), (0.41, 0.675), (0.49, 0.675), (0.49, 0.725)],
                [(0.52, 0.725), (0.52, 0.675), (0.60, 0.675), (0.67, 0.725)]]
ICON_WHEEL_XS, ICON_WHEEL_Y = (0.34, 0.66), 0.83
ICON_ARCH_R, ICON_TYRE_R, ICON_HUB_R = 0.072, 0.058, 0.024

# Every size a desktop's icon theme asks for most; the SVG scales to the rest.
ICON_SIZES = (48, 64, 128, 256, 512)


def game_icon():
    top, bottom = hex_rgb(ICON_TOP), hex_rgb(ICON_BOTTOM)
    white = (1.0, 1.0, 1.0)
    car, glass, tyre, hub = (hex_rgb(c) for c in (ICON_CAR, ICON_GLASS, ICON_TYRE, ICON_HUB))

    def p_letter(x, y):
        stem = sd_box(x, y, *ICON_P_STEM)
        outer = min(sd_box(x, y, *ICON_P_BOWL), sd_circle(x, y, ICON_P_ROUND_X, ICON_P_BOWL[1],
                                                           ICON_P_BOWL_R))
        hole = min(sd_box(x, y, *ICON_P_HOLE), sd_circle(x, y, ICON_P_ROUND_X, ICON_P_HOLE[1],
                                                          ICON_P_HOLE_R))
        return min(stem, max(outer, -hole))

    def car_body(x, y):
        lower = sd_box(x, y, *ICON_SILL)
        cabin = sd_polygon(x, y, ICON_CABIN) - ICON_CABIN_ROUND
        body = min(lower, cabin)
        arches = min(sd_circle(x, y, wx, ICON_WHEEL_Y, ICON_ARCH_R) for wx in ICON_WHEEL_XS)
        return max(body, -arches)

    def windows(x, y):
        return min(sd_polygon(x, y, w) for w in ICON_WINDOWS)

    def fn(x, y, aa):
        bg = sd_box(x, y, *ICON_TILE)
        a = coverage(bg, aa)
        if a <= 0.0:
            return (0.0, 0.0, 0.0, 0.0)
        c = mix3(top, bottom, y)
        c = _over(c, white, coverage(abs(bg + ICON_RING_INSET) - ICON_RING_HALF, aa))
        c = _over(c, white, coverage(p_letter(x, y), aa))
        c = _over(c, car, coverage(car_body(x, y), aa))
        c = _over(c, glass, coverage(windows(x, y), aa))
        for wx in ICON_WHEEL_XS:
            c = _over(c, tyre, coverage(sd_circle(x, y, wx, ICON_WHEEL_Y, ICON_TYRE_R), aa))
            c = _over(c, hub, coverage(sd_circle(x, y, wx, ICON_WHEEL_Y, ICON_HUB_R), aa))
        return (*c, a)
    return fn


def game_icon_svg():
    """The same icon as an SVG on a 100-unit square."""
    def n(v):
        return ("%.2f" % (v * 100)).rstrip("0").rstrip(".")

    def points(pts):
        return " ".join("%s,%s" % (n(x), n(y)) for x, y in pts)

    def box(cx, cy, hw, hh, r=0.0):
        return 'x="%s" y="%s" width="%s" height="%s"%s' % (
            n(cx - hw), n(cy - hh), n(2 * hw), n(2 * hh), ' rx="%s"' % n(r) if r else "")

    def rounded_end(b, r):
        # A box whose right end is a half circle round (ICON_P_ROUND_X, centre y).
        cx, cy, hw, hh = b
        left, top, bottom = cx - hw, cy - r, cy + r
        return "M%s %sH%sA%s %s 0 0 1 %s %sH%sZ" % (
            n(left), n(top), n(ICON_P_ROUND_X), n(r), n(r), n(ICON_P_ROUND_X), n(bottom),
            n(left))

    tcx, tcy, thw, thh, tr = ICON_TILE
    ring = (tcx, tcy, thw - ICON_RING_INSET, thh - ICON_RING_INSET, tr - ICON_RING_INSET)
    lines = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 100 100">',
        '<defs>',
        '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="100" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="#%s"/><stop offset="1" stop-color="#%s"/>'
        '</linearGradient>' % (ICON_TOP, ICON_BOTTOM),
        '<mask id="arches"><rect width="100" height="100" fill="#fff"/>%s</mask>' % "".join(
            '<circle cx="%s" cy="%s" r="%s" fill="#000"/>' % (n(wx), n(ICON_WHEEL_Y),
                                                             n(ICON_ARCH_R))
            for wx in ICON_WHEEL_XS),
        '</defs>',
        '<rect %s fill="url(#sky)"/>' % box(*ICON_TILE),
        '<rect %s fill="none" stroke="#fff" stroke-width="%s"/>' % (box(*ring),
                                                                    n(2 * ICON_RING_HALF)),
        '<g fill="#fff">',
        '<rect %s/>' % box(*ICON_P_STEM),
        '<path fill-rule="evenodd" d="%s%s"/>' % (rounded_end(ICON_P_BOWL, ICON_P_BOWL_R),
                                                  rounded_end(ICON_P_HOLE, ICON_P_HOLE_R)),
        '</g>',
        '<g fill="#%s" mask="url(#arches)">' % ICON_CAR,
        '<rect %s/>' % box(*ICON_SILL),
        '<polygon points="%s" stroke="#%s" stroke-width="%s" stroke-linejoin="round"/>' % (
            points(ICON_CABIN), ICON_CAR, n(2 * ICON_CABIN_ROUND)),
        '</g>',
        '<g fill="#%s">%s</g>' % (ICON_GLASS, "".join(
            '<polygon points="%s"/>' % points(w) for w in ICON_WINDOWS)),
    ]
    for wx in ICON_WHEEL_XS:
        lines.append('<circle cx="%s" cy="%s" r="%s" fill="#%s"/>' % (
            n(wx), n(ICON_WHEEL_Y), n(ICON_TYRE_R), ICON_TYRE))
        lines.append('<circle cx="%s" cy="%s" r="%s" fill="#%s"/>' % (
            n(wx), n(ICON_WHEEL_Y), n(ICON_HUB_R), ICON_HUB))
    lines.append('</svg>')
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------- output

def generate(root, log):
    tex = os.path.join(root, "textures")
    icons = os.path.join(root, "icons")
    os.makedirs(tex, exist_ok=True)
    os.makedirs(icons, exist_ok=True)

    def save(path, w, h, fn, ss, opaque=False):
        buf = render(w, h, fn, ss)
        if opaque:
            write_png(path, w, h, rgba_to_rgb(buf), 3)
        else:
            write_png(path, w, h, buf, 4)
        log(path)

    for i, make in enumerate(WRAPS, start=1):
        save(os.path.join(tex, "wrap_%d.png" % i), 256, 256, make(), 2, opaque=True)
    for name, make in GROUNDS + SNOW_GROUNDS:
        save(os.path.join(tex, name + ".png"), 128, 128, make(128), 1, opaque=True)
    save(os.path.join(tex, "parking_marking.png"), 256, 256, parking_marking(), 2)
    save(os.path.join(tex, "lock_icon.png"), 64, 64, lock_icon(), 4)
    save(os.path.join(tex, "arrow.png"), 128, 128, guide_arrow(), 3)
    save(os.path.join(tex, "car_shadow.png"), 64, 64, car_shadow(), 2)
    save(os.path.join(tex, "rain_drop.png"), 16, 64, rain_drop(), 2)
    save(os.path.join(tex, "snow_flake.png"), 64, 64, snow_flake(), 3)
    for name, make in LAMPS:
        save(os.path.join(tex, name + ".png"), 64, 64, make(), 3)
        save(os.path.join(tex, name + "_lit.png"), 64, 64, lit(make), 3)
    for name, make in skies.CUBES:
        path = os.path.join(tex, name + ".png")
        write_png(path, skies.FACE * 6, skies.FACE, skies.render_cube(make()), 3)
        log(path)

    icon = game_icon()
    for size in ICON_SIZES:
        aa = 1.2 / size
        # The edges are antialiased by their distance already; the small sizes are sampled
        # finer for their thin lines, the large ones need no more.
        ss = 3 if size <= 64 else 2 if size <= 256 else 1
        save(os.path.join(icons, "kerbside-%d.png" % size), size, size,
             lambda x, y, aa=aa: icon(x, y, aa), ss)
    path = os.path.join(icons, "kerbside.svg")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(game_icon_svg())
    log(path)
