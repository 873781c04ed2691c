"""Facade textures for the open world's buildings: for each style a wall tile (colour and a
tangent-space normal map) and a window atlas (colour and an emissive map of the lit rooms).

A wall tile covers one bay by one floor of its style, so the windows, sills and lintels it
paints line up with the window quads and a brick is the same size on every building. A window
atlas holds ATLAS_COLS x ATLAS_ROWS different windows; each window quad on a building picks one
cell, so the rooms, blinds and lit windows vary without a visible repeat.

Pixels are computed directly (no supersampling); edges are softened over about a pixel.
"""

import math
import random

from .raster import Fbm, clamp, mix, mix3, smoothstep

FLOOR = 3.5  # metres from one floor line to the next, on every style
WALL_PX = 512
ATLAS_PX = 512
ATLAS_COLS, ATLAS_ROWS = 4, 6

# Per style: the wall tile's width (one bay), the window's place in its bay and floor
# (left and right from the bay's edge, bottom and top from the floor line), all in metres.
STYLES = {
    "grey": {"bay": 4.0, "win": (0.15, 3.85, 0.8, 3.4)},
    "brick": {"bay": 4.8, "win": (1.2, 3.6, 0.8, 2.5)},
    "warm": {"bay": 4.8, "win": (1.2, 3.6, 0.8, 2.5)},
}

# Brick courses: 48 to a floor and 22 bricks to a bay, so the bond repeats with the tile.
COURSES, BRICKS = 48, 22


def _hash(*ints):
    """A repeatable 0..1 value from integers (Python's hash is salted for strings)."""
    h = 2166136261
    for i in ints:
        h = ((h ^ (i & 0xFFFFFFFF)) * 16777619) & 0xFFFFFFFF
        h ^= h >> 13
        h = (h * 1274126177) & 0xFFFFFFFF
    h ^= h >> 16
    return h / 4294967296.0


def _grain(size, seed):
    rng = random.Random(seed)
    return [rng.random() for _ in range(size * size)]


def _band(v, lo, hi, soft):
    """1 inside [lo, hi], 0 outside, soft over `soft` on each edge."""
    return smoothstep(lo - soft, lo + soft, v) * (1.0 - smoothstep(hi - soft, hi + soft, v))


def _paint(style, fn):
    """Renders a wall tile: fn(a, z, grain) -> (r, g, b, height) with a metres along the bay
    (to the right seen from outside) and z metres up from the floor line. Returns the RGB bytes
    and the height field for the normal map."""
    bay = STYLES[style]["bay"]
    n = WALL_PX
    grain = _grain(n, {"grey": 11, "brick": 12, "warm": 13}[style])
    rgb = bytearray(n * n * 3)
    heights = [0.0] * (n * n)
    i = 0
    for py in range(n):
        z = (1.0 - (py + 0.5) / n) * FLOOR
        for px in range(n):
            a = (px + 0.5) / n * bay
            r, g, b, h = fn(a, z, grain[py * n + px])
            heights[py * n + px] = h
            rgb[i] = int(clamp(r) * 255.0 + 0.5)
            rgb[i + 1] = int(clamp(g) * 255.0 + 0.5)
            rgb[i + 2] = int(clamp(b) * 255.0 + 0.5)
            i += 3
    return rgb, heights


def normal_map(heights, n, style, strength):
    """Tangent-space normals from a height field (0..1 over `strength` millimetres of relief),
    glTF's convention: +X to the right, +Y up the picture, +Z out of the wall."""
    bay = STYLES[style]["bay"]
    dx_m, dy_m = bay / n, FLOOR / n
    k = strength / 1000.0
    out = bytearray(n * n * 3)
    i = 0
    for py in range(n):
        up = ((py - 1) % n) * n
        down = ((py + 1) % n) * n
        row = py * n
        for px in range(n):
            left, right = (px - 1) % n, (px + 1) % n
            # Slopes in metres of relief per metre of wall; "up" is towards the picture's top.
            sx = (heights[row + right] - heights[row + left]) * k / (2 * dx_m)
            sy = (heights[up + px] - heights[down + px]) * k / (2 * dy_m)
            nx, ny, nz = -sx, -sy, 1.0
            inv = 1.0 / math.sqrt(nx * nx + ny * ny + nz * nz)
            out[i] = int((nx * inv * 0.5 + 0.5) * 255.0 + 0.5)
            out[i + 1] = int((ny * inv * 0.5 + 0.5) * 255.0 + 0.5)
            out[i + 2] = int((nz * inv * 0.5 + 0.5) * 255.0 + 0.5)
            i += 3
    return out


def _streak(a, z, edges, top, fade, width):
    """Rain streaks running down from the ends of a sill at height `top`: 0..1 dirt, strongest
    just below it and gone `fade` metres lower."""
    if z > top or z < top - fade:
        return 0.0
    s = 0.0
    for e in edges:
        d = (a - e) / width
        if abs(d) < 3.0:
            s = max(s, math.exp(-d * d))
    return s * smoothstep(top - fade, top, z)


# ---------------------------------------------------------------- walls

def brick_wall():
    bay = STYLES["brick"]["bay"]
    course, pitch, mortar = FLOOR / COURSES, bay / BRICKS, 0.011
    px_m = bay / WALL_PX
    x0, x1, _, top = STYLES["brick"]["win"]
    # The soldier course over each window starts on a course line just below the head.
    lintel0 = math.floor(top / course) * course
    lintel1 = lintel0 + 3 * course
    soldier = (x1 - x0 + 0.2) / 35
    grime = Fbm(4, 3, seed=21)
    mottle = Fbm(8, 2, seed=22)

    def fn(a, z, g):
        tx, ty = a / bay, 1.0 - z / FLOOR
        if x0 - 0.1 <= a < x1 + 0.1 and lintel0 <= z < lintel1:
            col = int((a - (x0 - 0.1)) / soldier)
            fa = a - (x0 - 0.1) - col * soldier
            fz = z - lintel0
            d = min(fa, soldier - fa, fz, lintel1 - lintel0 - fz)
            brick_id = (1000 + col, 7)
        else:
            row = int(z / course)
            shift = pitch / 2 if row % 2 else 0.0
            col = int((a + shift) / pitch)
            fa = a + shift - col * pitch
            fz = z - row * course
            d = min(fa, pitch - fa, fz, course - fz)
            brick_id = (col % BRICKS, row)
        face = smoothstep(mortar / 2 - px_m * 0.6, mortar / 2 + px_m * 0.6, d)
        hsh = _hash(*brick_id, 5)
        if hsh < 0.06:
            base = (0.36, 0.17, 0.12)  # an over-fired brick
        elif hsh > 0.92:
            base = (0.70, 0.40, 0.26)  # a paler one
        else:
            t = _hash(*brick_id, 9)
            base = mix3((0.52, 0.23, 0.16), (0.64, 0.31, 0.21), t)
        m = 0.88 + 0.18 * mottle.at(tx, ty) + 0.10 * (g - 0.5)
        # Bricks darken a little towards their arrises.
        edge = 0.9 + 0.1 * smoothstep(mortar / 2, mortar / 2 + 0.012, d)
        brick = (base[0] * m * edge, base[1] * m * edge, base[2] * m * edge)
        mv = 0.62 + 0.08 * (g - 0.5)
        mort = (mv, mv * 0.96, mv * 0.9)
        c = mix3(mort, brick, face)
        dirt = 0.55 * _streak(a, z, (x0 - 0.08, x1 + 0.08), 0.65, 0.5, 0.05)
        dirt += 0.35 * smoothstep(0.55, 0.8, grime.at(tx, ty))
        c = mix3(c, (0.16, 0.13, 0.11), clamp(dirt) * 0.5)
        h = face * (0.85 + 0.15 * mottle.at(tx * 2, ty * 2)) if face > 0 else 0.0
        return (c[0], c[1], c[2], h)
    return fn


def render_wall():
    bay = STYLES["warm"]["bay"]
    x0, x1, y0, y1 = STYLES["warm"]["win"]
    px_m = bay / WALL_PX
    mottle = Fbm(4, 4, seed=31)
    fine = Fbm(32, 2, seed=32)
    joint = 0.022

    def fn(a, z, g):
        tx, ty = a / bay, 1.0 - z / FLOOR
        v = 0.92 + 0.12 * (mottle.at(tx, ty) - 0.5) + 0.05 * (g - 0.5)
        c = (0.86 * v, 0.74 * v, 0.58 * v)
        h = 0.5 + 0.15 * fine.at(tx, ty)
        # A painted surround and a sill round each window, standing a little proud.
        sur = _band(a, x0 - 0.16, x1 + 0.16, px_m) * _band(z, y0 - 0.2, y1 + 0.16, px_m)
        c = mix3(c, (0.94 * v, 0.91 * v, 0.85 * v), sur)
        h += 0.25 * sur
        sill = _band(a, x0 - 0.22, x1 + 0.22, px_m) * _band(z, y0 - 0.2, y0 - 0.02, px_m)
        c = mix3(c, (0.72, 0.71, 0.68), sill)
        h += 0.3 * sill
        # Rain has run down from the sill's ends and off the floor line's drip.
        dirt = 0.6 * _streak(a, z, (x0 - 0.2, x1 + 0.2), y0 - 0.2, 0.45, 0.06)
        dirt += 0.25 * (1.0 - smoothstep(0.0, 0.35, FLOOR - z)) * (0.5 + mottle.at(tx * 3, 0.3))
        c = mix3(c, (0.42, 0.37, 0.30), clamp(dirt) * 0.45)
        # Panel joints: along the floor line and up each bay's edge.
        dj = min(z, FLOOR - z, a, bay - a)
        groove = 1.0 - smoothstep(joint / 2 - px_m * 0.5, joint / 2 + px_m * 0.5, dj)
        c = mix3(c, (0.38, 0.33, 0.27), groove * 0.8)
        h = mix(h, 0.0, groove)
        return (c[0], c[1], c[2], h)
    return fn


def curtain_wall():
    bay = STYLES["grey"]["bay"]
    x0, x1, y0, y1 = STYLES["grey"]["win"]
    px_m = bay / WALL_PX
    streaks = Fbm(4, 3, seed=41)

    def alu(t):
        # A rounded aluminium cap: brighter along its crown, darker at its sides.
        s = math.sin(math.pi * clamp(t))
        v = 0.48 + 0.26 * s
        return (v, v * 1.02, v * 1.06)

    def fn(a, z, g):
        tx, ty = a / bay, 1.0 - z / FLOOR
        # The spandrel: a dark enamelled glass panel with a soft sky reflection.
        refl = 0.5 + 0.5 * math.sin(2.4 * tx + 1.3 * z / FLOOR + 0.4)
        v = 0.20 + 0.05 * refl + 0.02 * (g - 0.5) + 0.03 * (streaks.at(tx, ty * 0.3) - 0.5)
        c = (v * 0.95, v * 1.05, v * 1.18)
        h = 0.2
        # Transom caps at the window's sill and head.
        for edge in (y0, y1):
            t = (z - (edge - 0.06)) / 0.12
            if 0.0 <= t <= 1.0:
                c = alu(t)
                h = 0.6 + 0.4 * math.sin(math.pi * t)
        # Mullions at the bay's edges, standing out further than the transoms.
        m = min(a, bay - a)
        if m < bay - x1 + 0.02:
            t = (a + 0.17) / 0.34 if a < bay / 2 else (a - bay + 0.17) / 0.34
            c = alu(t)
            h = 0.6 + 0.4 * math.sin(math.pi * clamp(t))
        # A hairline where panel and frame meet.
        if abs(m - (bay - x1 + 0.02)) < px_m:
            c = (c[0] * 0.6, c[1] * 0.6, c[2] * 0.6)
        return (c[0], c[1], c[2], h)
    return fn


WALLS = {"grey": (curtain_wall, 25.0), "brick": (brick_wall, 12.0), "warm": (render_wall, 6.0)}


def wall(style):
    """(colour RGB bytes, normal map RGB bytes), each WALL_PX square."""
    make, relief = WALLS[style]
    rgb, heights = _paint(style, make())
    return rgb, normal_map(heights, WALL_PX, style, relief)


# ---------------------------------------------------------------- windows

def atlas_cell(index):
    """The atlas cell's uv rectangle (u0, v0, u1, v1), v0 at the top, inset half a texel so
    filtering never reads the neighbour."""
    col, row = index % ATLAS_COLS, index // ATLAS_COLS
    e = 0.5 / ATLAS_PX
    return (col / ATLAS_COLS + e, row / ATLAS_ROWS + e,
            (col + 1) / ATLAS_COLS - e, (row + 1) / ATLAS_ROWS - e)


def window_choice(style, height, side, floor, bay):
    """Which atlas cell a window shows: repeatable, different on every building."""
    seed = {"grey": 1, "brick": 2, "warm": 3}[style]
    return int(_hash(seed, height, side, floor, bay) * ATLAS_COLS * ATLAS_ROWS)


ROOM_WALLS = [(0.85, 0.8, 0.7), (0.75, 0.78, 0.8), (0.9, 0.85, 0.75), (0.7, 0.72, 0.62),
              (0.88, 0.78, 0.72)]
CURTAINS = [(0.55, 0.18, 0.15), (0.2, 0.3, 0.5), (0.75, 0.7, 0.55), (0.3, 0.45, 0.3),
            (0.85, 0.85, 0.8)]
LIGHTS = [(1.0, 0.82, 0.55), (1.0, 0.9, 0.7), (0.9, 0.92, 1.0)]


def _variant(style, index):
    rng = random.Random(7919 * {"grey": 1, "brick": 2, "warm": 3}[style] + index)
    lit = rng.random() < (0.45 if style == "grey" else 0.38)
    return {
        "lit": lit,
        "light": rng.choice(LIGHTS[2:] if style == "grey" else LIGHTS[:2]),
        "glow": rng.uniform(0.65, 1.0),
        "room": rng.choice(ROOM_WALLS),
        "lamp": rng.uniform(0.2, 0.8),
        "blind": rng.choice((0.0, 0.0, 0.15, 0.35, 0.6, 0.95)),
        "curtain_l": rng.choice((0.0, 0.0, 0.12, 0.22)),
        "curtain_r": rng.choice((0.0, 0.12, 0.18, 0.3)),
        "curtain": rng.choice(CURTAINS),
        "furniture": rng.uniform(0.1, 0.6),
        "furniture_h": rng.uniform(0.15, 0.35),
        "reflect": rng.uniform(0.0, 1.0),
        "dark": rng.uniform(0.05, 0.14),
    }


# Per style: the window's size in metres, its frame width, its glazing bars as
# (vertical positions, horizontal positions) across the glass, and the frame's colour.
FRAMES = {
    "grey": {"size": (3.7, 2.6), "frame": 0.05, "bars": ((0.5,), (0.13,)), "bar": 0.05,
             "colour": (0.3, 0.32, 0.35)},
    "brick": {"size": (2.4, 1.7), "frame": 0.08, "bars": ((0.5,), (0.5,)), "bar": 0.035,
              "colour": (0.9, 0.9, 0.86)},
    "warm": {"size": (2.4, 1.7), "frame": 0.07, "bars": ((1.0 / 3.0,), (0.28,)), "bar": 0.06,
             "colour": (0.93, 0.93, 0.91)},
}


def _window(style, v):
    """fn(s, t) -> ((r, g, b), (er, eg, eb)) across one window, s to the right and t down,
    both 0..1: its colour and what it gives off."""
    f = FRAMES[style]
    w, h = f["size"]
    fw, bw = f["frame"], f["bar"]
    verticals, horizontals = f["bars"]
    px_s, px_t = 1.0 / (ATLAS_PX / ATLAS_COLS), 1.0 / (ATLAS_PX / ATLAS_ROWS)
    light = v["light"] if v["lit"] else (0.0, 0.0, 0.0)
    glow = v["glow"] if v["lit"] else 0.0

    def fn(s, t):
        xm, ym = s * w, t * h  # metres from the top left
        # Frame and glazing bars.
        d = min(xm, w - xm, ym, h - ym) - fw
        for bs in verticals:
            d = min(d, abs(xm - bs * w) - bw / 2)
        for bt in horizontals:
            d = min(d, abs(ym - bt * h) - bw / 2)
        frame = 1.0 - smoothstep(-px_s * w * 0.5, px_s * w * 0.5, d)
        # The room behind: a back wall, a floor line, a lamp's pool of light and some furniture.
        room = v["room"]
        if v["lit"]:
            pool = math.exp(-((s - v["lamp"]) ** 2) / 0.08 - (t * 0.8) ** 2 / 0.3)
            k = (0.45 + 0.55 * pool) * glow
            inside = (room[0] * light[0] * k, room[1] * light[1] * k, room[2] * light[2] * k)
            emit = (light[0] * (0.35 + 0.65 * pool) * glow, light[1] * (0.35 + 0.65 * pool) * glow,
                    light[2] * (0.35 + 0.65 * pool) * glow)
        else:
            k = v["dark"] + 0.04 * (1.0 - t)
            inside = (room[0] * k, room[1] * k, room[2] * k * 1.1)
            emit = (0.0, 0.0, 0.0)
        if style == "grey" and v["lit"]:
            # Office ceiling strips.
            strip = _band(t, 0.16, 0.2, px_t) + _band(t, 0.3, 0.33, px_t)
            inside = mix3(inside, light, strip * 0.8)
            emit = mix3(emit, light, strip)
        furn = _band(s, v["furniture"], v["furniture"] + 0.3, px_s) * \
            smoothstep(1.0 - v["furniture_h"] - px_t, 1.0 - v["furniture_h"] + px_t, t)
        dim = 1.0 - 0.7 * furn
        inside = (inside[0] * dim, inside[1] * dim, inside[2] * dim)
        emit = (emit[0] * dim, emit[1] * dim, emit[2] * dim)
        # Venetian blinds let a little light through their slats; curtains hang at the sides.
        if t < v["blind"]:
            slat = 0.5 + 0.5 * math.sin(t * h / 0.09 * 2 * math.pi)
            bc = (0.78 + 0.12 * slat, 0.77 + 0.12 * slat, 0.74 + 0.12 * slat)
            lift = 0.35 if v["lit"] else 0.12
            inside = (bc[0] * lift + light[0] * 0.3 * glow, bc[1] * lift + light[1] * 0.3 * glow,
                      bc[2] * lift + light[2] * 0.3 * glow)
            emit = (emit[0] * 0.35 * slat, emit[1] * 0.35 * slat, emit[2] * 0.35 * slat)
        if style != "grey":
            cl, cr = v["curtain_l"], v["curtain_r"]
            in_curtain = s < cl or s > 1.0 - cr
            if in_curtain:
                fold = 0.75 + 0.25 * math.sin(s * w / 0.12 * 2 * math.pi)
                cc = v["curtain"]
                lift = 0.6 if v["lit"] else 0.18
                inside = (cc[0] * fold * lift, cc[1] * fold * lift, cc[2] * fold * lift)
                emit = (emit[0] * 0.3, emit[1] * 0.3, emit[2] * 0.3)
        # The glass mirrors a little sky, more where the room behind is dark.
        sky = mix3((0.62, 0.72, 0.82), (0.38, 0.5, 0.66), t)
        streak = 0.5 + 0.5 * math.sin((s * w * 0.6 + t * h) * 1.7 + v["reflect"] * 6.0)
        r = (0.18 if v["lit"] else 0.38) * (0.7 + 0.3 * streak)
        if style == "grey":
            # Curtain-wall glass is coated: it mirrors much more of the sky.
            sky = mix3((0.55, 0.68, 0.74), (0.3, 0.42, 0.52), t)
            r = min(1.0, r + 0.25)
        glass = mix3(inside, sky, r)
        fc = f["colour"]
        c = mix3(glass, fc, frame)
        e = (emit[0] * (1.0 - frame) * 0.8, emit[1] * (1.0 - frame) * 0.8,
             emit[2] * (1.0 - frame) * 0.8)
        return c, e
    return fn


def half_size(rgb, n):
    """An n-pixel square RGB picture at half the size, each pixel the mean of four."""
    m = n // 2
    out = bytearray(m * m * 3)
    for y in range(m):
        r0, r1 = 2 * y * n * 3, (2 * y + 1) * n * 3
        for x in range(m):
            a, b = r0 + 6 * x, r1 + 6 * x
            o = (y * m + x) * 3
            for k in range(3):
                out[o + k] = (rgb[a + k] + rgb[a + 3 + k] + rgb[b + k] + rgb[b + 3 + k] + 2) // 4
    return out


def window_atlas(style):
    """(colour RGB bytes ATLAS_PX square, emissive RGB bytes half that): the lit rooms' light
    is soft, and a smaller picture loads faster."""
    n = ATLAS_PX
    cw, ch = n / ATLAS_COLS, n / ATLAS_ROWS
    cells = [_window(style, _variant(style, i)) for i in range(ATLAS_COLS * ATLAS_ROWS)]
    rgb = bytearray(n * n * 3)
    emit = bytearray(n * n * 3)
    i = 0
    for py in range(n):
        row = min(ATLAS_ROWS - 1, int(py / ch))
        t = (py + 0.5 - row * ch) / ch
        for px in range(n):
            col = min(ATLAS_COLS - 1, int(px / cw))
            s = (px + 0.5 - col * cw) / cw
            c, e = cells[row * ATLAS_COLS + col](s, t)
            rgb[i] = int(clamp(c[0]) * 255.0 + 0.5)
            rgb[i + 1] = int(clamp(c[1]) * 255.0 + 0.5)
            rgb[i + 2] = int(clamp(c[2]) * 255.0 + 0.5)
            emit[i] = int(clamp(e[0]) * 255.0 + 0.5)
            emit[i + 1] = int(clamp(e[1]) * 255.0 + 0.5)
            emit[i + 2] = int(clamp(e[2]) * 255.0 + 0.5)
            i += 3
    return rgb, half_size(emit, n)
