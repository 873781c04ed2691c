"""The shop's ten rim designs as meshes: a wheel of unit diameter, its axle along X, the face
the same on both sides (one rim serves the left and the right wheels). Each is a lip round
the tyre's bead, a hub with wheel nuts and a face of its own (spokes, a dish, a steel wheel's
holes), so no two read alike from the garage camera. Flat-shaded slabs in (y, z), thickened
along x; written as Wavefront OBJ for a MeshRenderer's "mesh"."""

import math

LIP_IN, LIP_OUT = 0.285, 0.335  # the tyre's bead sits at 0.32
SEG = 28  # points round a full circle


class Mesh:
    def __init__(self):
        self.positions, self.normals, self.faces = [], [], []

    def quad(self, a, b, c, d, n):
        """A flat quad a-b-c-d facing n."""
        base = len(self.positions)
        self.positions += [a, b, c, d]
        self.normals += [n] * 4
        self.faces.append((base, base + 1, base + 2))
        self.faces.append((base, base + 2, base + 3))

    def triangle(self, a, b, c, n):
        base = len(self.positions)
        self.positions += [a, b, c]
        self.normals += [n] * 3
        self.faces.append((base, base + 1, base + 2))


def polar(r, a):
    return (r * math.cos(a), r * math.sin(a))


def at(x, yz):
    return (x, yz[0], yz[1])


def side_normal(p, q):
    """The outward normal in (y, z) of the edge p->q of a counter-clockwise outline."""
    dy, dz = q[0] - p[0], q[1] - p[1]
    length = math.hypot(dy, dz) or 1.0
    return (0.0, dz / length, -dy / length)


def slab(mesh, outline, t, walls=None):
    """A convex outline in (y, z) from x = -t to x = t. `walls` lists the edges (by their
    first corner) that get a side wall (all when None)."""
    n = len(outline)
    area = sum(outline[k][0] * outline[(k + 1) % n][1] - outline[(k + 1) % n][0] * outline[k][1]
               for k in range(n))
    if area < 0:  # clockwise: turned round, its walls with it
        outline = outline[::-1]
        if walls is not None:
            walls = {n - 2 - w if w < n - 1 else n - 1 for w in walls}
    for k in range(1, n - 1):
        a, b, c = outline[0], outline[k], outline[k + 1]
        mesh.triangle(at(t, a), at(t, b), at(t, c), (1.0, 0.0, 0.0))
        mesh.triangle(at(-t, a), at(-t, c), at(-t, b), (-1.0, 0.0, 0.0))
    for k in range(n):
        if walls is not None and k not in walls:
            continue
        p, q = outline[k], outline[(k + 1) % n]
        mesh.quad(at(-t, p), at(-t, q), at(t, q), at(t, p), side_normal(p, q))


def arc(mesh, r0, r1, a0, a1, t, inner=True, outer=True, ends=False):
    """Part of an annulus from angle a0 to a1 (radians), walls on its round edges."""
    steps = max(1, int(math.ceil(abs(a1 - a0) / (2 * math.pi) * SEG)))
    for k in range(steps):
        b0 = a0 + (a1 - a0) * k / steps
        b1 = a0 + (a1 - a0) * (k + 1) / steps
        cell = [polar(r0, b0), polar(r1, b0), polar(r1, b1), polar(r0, b1)]
        walls = set()
        if outer:
            walls.add(1)
        if inner:
            walls.add(3)
        if ends and k == 0:
            walls.add(0)
        if ends and k == steps - 1:
            walls.add(2)
        slab(mesh, cell, t, walls)


def ring(mesh, r0, r1, t):
    arc(mesh, r0, r1, 0.0, 2 * math.pi, t)


def spoke(mesh, angle, r0, r1, w0, w1, t, twist=0.0):
    """A spoke from radius r0 (width w0) to r1 (width w1) along `angle`; `twist` turns its
    outer end round the axle (radians)."""
    def end(r, w, a):
        cy, cz = polar(r, a)
        py, pz = -math.sin(a) * w / 2, math.cos(a) * w / 2
        return (cy - py, cz - pz), (cy + py, cz + pz)

    a_in, b_in = end(r0, w0, angle)
    a_out, b_out = end(r1, w1, angle + twist)
    slab(mesh, [a_in, a_out, b_out, b_in], t)


def hub(mesh, r, t, nuts=5, nut_ring=None):
    """The centre disc and its wheel nuts, standing a little proud of the face."""
    ring(mesh, 0.0, r, t + 0.01)
    nut_ring = nut_ring or r * 0.62
    for k in range(nuts):
        a = 2 * math.pi * k / nuts
        cy, cz = polar(nut_ring, a)
        s = r * 0.16
        slab(mesh, [(cy - s, cz - s), (cy + s, cz - s), (cy + s, cz + s), (cy - s, cz + s)],
             t + 0.022)


def lip(mesh, t=0.022):
    ring(mesh, LIP_IN, LIP_OUT, t)


def spokes(mesh, count, w0, w1, t=0.016, offset=0.0, r0=0.07, r1=None, twist=0.0):
    r1 = r1 or LIP_IN + 0.01
    for k in range(count):
        spoke(mesh, offset + 2 * math.pi * k / count, r0, r1, w0, w1, t, twist)


def design(k):
    """Rim design k (0..9), as the shop names them: Steel (the car's own), Five spoke, Dish,
    Tri blade, Mesh, Turbine, Twin spoke, Deep lip, Star, Aero disc."""
    m = Mesh()
    lip(m)
    if k == 0:  # steel: a pressed disc with eight round-ended holes
        arc(m, 0.1, 0.15, 0.0, 2 * math.pi, 0.012)
        arc(m, 0.235, LIP_IN + 0.005, 0.0, 2 * math.pi, 0.012)
        for j in range(8):
            a = 2 * math.pi * j / 8
            arc(m, 0.15, 0.235, a, a + 2 * math.pi / 8 * 0.45, 0.012, inner=False, outer=False,
                ends=True)
        ring(m, 0.0, 0.1, 0.02)
        hub(m, 0.06, 0.02, nuts=5, nut_ring=0.075)
    elif k == 1:  # five broad star spokes
        spokes(m, 5, 0.1, 0.075, offset=math.pi / 2)
        hub(m, 0.085, 0.016)
    elif k == 2:  # dish: ten short spokes round a big centre cap
        spokes(m, 10, 0.045, 0.035, r0=0.12)
        ring(m, 0.0, 0.13, 0.03)
    elif k == 3:  # three wide blades
        spokes(m, 3, 0.2, 0.2, r0=0.05, twist=0.7)
        hub(m, 0.07, 0.016, nuts=3)
    elif k == 4:  # mesh: cross-laced wire spokes
        spokes(m, 14, 0.014, 0.014, t=0.01, r0=0.05, twist=0.5)
        spokes(m, 14, 0.014, 0.014, t=0.01, r0=0.05, twist=-0.5)
        ring(m, 0.0, 0.06, 0.03)
    elif k == 5:  # turbine: a dozen curved vanes
        for j in range(12):
            a = 2 * math.pi * j / 12
            spoke(m, a, 0.08, 0.2, 0.03, 0.045, 0.016, twist=0.3)
            spoke(m, a + 0.3, 0.19, LIP_IN + 0.01, 0.045, 0.055, 0.016, twist=0.3)
        hub(m, 0.09, 0.016, nuts=4)
    elif k == 6:  # twin spoke: six pairs of slim spokes
        for j in range(6):
            a = 2 * math.pi * j / 6
            for side in (-0.075, 0.075):
                spoke(m, a + side, 0.07, LIP_IN + 0.01, 0.026, 0.03, 0.016)
        hub(m, 0.08, 0.016)
    elif k == 7:  # deep lip: a wide polished lip round four short spokes
        ring(m, 0.2, LIP_IN + 0.005, 0.026)
        spokes(m, 4, 0.06, 0.05, r1=0.21, offset=math.pi / 4)
        hub(m, 0.07, 0.02, nuts=4)
    elif k == 8:  # star: seven spokes forking halfway out
        for j in range(7):
            a = 2 * math.pi * j / 7
            spoke(m, a, 0.07, 0.18, 0.05, 0.05, 0.016)
            for side in (-0.16, 0.16):
                spoke(m, a, 0.17, LIP_IN + 0.01, 0.03, 0.028, 0.016, twist=side)
        hub(m, 0.08, 0.016)
    else:  # aero disc: a closed face with a ring of small vents near the lip
        arc(m, 0.07, 0.19, 0.0, 2 * math.pi, 0.012)
        for j in range(12):
            a = 2 * math.pi * j / 12
            arc(m, 0.19, LIP_IN + 0.005, a, a + 2 * math.pi / 12 * 0.62, 0.012, ends=True)
        hub(m, 0.07, 0.012, nuts=4)
    return m


def obj_text(mesh, name):
    out = ["# %s: generated by tools/generate_car_models.py" % name]

    def num(v):
        s = "%.5f" % v
        return "0.00000" if s == "-0.00000" else s

    for p in mesh.positions:
        out.append("v %s %s %s" % tuple(num(c) for c in p))
    for n in mesh.normals:
        out.append("vn %s %s %s" % tuple(num(c) for c in n))
    for a, b, c in mesh.faces:
        out.append("f %d//%d %d//%d %d//%d" % (a + 1, a + 1, b + 1, b + 1, c + 1, c + 1))
    return "\n".join(out) + "\n"
