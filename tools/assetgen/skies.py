"""Day and night sky cube maps, each one PNG strip of six square faces in the order
+X, -X, +Y, -Y, +Z, -Z (the order and orientation OpenGL's cube map faces use)."""

import math

from .raster import Fbm, clamp, hex_rgb, mix3, smoothstep

FACE = 128


def _face_dir(face, u, v):
    """The direction through (u, v) in -1..1 of a face, v growing down the image."""
    return [(1.0, -v, -u), (-1.0, -v, u), (u, 1.0, v),
            (u, -1.0, -v), (u, -v, 1.0), (-u, -v, -1.0)][face]


def _normalised(d):
    n = math.sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2])
    return d[0] / n, d[1] / n, d[2] / n


def _dome(x, y, z, noise, scale):
    """Noise over the sky dome, as if painted on a flat ceiling high up."""
    k = scale / (y + 0.25)
    return noise.at(x * k * 0.5 + 0.5, z * k * 0.5 + 0.5)


def day_sky():
    top, horizon, ground = hex_rgb("3a73c9"), hex_rgb("c6dbee"), hex_rgb("7d8a7a")
    cloud_lit, cloud_shade = hex_rgb("fbfbf8"), hex_rgb("aab4c2")
    clouds = Fbm(4, 5, seed=611)

    def colour(x, y, z):
        if y < 0.0:
            return mix3(horizon, ground, smoothstep(0.0, 0.25, -y))
        c = mix3(horizon, top, math.pow(y, 0.55))
        n = _dome(x, y, z, clouds, 0.6)
        cover = smoothstep(0.5, 0.72, n) * smoothstep(0.02, 0.15, y)
        body = mix3(cloud_shade, cloud_lit, clamp((n - 0.5) * 3.0))
        return mix3(c, body, cover * 0.9)
    return colour


def night_sky():
    top, horizon, ground = hex_rgb("03071a"), hex_rgb("182340"), hex_rgb("0a0d12")
    band = Fbm(8, 3, seed=612)

    def colour(x, y, z):
        if y < 0.0:
            return mix3(horizon, ground, smoothstep(0.0, 0.2, -y))
        c = mix3(horizon, top, math.pow(y, 0.5))
        # A faint milky band across the sky.
        along = abs(x * 0.6 + y * 0.8 - z * 0.1)
        glow = (1.0 - smoothstep(0.0, 0.35, along)) * _dome(x, y, z, band, 1.5)
        c = mix3(c, hex_rgb("36405e"), glow * 0.35)
        # Stars: a hashed lattice on the direction; bright only at a cell's middle.
        s = 90.0
        cx, cy, cz = math.floor(x * s), math.floor(y * s), math.floor(z * s)
        h = math.sin(cx * 12.9898 + cy * 78.233 + cz * 37.719) * 43758.5453
        h -= math.floor(h)
        if h > 0.985 and y > 0.04:
            fx, fy, fz = x * s - cx - 0.5, y * s - cy - 0.5, z * s - cz - 0.5
            d = math.sqrt(fx * fx + fy * fy + fz * fz)
            k = clamp(1.0 - d * 2.2) * (h - 0.985) / 0.015
            c = mix3(c, (1.0, 1.0, 0.95), clamp(k * 1.6))
        return c
    return colour


def render_cube(colour, size=FACE):
    """Six faces side by side, RGB bytes, row by row."""
    width = size * 6
    out = bytearray(width * size * 3)
    for face in range(6):
        for py in range(size):
            v = 2.0 * (py + 0.5) / size - 1.0
            for px in range(size):
                u = 2.0 * (px + 0.5) / size - 1.0
                r, g, b = colour(*_normalised(_face_dir(face, u, v)))
                i = (py * width + face * size + px) * 3
                out[i] = int(clamp(r) * 255.0 + 0.5)
                out[i + 1] = int(clamp(g) * 255.0 + 0.5)
                out[i + 2] = int(clamp(b) * 255.0 + 0.5)
    return out


CUBES = [("sky_day", day_sky), ("sky_night", night_sky)]
