#!/usr/bin/env python3
"""Regenerate the eight car models: assets/models/cars/<car>.glb, one per car template, the
coarser <car>_far.glb of the race's computer cars, and the shop's ten rims
(assets/models/cars/rims/rim_<n>.obj, tools/assetgen/rims.py).

    python3 tools/generate_car_models.py [--out FOLDER]

Each model is fitted to its car template (assets/prefabs/cars/<car>.json) and that car's
tuning kit (assets/prefabs/parts/tuning_kit_<n>.json): every node the two files address by
name is a node of the model, at the same place, so the template's and the kit's components land
on it. The painted shell, the hinged doors, hood, boot, fuel flap and sunroof, the glass, the
lamps and the plates sit under "Tuning" as the kit names them; the wheels' tyres and the body's
trim, seats and dashboard under the template's names. Curved bodies are lofted from rounded
sections along the car, with wheel arches and fender bulges over the wheels, bonnets and
boots sloping to the ends, and a glasshouse of raked glass between painted pillars.

Plain Python, no modelling tool. Deterministic: rerunning it leaves git status clean. Rerun
it after changing a car template's body or wheels (and after generate_tuning_data.py).
"""

import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from assetgen.gltf_writer import Node, Primitive, triangle_count, write_glb  # noqa: E402
from assetgen.png import write_png  # noqa: E402
from assetgen import rims  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "assets"))

MATERIALS = [
    {"name": "Paint", "color": (0.75, 0.12, 0.1, 1), "metallic": 0.5, "roughness": 0.3},
    {"name": "Glass", "color": (0.55, 0.7, 0.8, 0.35), "roughness": 0.05, "blend": True},
    {"name": "Trim", "color": (0.05, 0.05, 0.055, 1), "roughness": 0.6},
    {"name": "Rubber", "color": (0.035, 0.035, 0.035, 1), "roughness": 0.9,
     "normal_texture": "tyre_tread_normal.png"},
    {"name": "Chrome", "color": (0.8, 0.8, 0.82, 1), "metallic": 1.0, "roughness": 0.15},
    {"name": "Interior", "color": (0.13, 0.12, 0.12, 1), "roughness": 0.8},
    {"name": "HeadLamp", "color": (0.95, 0.95, 0.9, 1), "roughness": 0.1,
     "emissive": (0.6, 0.6, 0.55)},
    {"name": "TailLamp", "color": (0.7, 0.05, 0.05, 1), "roughness": 0.2,
     "emissive": (0.35, 0.0, 0.0)},
    {"name": "Plate", "color": (0.95, 0.95, 0.95, 1), "roughness": 0.5},
]

# Per body style: windscreen and rear-window rake (times the glasshouse height), how far the
# bonnet and tail drop towards the ends, roof width (times the cabin's), plan-view corner
# radius.
STYLES = {
    "coupe": dict(rake_f=1.7, rake_r=1.9, nose=0.1, tail=0.06, roof=0.86, corner=0.32),
    "hatchback": dict(rake_f=1.3, rake_r=0.35, nose=0.1, tail=0.02, roof=0.9, corner=0.3),
    "sedan": dict(rake_f=1.4, rake_r=1.2, nose=0.08, tail=0.03, roof=0.88, corner=0.3),
    "pickup": dict(rake_f=0.7, rake_r=0.15, nose=0.05, tail=0.0, roof=0.92, corner=0.18),
    "muscle": dict(rake_f=1.5, rake_r=1.6, nose=0.04, tail=0.02, roof=0.86, corner=0.2),
    "roadster": dict(rake_f=0.0, rake_r=0.0, nose=0.1, tail=0.06, roof=0.9, corner=0.36),
    "van": dict(rake_f=0.55, rake_r=0.05, nose=0.1, tail=0.0, roof=0.96, corner=0.22),
    "rally": dict(rake_f=1.3, rake_r=0.9, nose=0.08, tail=0.03, roof=0.88, corner=0.3),
}

# How finely the curved parts are cut: points round a body section, sections along the body,
# more at each rounded end and round each wheel arch, and steps round a tyre. The far models,
# which the race's computer cars show beyond a few tens of metres, are cut coarser; their
# nodes and materials are the same, so a part can swap one mesh for the other.
NEAR = dict(ring=40, steps=56, ends=8, arch=8, tyre=40)
FAR = dict(ring=14, steps=14, ends=3, arch=3, tyre=14)
FAR_MODELS = ("coupe", "muscle", "rally", "sedan")
DETAIL = dict(NEAR)
EXP = 6.0  # superellipse exponent of a section: larger is boxier


# --- small geometry helpers ---------------------------------------------------------------

def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    length = math.sqrt(a[0] ** 2 + a[1] ** 2 + a[2] ** 2)
    return (0.0, 1.0, 0.0) if length < 1e-12 else (a[0] / length, a[1] / length, a[2] / length)


def grid(prim, rows, wrap=False):
    """A surface through rows of points (each row the same length), smooth normals."""
    nr, nc = len(rows), len(rows[0])
    acc = [[(0.0, 0.0, 0.0)] * nc for _ in range(nr)]
    cols = nc if wrap else nc - 1
    quads = []
    for i in range(nr - 1):
        for j in range(cols):
            j2 = (j + 1) % nc
            a, b, c, d = rows[i][j], rows[i][j2], rows[i + 1][j2], rows[i + 1][j]
            n = cross(sub(c, a), sub(d, b))
            for (r, k) in ((i, j), (i, j2), (i + 1, j2), (i + 1, j)):
                acc[r][k] = add(acc[r][k], n)
            quads.append(((i, j), (i, j2), (i + 1, j2), (i + 1, j)))
    ids = {}
    for i in range(nr):
        for j in range(nc):
            ids[(i, j)] = prim.vertex(rows[i][j], norm(acc[i][j]),
                                      (j / max(1, nc - 1), i / max(1, nr - 1)))
    for a, b, c, d in quads:
        prim.triangle(ids[a], ids[b], ids[c])
        prim.triangle(ids[a], ids[c], ids[d])


def cap(prim, ring, normal):
    """Closes a ring with a fan from its centre."""
    cx = sum(p[0] for p in ring) / len(ring)
    cy = sum(p[1] for p in ring) / len(ring)
    cz = sum(p[2] for p in ring) / len(ring)
    c = prim.vertex((cx, cy, cz), normal)
    ids = [prim.vertex(p, normal) for p in ring]
    for k in range(len(ring)):
        prim.triangle(c, ids[k], ids[(k + 1) % len(ring)])


def box(prim, center, size):
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    cx, cy, cz = center
    for axis in range(3):
        for sign in (-1, 1):
            n = [0.0, 0.0, 0.0]
            n[axis] = float(sign)
            u, v = [(1, 2), (0, 2), (0, 1)][axis]
            corners = []
            for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                p = [0.0, 0.0, 0.0]
                p[axis] = sign * (hx, hy, hz)[axis]
                p[u] = su * (hx, hy, hz)[u]
                p[v] = sv * (hx, hy, hz)[v]
                corners.append(prim.vertex((cx + p[0], cy + p[1], cz + p[2]), tuple(n)))
            prim.triangle(corners[0], corners[1], corners[2])
            prim.triangle(corners[0], corners[2], corners[3])


def beam(prim, a, b, thick, segments=6):
    """A round bar from a to b."""
    axis = norm(sub(b, a))
    up = (0.0, 1.0, 0.0) if abs(axis[1]) < 0.9 else (1.0, 0.0, 0.0)
    s = norm(cross(axis, up))
    t = cross(s, axis)
    rows = []
    for end in (a, b):
        row = []
        for k in range(segments):
            ang = 2 * math.pi * k / segments
            off = add(mul(s, math.cos(ang) * thick / 2), mul(t, math.sin(ang) * thick / 2))
            row.append(add(end, off))
        rows.append(row)
    grid(prim, rows, wrap=True)


def disc(prim, center, radius, normal_axis, segments=16):
    ring = []
    for k in range(segments):
        ang = 2 * math.pi * k / segments
        c, s = math.cos(ang) * radius, math.sin(ang) * radius
        if normal_axis == 2:
            ring.append((center[0] + c, center[1] + s, center[2]))
        else:
            ring.append((center[0], center[1] + c, center[2] + s))
    n = [0.0, 0.0, 0.0]
    n[normal_axis] = 1.0
    cap(prim, ring, tuple(n))


def ring_bar(prim, center, radius, tube, segments=20):
    """A ring standing across Z (a steering wheel)."""
    rows = []
    for k in range(segments + 1):
        ang = 2 * math.pi * k / segments
        c = (center[0] + math.cos(ang) * radius, center[1] + math.sin(ang) * radius, center[2])
        row = []
        for m in range(6):
            a2 = 2 * math.pi * m / 6
            d = (math.cos(ang) * math.cos(a2), math.sin(ang) * math.cos(a2), math.sin(a2))
            row.append(add(c, mul(d, tube)))
        rows.append(row)
    grid(prim, rows, wrap=True)


TREAD_REPEATS = 18  # tread pattern repeats round a tyre


def tyre(prim, radius, width):
    """A tyre round the X axis: sidewalls from the rim out to rounded shoulders, a flat tread
    with two grooves round it; its uvs run across the profile and round the tyre, so the
    tread's normal map repeats along it."""
    inner = radius * 0.64
    wall = radius - inner
    half = width / 2
    profile = [(-half * 0.92, inner), (-half, inner + wall * 0.12), (-half * 1.02, inner + wall * 0.45),
               (-half * 0.99, inner + wall * 0.75), (-half * 0.9, inner + wall * 0.93),
               (-half * 0.74, radius)]
    # Two grooves cut round the tread; the blocks between them are the normal map's.
    tread = [-0.74, -0.4, -0.3, -0.2, 0.2, 0.3, 0.4, 0.74]
    groove = {-0.3: 0.012, 0.3: 0.012}
    profile += [(half * t, radius - groove.get(t, 0.0)) for t in tread[1:-1]]
    profile += [(-x, r) for x, r in reversed(profile[:6])]
    rows = []
    seg = DETAIL["tyre"]
    for k in range(seg + 1):
        ang = 2 * math.pi * k / seg
        rows.append([(x, math.cos(ang) * r, math.sin(ang) * r) for x, r in profile])
    first = len(prim.uvs)
    grid(prim, rows)
    prim.uvs[first:] = [(u, v * TREAD_REPEATS) for u, v in prim.uvs[first:]]


def tread_normal_map(n=64):
    """The tyre's normal map: blocks cut by slanted grooves across the tread, fine ribs on the
    sidewalls. Across the picture runs the tyre's profile, up it the way round."""
    heights = [0.0] * (n * n)
    for py in range(n):
        for px in range(n):
            u, v = px / n, py / n
            h = 0.0
            if 0.3 < u < 0.7:  # the tread: a slant groove through each block
                g = (v + (u - 0.5) * 0.6) % 0.5
                h = 1.0 if 0.08 < g < 0.42 else 0.0
                if abs(u - 0.5) < 0.02:
                    h = 0.0
            else:  # the walls: ribs round the tyre
                h = 0.5 + 0.5 * math.sin(u * 2 * math.pi * 14)
                h *= 0.3
            heights[py * n + px] = h
    out = bytearray(n * n * 3)
    k = 3.0
    for py in range(n):
        for px in range(n):
            sx = (heights[py * n + (px + 1) % n] - heights[py * n + (px - 1) % n]) * k
            sy = (heights[((py - 1) % n) * n + px] - heights[((py + 1) % n) * n + px]) * k
            inv = 1.0 / math.sqrt(sx * sx + sy * sy + 1.0)
            i = (py * n + px) * 3
            out[i] = int((-sx * inv * 0.5 + 0.5) * 255 + 0.5)
            out[i + 1] = int((-sy * inv * 0.5 + 0.5) * 255 + 0.5)
            out[i + 2] = int((inv * 0.5 + 0.5) * 255 + 0.5)
    return out


def bumper(prim, body, rear):
    """A bumper bar wrapping round the nose or the tail at bumper height."""
    y = body.bottom + 0.15
    rows = []
    for x in [body.hw * (-0.98 + 1.96 * k / 20) for k in range(21)]:
        z = body.front_z(x, rear) + (-0.025 if rear else 0.025)
        sgn = -1 if rear else 1
        ring = []
        for m in range(10):
            a = 2 * math.pi * m / 10
            ring.append((x, y + 0.075 * math.sin(a), z + sgn * 0.03 * math.cos(a)))
        rows.append(ring)
    grid(prim, rows, wrap=True)
    cap(prim, rows[0], (-1, 0, 0))
    cap(prim, rows[-1], (1, 0, 0))


def pane(prim, corners, rows=3, cols=4, crown=0.0):
    """A gently curved pane between four corners (a, b along the bottom; d, c along the top)."""
    a, b, c, d = corners
    out = []
    for i in range(rows + 1):
        v = i / rows
        row = []
        for j in range(cols + 1):
            u = j / cols
            p = add(mul(add(mul(a, 1 - u), mul(b, u)), 1 - v), mul(add(mul(d, 1 - u), mul(c, u)), v))
            bulge = crown * math.sin(math.pi * u) * math.sin(math.pi * max(v, 0.15))
            row.append(add(p, (0, bulge, 0)))
        out.append(row)
    grid(prim, out)


# --- a car's body -------------------------------------------------------------------------

class Body:
    """The shell's shape: sections along Z from the chassis box, with arches and bulges."""

    def __init__(self, chassis, cabin, wheels, style, lamp_y):
        (cx, cy, cz), (sx, sy, sz) = chassis
        self.hw = sx / 2 + 0.02
        self.bottom = cy - sy / 2 - 0.02 + 0.04
        self.top = cy + sy / 2 + 0.02
        self.front = cz + sz / 2 + 0.02
        self.rear = cz - sz / 2 - 0.02
        (kx, ky, kz), (ksx, ksy, ksz) = cabin
        self.cab_front = min(kz + ksz / 2, self.front - 0.5)
        self.cab_rear = max(kz - ksz / 2, self.rear + 0.45)
        self.cab_top = ky + ksy / 2
        self.cab_w = ksx / 2
        self.wheels = wheels  # (x, y, z, radius, width)
        self.style = style
        self.corner = min(style["corner"], self.hw * 0.45)
        # The nose may not drop below the lamps.
        self.nose = max(0.0, min(style["nose"], self.top - lamp_y - 0.09))
        self.tail = max(0.0, min(style["tail"], self.top - lamp_y - 0.09))

    def half_width(self, z):
        rc = self.corner
        d = max(0.0, z - (self.front - rc), (self.rear + rc) - z)
        d = min(d, rc)
        return self.hw - (rc - math.sqrt(max(0.0, rc * rc - d * d)))

    def front_z(self, x, rear=False):
        rc = self.corner
        dx = min(rc, max(0.0, abs(x) - (self.hw - rc)))
        inset = rc - math.sqrt(max(0.0, rc * rc - dx * dx))
        return self.rear + inset if rear else self.front - inset

    def top_y(self, z):
        y = self.top
        if z > self.cab_front:
            t = (z - self.cab_front) / max(0.01, self.front - self.cab_front)
            y -= self.nose * t ** 1.5
        elif z < self.cab_rear:
            t = (self.cab_rear - z) / max(0.01, self.cab_rear - self.rear)
            y -= self.tail * t ** 1.5
        return y

    def bulge(self, z):
        """How far the fender rises over a wheel at z."""
        best = 0.0
        for (wx, wy, wz, r, w) in self.wheels:
            reach = r + 0.22
            if abs(z - wz) < reach:
                rise = max(0.0, wy + r + 0.05 - self.top_y(z))
                best = max(best, rise * math.sqrt(1 - ((z - wz) / reach) ** 2))
        return best

    def arch_y(self, z):
        best = -1e9
        for (wx, wy, wz, r, w) in self.wheels:
            ra = r + 0.07
            if abs(z - wz) < ra:
                best = max(best, wy + math.sqrt(ra * ra - (z - wz) ** 2))
        return best

    def outer_weight(self, x, w):
        depth = 0.34
        lo, hi = w - depth - 0.18, w - depth
        t = min(1.0, max(0.0, (abs(x) - lo) / (hi - lo)))
        return t * t * (3 - 2 * t)

    def section(self, z):
        w = self.half_width(z)
        yt, yb = self.top_y(z), self.bottom
        yc, h = (yt + yb) / 2, (yt - yb) / 2
        arch = min(self.arch_y(z), yt - 0.06)
        bulge = self.bulge(z)
        pts = []
        ring = DETAIL["ring"]
        for k in range(ring):
            ang = 2 * math.pi * k / ring
            c, s = math.cos(ang), math.sin(ang)
            x = w * math.copysign(abs(c) ** (2 / EXP), c)
            y = yc + h * math.copysign(abs(s) ** (2 / EXP), s)
            wgt = self.outer_weight(x, w)
            if s > 0:
                y += wgt * bulge * (abs(s) ** 0.5)
            elif abs(x) > w - 0.34 and y < arch:
                y = arch
            pts.append((x, y, z))
        return pts

    def surface_y(self, x, z):
        """The top of the shell at (x, z)."""
        w = self.half_width(z)
        yt, yb = self.top_y(z), self.bottom
        yc, h = (yt + yb) / 2, (yt - yb) / 2
        u = min(1.0, abs(x) / w)
        y = yc + h * (1 - u ** EXP) ** (1 / EXP)
        return y + self.outer_weight(x, w) * self.bulge(z) * 0.9

    def side_x(self, y, z):
        w = self.half_width(z)
        yt, yb = self.top_y(z), self.bottom
        yc, h = (yt + yb) / 2, (yt - yb) / 2
        v = min(1.0, abs(y - yc) / h)
        return w * (1 - v ** EXP) ** (1 / EXP)

    def z_samples(self):
        zs = set()
        n, ends, arch = DETAIL["steps"], DETAIL["ends"], DETAIL["arch"]
        for k in range(n + 1):
            zs.add(self.rear + (self.front - self.rear) * k / n)
        for end in (self.front, self.rear):  # dense at the rounded ends
            for k in range(1, ends):
                d = self.corner * (1 - math.cos(math.pi / 2 * k / ends))
                zs.add(end - d if end == self.front else end + d)
        for (wx, wy, wz, r, w) in self.wheels:  # and round the arches
            for k in range(-arch, arch + 1):
                zs.add(wz + (r + 0.07) * k / (arch + 0.5))
        return sorted(z for z in zs if self.rear <= z <= self.front)

    def shell(self, prim):
        rings = [self.section(z) for z in self.z_samples()]
        grid(prim, rings, wrap=True)
        cap(prim, rings[0], (0, 0, -1))
        cap(prim, rings[-1], (0, 0, 1))

    # The glasshouse: base on the beltline, roof above, raked at both ends.
    def glasshouse(self):
        height = self.cab_top - self.top
        length = self.cab_front - self.cab_rear
        rf, rr = self.style["rake_f"] * height, self.style["rake_r"] * height
        if rf + rr > length * 0.8:
            k = length * 0.8 / (rf + rr)
            rf, rr = rf * k, rr * k
        wb_f = self.half_width(self.cab_front) * 0.9
        wb_r = self.half_width(self.cab_rear) * 0.9
        wr = min(self.cab_w * self.style["roof"], wb_f - 0.04)
        base_f = self.surface_y(wb_f, self.cab_front) - 0.02
        base_r = self.surface_y(wb_r, self.cab_rear) - 0.02
        g = {
            "bf": (wb_f, base_f, self.cab_front), "br": (wb_r, base_r, self.cab_rear),
            "rf": (wr, self.cab_top, self.cab_front - rf),
            "rr": (wr, self.cab_top, self.cab_rear + rr),
        }
        return g


def mirror(p):
    return (-p[0], p[1], p[2])


def lerp(a, b, t):
    return add(mul(a, 1 - t), mul(b, t))


def quad_at(corners, u0, u1, v0, v1, shift=(0.0, 0.0, 0.0)):
    """The part u0..u1, v0..v1 of a four-cornered face (a, b along the bottom; d, c on top)."""
    a, b, c, d = corners

    def at(u, v):
        return add(lerp(lerp(a, b, u), lerp(d, c, u), v), shift)
    return [at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)]


def inset(corners, side, top):
    """A pane's corners drawn in from the sides and the top and bottom by the given metres."""
    a, b, c, d = corners
    wb, wt = max(1e-6, math.dist(a, b)), max(1e-6, math.dist(d, c))
    hl = max(1e-6, (math.dist(a, d) + math.dist(b, c)) / 2)
    u0, u1 = min(0.45, side / wb), max(0.55, 1 - side / wb)
    t0, t1 = min(0.45, side / wt), max(0.55, 1 - side / wt)
    v0, v1 = min(0.45, top / hl), max(0.55, 1 - top / hl)
    bottom = (lerp(a, b, u0), lerp(a, b, u1))
    upper = (lerp(d, c, t0), lerp(d, c, t1))
    return [lerp(bottom[0], upper[0], v0), lerp(bottom[1], upper[1], v0),
            lerp(bottom[1], upper[1], v1), lerp(bottom[0], upper[0], v1)]


def frame_ring(prim, outer, inner, depth):
    """A frame between a pane's outer and inner outline, with some thickness behind it."""
    n = norm(cross(sub(outer[1], outer[0]), sub(outer[3], outer[0])))
    back = mul(n, -depth)
    for k in range(4):
        o0, o1 = outer[k], outer[(k + 1) % 4]
        i0, i1 = inner[k], inner[(k + 1) % 4]
        grid(prim, [[o0, o1], [i0, i1]])
        grid(prim, [[o0, o1], [add(o0, back), add(o1, back)]])


def ribbon(prim, path, across, width, lift):
    """A thin strip along a path of points, `across` giving each point's sideways direction
    and `lift` its outward one (a shut line laid on a panel)."""
    rows = []
    for p, a, l in zip(path, across, lift):
        rows.append([add(add(p, l), mul(a, -width / 2)), add(add(p, l), mul(a, width / 2))])
    grid(prim, rows)


def rounded_box(prim, center, size, segments=6):
    """A box with rounded edges along X (mirror housings, handles)."""
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    r = min(hy, hz) * 0.6
    ring = []
    for k in range(segments * 4):
        q = k // segments
        ang = (k % segments) / segments * math.pi / 2 + q * math.pi / 2
        cy = (hy - r) * (1 if q in (0, 3) else -1)
        cz = (hz - r) * (1 if q in (0, 1) else -1)
        ring.append((cy + r * math.cos(ang), cz + r * math.sin(ang)))
    rows = []
    for x in (-hx, hx):
        rows.append([(center[0] + x, center[1] + y, center[2] + z) for y, z in ring])
    grid(prim, rows, wrap=True)
    cap(prim, rows[0], (-1, 0, 0))
    cap(prim, rows[1], (1, 0, 0))


# Per body style: the pillars' widths in metres along the side (A, B, C) and whether the
# sides behind the B pillar are closed (a van's load box).
PILLARS = {
    "coupe": dict(a=0.07, b=0.0, c=0.16, closed_rear=False),
    "hatchback": dict(a=0.07, b=0.1, c=0.26, closed_rear=False),
    "sedan": dict(a=0.07, b=0.1, c=0.2, closed_rear=False),
    "pickup": dict(a=0.08, b=0.1, c=0.14, closed_rear=False),
    "muscle": dict(a=0.07, b=0.0, c=0.24, closed_rear=False),
    "roadster": dict(a=0.0, b=0.0, c=0.0, closed_rear=False),
    "van": dict(a=0.08, b=0.12, c=0.0, closed_rear=True),
    "rally": dict(a=0.07, b=0.1, c=0.2, closed_rear=False),
}


class Cabin:
    """The closed cabin above the beltline: a roof panel, painted pillars and the bands along
    the roof rail and the beltline, and the glass set a little in, only in the openings."""

    def __init__(self, body, g, door_len, name):
        self.body, self.g, self.style = body, g, PILLARS[name]
        bf, br = g["bf"], g["br"]
        self.side_len = max(0.3, bf[2] - br[2])
        zb = body.cab_front - door_len
        self.ub = (zb - br[2]) / self.side_len
        if not (0.2 < self.ub < 0.85) or self.style["b"] <= 0:
            self.ub = None

    def side(self, sgn):
        g = self.g
        s = (lambda p: (sgn * p[0], p[1], p[2])) if sgn > 0 else mirror
        return [s(g["br"]), s(g["bf"]), s(g["rf"]), s(g["rr"])]

    def front(self):
        g = self.g
        return [mirror(g["bf"]), g["bf"], g["rf"], mirror(g["rf"])]

    def rear(self):
        g = self.g
        return [g["br"], mirror(g["br"]), mirror(g["rr"]), g["rr"]]

    def openings(self):
        """The side windows as (u0, u1) along the side, rear to front."""
        st, L = self.style, self.side_len
        a, c = st["a"] / L, st["c"] / L
        if self.ub is None:
            return [(c, 1 - a)]
        b = st["b"] / L / 2
        if st["closed_rear"]:
            return [(self.ub + b, 1 - a)]
        return [(c, self.ub - b), (self.ub + b, 1 - a)]

    BELT, RAIL = 0.07, 0.1  # the bands' share of the side's height

    def build(self, paint, seams):
        body, g = self.body, self.g
        top = body.cab_top
        # The sides: bands and pillars of paint round the openings.
        for sgn in (-1, 1):
            face = self.side(sgn)
            out = (sgn * 0.004, 0.0, 0.0)
            cuts = [0.0]
            for u0, u1 in self.openings():
                cuts += [u0, u1]
            cuts.append(1.0)
            pane(paint, quad_at(face, 0, 1, 0, self.BELT, out), rows=1, cols=8)
            pane(paint, quad_at(face, 0, 1, 1 - self.RAIL, 1, out), rows=1, cols=8)
            for k in range(0, len(cuts), 2):
                if cuts[k + 1] - cuts[k] > 1e-4:
                    pane(paint, quad_at(face, cuts[k], cuts[k + 1], self.BELT, 1 - self.RAIL, out),
                         rows=2, cols=2)
            # A dark seal round each opening.
            for u0, u1 in self.openings():
                q = quad_at(face, u0, u1, self.BELT, 1 - self.RAIL, (sgn * 0.006, 0, 0))
                frame_ring(seams, q, inset(q, 0.012, 0.012), 0.0)
        # The windscreen's frame: A pillars across the corners, the header under the roof.
        fr = self.front()
        inner = inset(fr, 0.07, 0.05)
        frame_ring(paint, fr, inner, 0.02)
        # The back: a rear window in a painted frame, or a van's closed doors with two small
        # windows.
        rr = self.rear()
        if self.style["closed_rear"]:
            for u0, u1 in ((0.0, 0.5), (0.5, 1.0)):
                door = quad_at(rr, u0, u1, 0, 1)
                win = quad_at(rr, u0 + 0.08, u1 - 0.04 if u0 == 0 else u1 - 0.08,
                              0.45, 0.88)
                if u0 > 0:
                    win = quad_at(rr, u0 + 0.04, u1 - 0.08, 0.45, 0.88)
                self._holed(paint, door, win)
                frame_ring(seams, win, inset(win, 0.012, 0.012), 0.0)
            # The join of the two rear doors.
            n = norm(cross(sub(rr[1], rr[0]), sub(rr[3], rr[0])))
            pane(seams, quad_at(rr, 0.497, 0.503, 0, 1, mul(n, 0.004)), rows=1, cols=1)
        else:
            c_share = min(0.3, self.style["c"] * 0.45 / max(0.3, abs(2 * g["br"][0])))
            frame_ring(paint, rr, inset(rr, max(0.06, c_share * 2 * g["br"][0]), 0.05), 0.02)
        # The roof panel: crowned, its edges turned down over the rails.
        wr = g["rf"][0] + 0.02
        zs = [g["rr"][2] - 0.015 + (g["rf"][2] - g["rr"][2] + 0.03) * k / 10 for k in range(11)]
        xs = [-wr + 2 * wr * k / 12 for k in range(13)]
        rows = []
        for z in zs:
            row = [(-wr, top - 0.05, z)]
            for x in xs:
                row.append((x, top + 0.008 + 0.03 * (1 - (x / wr) ** 2), z))
            row.append((wr, top - 0.05, z))
            rows.append(row)
        first = [(p[0] * 0.98, top - 0.05, p[2] - 0.0) for p in rows[0]]
        last = [(p[0] * 0.98, top - 0.05, p[2]) for p in rows[-1]]
        grid(paint, [first] + rows + [last])

    @staticmethod
    def _holed(prim, outer, hole):
        """A flat panel round a window: four pieces between its outline and the hole's."""
        a, b, c, d = outer
        ha, hb, hc, hd = hole
        for o0, o1, i0, i1 in ((a, b, ha, hb), (b, c, hb, hc), (c, d, hc, hd), (d, a, hd, ha)):
            grid(prim, [[o0, o1], [i0, i1]])

    def glass(self, windscreen, rear_window, side_l, side_r):
        g = self.g
        fr = self.front()
        n = norm(cross(sub(fr[1], fr[0]), sub(fr[3], fr[0])))
        pane(windscreen, [add(p, mul(n, -0.012)) for p in inset(fr, 0.07, 0.05)], crown=0.02)
        rr = self.rear()
        n = norm(cross(sub(rr[1], rr[0]), sub(rr[3], rr[0])))
        if self.style["closed_rear"]:
            wins = [quad_at(rr, 0.08, 0.46, 0.45, 0.88), quad_at(rr, 0.54, 0.92, 0.45, 0.88)]
        else:
            c_share = min(0.3, self.style["c"] * 0.45 / max(0.3, abs(2 * g["br"][0])))
            wins = [inset(rr, max(0.06, c_share * 2 * g["br"][0]), 0.05)]
        for w in wins:
            pane(rear_window, [add(p, mul(n, -0.012)) for p in w], crown=0.015)
        for prim_, sgn in ((side_l, -1), (side_r, 1)):
            face = self.side(sgn)
            for u0, u1 in self.openings():
                pane(prim_, quad_at(face, u0, u1, self.BELT, 1 - self.RAIL, (-sgn * 0.01, 0, 0)),
                     rows=2, cols=4)


def build_car(name, template, kit):
    style = STYLES[name]
    parts = {}

    def walk(n, path, pos):
        p = tuple(n.get("position", [0, 0, 0]))
        world = add(pos, p)
        full = path + "/" + n.get("name", "")
        parts[full] = (n, world)
        for c in n.get("children", []):
            walk(c, full, world)

    for c in template["children"]:
        if "prefab" not in c:
            walk(c, "", (0, 0, 0))
    walk(kit, "", (0, 0, 0))

    def renderer_size(path):
        n = parts[path][0]
        for comp in n.get("components", []):
            if comp["type"] == "MeshRenderer":
                return tuple(comp["size"])
        return None

    chassis = (parts["/Body/Chassis"][1], renderer_size("/Body/Chassis"))
    cabin_name = next(c for c in ("Cabin", "Box", "Windscreen") if "/Body/" + c in parts)
    cabin = (parts["/Body/" + cabin_name][1], renderer_size("/Body/" + cabin_name))
    wheels = []
    for wn in ("WheelFL", "WheelFR", "WheelRL", "WheelRR"):
        n, pos = parts["/" + wn]
        wheel = next(c for c in n["components"] if c["type"] == "Wheel")
        wheels.append((pos[0], pos[1], pos[2], wheel["radius"], wheel["width"]))
    lamp_y = parts["/Tuning/Lights/LampL"][1][1]
    body = Body(chassis, cabin, wheels, style, lamp_y)
    open_top = cabin_name == "Windscreen"

    # Model nodes mirror the files' trees; every mesh is built in the car's space, then
    # moved into its node's.
    roots = {}

    def node_for(path):
        names = path.strip("/").split("/")
        if names[0] not in roots:
            n0, w0 = parts["/" + names[0]]
            roots[names[0]] = Node(names[0], tuple(n0.get("position", [0, 0, 0])))
        node = roots[names[0]]
        sofar = "/" + names[0]
        for nm in names[1:]:
            sofar += "/" + nm
            found = node.find(nm)
            if not found:
                src = parts[sofar][0]
                rot = (0, 0, 0, 1)
                yaw = (src.get("rotation") or [0, 0, 0])[1]
                if yaw:
                    rot = (0, math.sin(math.radians(yaw) / 2), 0, math.cos(math.radians(yaw) / 2))
                found = node.child(nm, tuple(src.get("position", [0, 0, 0])), rot)
            node = found
        return node

    def prim(path, material):
        node = node_for(path)
        p = Primitive(material)
        node.primitives.append(p)
        p.origin = parts[path][1]
        p.yaw180 = abs(node.rotation[1]) > 0.5
        return p

    def extra(path, name, material):
        """A part of the model's own under the node at path (trim that no file names)."""
        parent = node_for(path)
        node = parent.find(name) or parent.child(name)
        p = Primitive(material)
        node.primitives.append(p)
        p.origin = parts[path][1]
        p.yaw180 = abs(parent.rotation[1]) > 0.5
        return p

    g = body.glasshouse()

    # Painted shell, and over it the cabin: a roof panel and pillars of body panel, glass
    # only in the openings between them.
    paint = prim("/Tuning/Shell/Paint", "Paint")
    body.shell(paint)
    door_len = parts["/Tuning/Shell/DoorL/Panel"][0]["components"][0]["size"][2]
    seams = extra("/Tuning/Shell/Paint", "Seams", "Trim")
    if open_top:
        wn, wpos = parts["/Tuning/Glass/Windscreen"][0], parts["/Tuning/Glass/Windscreen"][1]
        z0 = body.cab_front + 0.05
        wb = body.half_width(z0) * 0.8
        yb = body.surface_y(wb, z0) - 0.02
        corners = [(-wb, yb, z0), (wb, yb, z0), (wb * 0.9, yb + 0.36, z0 - 0.3),
                   (-wb * 0.9, yb + 0.36, z0 - 0.3)]
        inner = inset(corners, 0.045, 0.04)
        pane(prim("/Tuning/Glass/Windscreen", "Glass"), inner, crown=0.0)
        frame = prim("/Body/Windscreen", "Trim")
        frame_ring(frame, corners, inner, 0.03)
    else:
        cabin = Cabin(body, g, door_len, name)
        cabin.build(paint, seams)
        cabin.glass(prim("/Tuning/Glass/Windscreen", "Glass"),
                    prim("/Tuning/Glass/RearWindow", "Glass"),
                    prim("/Tuning/Glass/SideL", "Glass"), prim("/Tuning/Glass/SideR", "Glass"))

    # Hinged panels, each following the shell just outside it.
    def panel_rows(xs, zs, lift):
        return [[(x, body.surface_y(x, z) + lift, z) for x in xs] for z in zs]

    def lin(a, b, n):
        return [a + (b - a) * k / n for k in range(n + 1)]

    hood = parts["/Tuning/Shell/Hood/Panel"]
    hx_hood = hx = renderer_size("/Tuning/Shell/Hood/Panel")[0] / 2
    grid(prim("/Tuning/Shell/Hood/Panel", "Paint"),
         panel_rows(lin(-hx, hx, 12), lin(body.cab_front + 0.02, body.front - 0.08, 10), 0.012))
    boot_size = renderer_size("/Tuning/Shell/Boot/Panel")
    bx = boot_size[0] / 2
    # The boot lid stands proud of the tail as a rounded deck: the boot under it holds the
    # subwoofers.
    z0, z1 = body.rear + 0.08, body.cab_rear - 0.02
    deck = []
    for z in lin(z0, z1, 10):
        wz = abs(2 * (z - z0) / (z1 - z0) - 1)
        row = []
        for x in lin(-bx, bx, 16):
            f = (1 - min(1.0, abs(x) / bx) ** 6) ** (1 / 6) * (1 - wz ** 6) ** (1 / 6)
            row.append((x, body.surface_y(x, z) + 0.012 + boot_size[1] * 0.95 * f, z))
        deck.append(row)
    grid(prim("/Tuning/Shell/Boot/Panel", "Paint"), deck)
    del hood
    for side, sgn in (("L", -1), ("R", 1)):
        path = "/Tuning/Shell/Door%s/Panel" % side
        hinge = parts["/Tuning/Shell/Door%s" % side][1]
        sx, sy, sz = renderer_size(path)
        zs = lin(hinge[2] - sz + 0.02, hinge[2] - 0.02, 8)
        ys = lin(hinge[1] - sy / 2, min(hinge[1] + sy / 2, body.top - 0.03), 6)
        rows = [[(sgn * (body.side_x(y, z) + 0.012), y, z) for z in zs] for y in ys]
        door = prim(path, "Paint")
        grid(door, rows)
        y0, y1, z0, z1 = ys[0], ys[-1], zs[0], zs[-1]

        def on_side(y, z, lift):
            return (sgn * (body.side_x(y, z) + lift), y, z)
        # Shut lines round the door, on the body just outside the panel.
        for z in (z0 - 0.006, z1 + 0.006):
            yy = lin(y0, y1, 6)
            ribbon(seams, [on_side(y, z, 0.013) for y in yy], [(0, 0, 1)] * 7, 0.008,
                   [(0, 0, 0)] * 7)
        for y in (y0 - 0.006, y1 + 0.004):
            zz = lin(z0, z1, 8)
            ribbon(seams, [on_side(y, z, 0.013) for z in zz], [(0, 1, 0)] * 9, 0.008,
                   [(0, 0, 0)] * 9)
        fittings = extra(path, "Fittings", "Chrome")
        # The handle near the door's rear edge, a little under the beltline.
        hy, hz = y0 + (y1 - y0) * 0.72, z0 + 0.16
        hx = body.side_x(hy, hz) + 0.03
        rounded_box(fittings, (sgn * hx, hy, hz), (0.025, 0.035, 0.16))
        # The mirror: an arm from the door's front corner, a painted housing, the glass
        # facing back.
        my, mz = body.top + 0.07, z1 - 0.1
        mx = body.side_x(body.top - 0.02, mz) + 0.02
        rounded_box(door, (sgn * (mx + 0.05), my, mz + 0.01), (0.1, 0.035, 0.06))
        rounded_box(door, (sgn * (mx + 0.13), my + 0.05, mz), (0.14, 0.1, 0.08))
        pane(fittings, [(sgn * (mx + 0.07), my + 0.01, mz - 0.042),
                        (sgn * (mx + 0.19), my + 0.01, mz - 0.042),
                        (sgn * (mx + 0.19), my + 0.09, mz - 0.042),
                        (sgn * (mx + 0.07), my + 0.09, mz - 0.042)], rows=1, cols=1)
    # Shut lines round the bonnet.
    hz0, hz1 = body.cab_front + 0.02, body.front - 0.08
    for x in (-hx_hood - 0.006, hx_hood + 0.006):
        zz = lin(hz0, hz1, 10)
        ribbon(seams, [(x, body.surface_y(x, z) + 0.016, z) for z in zz], [(1, 0, 0)] * 11,
               0.008, [(0, 0, 0)] * 11)
    for z in (hz0 - 0.006, hz1 + 0.006):
        xx = lin(-hx_hood, hx_hood, 12)
        ribbon(seams, [(x, body.surface_y(x, z) + 0.016, z) for x in xx], [(0, 0, 1)] * 13,
               0.008, [(0, 0, 0)] * 13)
    flap = parts["/Tuning/Shell/FuelFlap/Panel"][1]
    fs = renderer_size("/Tuning/Shell/FuelFlap/Panel")
    zs, ys = lin(flap[2] - fs[2] / 2, flap[2] + fs[2] / 2, 3), lin(flap[1] - fs[1] / 2,
                                                                   flap[1] + fs[1] / 2, 3)
    fsgn = 1 if flap[0] > 0 else -1
    grid(prim("/Tuning/Shell/FuelFlap/Panel", "Paint"),
         [[(fsgn * (body.side_x(y, z) + 0.014), y, z) for z in zs] for y in ys])
    sun = parts["/Tuning/Shell/Sunroof/Panel"][1]
    ss = renderer_size("/Tuning/Shell/Sunroof/Panel")
    sy = body.cab_top + 0.04 if not open_top else sun[1]
    pane(prim("/Tuning/Shell/Sunroof/Panel", "Glass"),
         [(-ss[0] / 2, sy, sun[2] - ss[2] / 2), (ss[0] / 2, sy, sun[2] - ss[2] / 2),
          (ss[0] / 2, sy, sun[2] + ss[2] / 2), (-ss[0] / 2, sy, sun[2] + ss[2] / 2)],
         rows=1, cols=1)

    # Lamps on the nose and tail, wrapping round the corners.
    for nm, mat, rear in (("LampL", "HeadLamp", False), ("LampR", "HeadLamp", False),
                          ("TailL", "TailLamp", True), ("TailR", "TailLamp", True)):
        path = "/Tuning/Lights/" + nm
        c = parts[path][1]
        w, h = renderer_size(path)[0], renderer_size(path)[1]
        rows = []
        for i in range(5):
            v = i / 4
            row = []
            for j in range(9):
                u = j / 8
                x = c[0] + (u - 0.5) * w
                y = c[1] + (v - 0.5) * h * (1 - 0.5 * abs(2 * u - 1) ** 3)
                z = body.front_z(x, rear) + (-0.008 if rear else 0.008)
                row.append((x, y, z))
            rows.append(row)
        grid(prim(path, mat), rows)

    for nm in ("Front", "Back"):
        path = "/Tuning/Plates/" + nm
        p = prim(path, "Plate")
        box(p, add(parts[path][1], (0, 0, 0.004 if nm == "Front" else -0.004)), (0.52, 0.12, 0.008))

    # Tyres.
    for wn, (wx, wy, wz, r, w) in zip(("WheelFL", "WheelFR", "WheelRL", "WheelRR"), wheels):
        p = prim("/" + wn, "Rubber")
        p.origin = (0, 0, 0)  # built in the wheel's own space
        tyre(p, r, w)

    # Under the shell: floor, sills, grille, seats, dashboard and steering wheel.
    chassis_prim = prim("/Body/Chassis", "Trim")
    box(chassis_prim, (0, body.bottom + 0.03, (body.front + body.rear) / 2),
        (body.hw * 1.6, 0.05, (body.front - body.rear) * 0.9))
    gx = body.hw * 0.42
    gy0, gy1 = body.bottom + 0.1, min(body.top - 0.12, lamp_y + 0.02)
    grille = [[(x, y, body.front_z(x) + 0.004) for x in lin(-gx, gx, 4)] for y in lin(gy0, gy1, 2)]
    grid(chassis_prim, grille)
    for sgn in (-1, 1):
        zf = body.front_z(0) + 0.01
        beam(chassis_prim, (sgn * body.hw * 0.55, body.bottom + 0.06, zf),
             (sgn * body.hw * 0.95, body.bottom + 0.06, body.front_z(body.hw * 0.95) + 0.01), 0.05)
    bumper(chassis_prim, body, False)
    bumper(chassis_prim, body, True)
    interior = prim("/Body/Chassis", "Interior")
    seat_z = (body.cab_front + body.cab_rear) / 2 if not open_top else body.cab_front - 0.55
    seat_floor = body.bottom + 0.06
    # Seats scaled to the headroom, so no headrest comes through a low roof.
    room = (body.cab_top if not open_top else body.top + 0.45) - seat_floor - 0.08
    for sx in (-0.4, 0.4):
        box(interior, (sx, seat_floor + 0.2 * room, seat_z), (0.5, 0.12 * room, 0.5))
        box(interior, (sx, seat_floor + 0.55 * room, seat_z - 0.3), (0.5, 0.6 * room, 0.12))
        box(interior, (sx, seat_floor + 0.92 * room, seat_z - 0.32), (0.26, 0.14 * room, 0.1))
    dash_z = body.cab_front - 0.08 if not open_top else body.cab_front - 0.05
    box(interior, (0, body.top - 0.04, dash_z), (body.hw * 1.7, 0.16, 0.3))
    ring_bar(interior, (-0.4, body.top + 0.08, dash_z - 0.22), 0.17, 0.018)

    # The template's other body parts, each a real part of this body style.
    for c in template["children"]:
        if c.get("name") != "Body":
            continue
        for part in c.get("children", []):
            nm = part["name"]
            path = "/Body/" + nm
            pos, size = parts[path][1], renderer_size(path)
            if nm in ("Chassis",) or (nm == "Windscreen" and open_top):
                continue
            if nm in ("Cabin", "Box"):
                p = prim(path, "Interior")  # headliner, just under the roof
                if not open_top:
                    box(p, (0, body.cab_top - 0.03, (g["rf"][2] + g["rr"][2]) / 2),
                        (g["rf"][0] * 1.9, 0.02, max(0.2, g["rf"][2] - g["rr"][2])))
                if nm == "Box":  # roof rails on the van
                    rails = prim(path, "Trim")
                    for sgn in (-1, 1):
                        beam(rails, (sgn * g["rf"][0] * 0.85, body.cab_top + 0.06, g["rf"][2]),
                             (sgn * g["rf"][0] * 0.85, body.cab_top + 0.06, g["rr"][2] + 0.1), 0.04)
            elif nm in ("Bumper", "Nose", "Scoop"):
                p = prim(path, "Trim")
                zf = body.front_z(0)
                beam(p, (-body.hw * 0.9, body.bottom + 0.14, zf + 0.01),
                     (body.hw * 0.9, body.bottom + 0.14, zf + 0.01), 0.09)
            elif nm in ("Trunk", "Hatch"):
                p = prim(path, "Trim")
                zr = body.front_z(0, rear=True)
                beam(p, (-body.hw * 0.9, body.bottom + 0.14, zr - 0.01),
                     (body.hw * 0.9, body.bottom + 0.14, zr - 0.01), 0.09)
            elif nm == "Bed":
                p = prim(path, "Interior")
                z0, z1 = body.rear + 0.12, body.cab_rear - 0.05
                box(p, (0, body.top + 0.005, (z0 + z1) / 2), (body.hw * 1.7, 0.02, z1 - z0))
                for sgn in (-1, 1):
                    box(p, (sgn * body.hw * 0.88, body.top + 0.14, (z0 + z1) / 2),
                        (0.08, 0.28, z1 - z0))
                box(p, (0, body.top + 0.14, z0), (body.hw * 1.76, 0.28, 0.08))
            elif nm == "Wing":
                p = prim(path, "Trim")
                rr = g["rr"]
                box(p, (0, rr[1] + 0.06, rr[2] - 0.08), (rr[0] * 2.0, 0.03, 0.28))
            elif nm == "Lights":
                p = prim(path, "Trim")
                rf = g["rf"]
                box(p, (0, rf[1] + 0.06, rf[2] - 0.05), (1.1, 0.08, 0.06))
                lens = prim(path, "HeadLamp")
                for k in range(4):
                    disc(lens, (-0.45 + 0.3 * k, rf[1] + 0.1, rf[2] - 0.015), 0.07, 2)
            elif nm == "RollBar":
                p = prim(path, "Chrome")
                z = seat_z - 0.45
                yb = body.top - 0.02
                hw = 0.45
                pts = [(-hw, yb, z), (-hw, yb + 0.42, z), (-hw * 0.7, yb + 0.5, z),
                       (hw * 0.7, yb + 0.5, z), (hw, yb + 0.42, z), (hw, yb, z)]
                for a, b in zip(pts, pts[1:]):
                    beam(p, a, b, 0.05)
            else:
                raise SystemExit("%s: no model part for the body's \"%s\"" % (name, nm))
            del pos, size

    # Into each node's own space.
    for r in roots.values():
        stack = [r]
        while stack:
            n = stack.pop()
            for p in n.primitives:
                o = p.origin
                moved = []
                for v in p.positions:
                    d = sub(v, o)
                    moved.append((-d[0], d[1], -d[2]) if p.yaw180 else d)
                p.positions = moved
                if p.yaw180:
                    p.normals = [(-q[0], q[1], -q[2]) for q in p.normals]
            stack += n.children
    order = ["Body", "Tuning", "WheelFL", "WheelFR", "WheelRL", "WheelRR"]
    return [roots[k] for k in order if k in roots]


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=ASSETS, help="folder to write models/cars/ under")
    ap.add_argument("-q", action="store_true", help="print nothing")
    args = ap.parse_args()
    cars_dir = os.path.join(ASSETS, "prefabs", "cars")
    os.makedirs(os.path.join(args.out, "models", "cars"), exist_ok=True)
    for fname in sorted(f for f in os.listdir(cars_dir) if f.endswith(".json")):
        name = fname[:-5]
        with open(os.path.join(cars_dir, fname)) as f:
            template = json.load(f)
        kit_path = next(c["prefab"] for c in template["children"]
                        if c.get("prefab", "").startswith("prefabs/parts/tuning_kit_"))
        with open(os.path.join(ASSETS, kit_path)) as f:
            kit = json.load(f)
        roots = build_car(name, template, kit)
        out = os.path.join(args.out, "models", "cars", name + ".glb")
        write_glb(out, roots, MATERIALS)
        if not args.q:
            print("%-10s %6d triangles" % (name, triangle_count(roots)))
        if name in FAR_MODELS:
            DETAIL.update(FAR)
            roots = build_car(name, template, kit)
            DETAIL.update(NEAR)
            write_glb(os.path.join(args.out, "models", "cars", name + "_far.glb"), roots, MATERIALS)
            if not args.q:
                print("%-10s %6d triangles" % (name + "_far", triangle_count(roots)))
    write_png(os.path.join(args.out, "models", "cars", "tyre_tread_normal.png"), 64, 64,
              tread_normal_map(), channels=3)
    # The shop's rims, one mesh per design, shared by every car (scaled to its wheels).
    os.makedirs(os.path.join(args.out, "models", "cars", "rims"), exist_ok=True)
    for k in range(10):
        mesh = rims.design(k)
        name = "rim_%d.obj" % k
        with open(os.path.join(args.out, "models", "cars", "rims", name), "w", newline="\n") as f:
            f.write(rims.obj_text(mesh, name))
        if not args.q:
            print("%-10s %6d triangles" % (name, len(mesh.faces)))


if __name__ == "__main__":
    main()
