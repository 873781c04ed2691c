"""Mono float-sample synthesis helpers and a 16-bit WAV writer.

Loops are built circularly: anything that runs past the end is wrapped to the start,
and filters make a warm-up pass so their state at the seam matches.
"""

import math
import random
import struct
import wave

SR = 22050
TAU = 2.0 * math.pi


def samples(seconds):
    return int(round(seconds * SR))


def silence(seconds):
    return [0.0] * samples(seconds)


def white(n, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def make_table(partials, size=2048):
    """One period of a waveform from (harmonic number, amplitude) pairs."""
    table = [0.0] * size
    for h, amp in partials:
        for i in range(size):
            table[i] += amp * math.sin(TAU * h * i / size)
    peak = max(abs(v) for v in table) or 1.0
    return [v / peak for v in table] + [table[0] / peak]


def saw_partials(count, rolloff=1.0):
    return [(h, 1.0 / h ** rolloff) for h in range(1, count + 1)]


def square_partials(count):
    return [(h, 1.0 / h) for h in range(1, 2 * count, 2)]


def table_osc(table, freq, n, phase=0.0):
    """Read a wavetable at a fixed or per-sample frequency (callable of sample index)."""
    size = len(table) - 1
    out = [0.0] * n
    ph = phase * size
    f_of = freq if callable(freq) else None
    step = freq * size / SR if f_of is None else 0.0
    for i in range(n):
        if f_of is not None:
            step = f_of(i) * size / SR
        j = int(ph)
        frac = ph - j
        out[i] = table[j] + (table[j + 1] - table[j]) * frac
        ph += step
        if ph >= size:
            ph -= size * int(ph / size)
    return out


def partial_tone(n, freq, partials, decays=None, phase_seed=None):
    """Sum of sine partials at freq * ratio; decays gives each partial's own time constant."""
    rng = random.Random(phase_seed) if phase_seed is not None else None
    out = [0.0] * n
    for k, (ratio, amp) in enumerate(partials):
        w = TAU * freq * ratio / SR
        if w >= math.pi:
            continue
        ph = rng.uniform(0, TAU) if rng else 0.0
        tau = decays[k] * SR if decays else None
        for i in range(n):
            a = amp * (math.exp(-i / tau) if tau else 1.0)
            out[i] += a * math.sin(ph + w * i)
    return out


def env_adsr(n, a, d, s, r):
    """Attack, decay, sustain level, release, in seconds; the release ends at n."""
    na, nd, nr = samples(a), samples(d), samples(r)
    out = [0.0] * n
    rel_start = max(n - nr, 0)
    for i in range(n):
        if i < na:
            v = i / max(na, 1)
        elif i < na + nd:
            v = 1.0 - (1.0 - s) * (i - na) / max(nd, 1)
        else:
            v = s
        if i >= rel_start:
            v *= (n - i) / max(nr, 1)
        out[i] = v
    return out


def env_perc(n, attack, decay):
    """Fast linear attack, then exponential decay with time constant decay (s)."""
    na = max(samples(attack), 1)
    tau = decay * SR
    return [i / na if i < na else math.exp(-(i - na) / tau) for i in range(n)]


def mul(x, y):
    return [a * b for a, b in zip(x, y)]


def scale(x, g):
    return [a * g for a in x]


def add_into(dst, src, at=0, gain=1.0, wrap=False):
    n = len(dst)
    for i, v in enumerate(src):
        j = at + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += v * gain


def lowpass1(x, cutoff, circular=False):
    a = 1.0 - math.exp(-TAU * cutoff / SR)
    y = 0.0
    if circular:
        for v in x:
            y += a * (v - y)
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y += a * (v - y)
        out[i] = y
    return out


def highpass1(x, cutoff, circular=False):
    lp = lowpass1(x, cutoff, circular)
    return [a - b for a, b in zip(x, lp)]


def _biquad_coeffs(kind, f, q):
    w = TAU * min(f, SR * 0.45) / SR
    cw, sw = math.cos(w), math.sin(w)
    alpha = sw / (2.0 * q)
    if kind == "lp":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
    elif kind == "hp":
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
    elif kind == "bp":
        b0, b1, b2 = alpha, 0.0, -alpha
    else:
        raise ValueError(kind)
    a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    return b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0


def biquad(x, kind, freq, q=0.707, circular=False):
    """RBJ biquad; freq may be a callable of the sample index (updated every 16 samples)."""
    n = len(x)
    vary = callable(freq)
    coeffs = None if vary else _biquad_coeffs(kind, freq, q)
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * n
    for p in range(2 if circular else 1):
        for i in range(n):
            if vary and i % 16 == 0:
                coeffs = _biquad_coeffs(kind, freq(i), q)
            b0, b1, b2, a1, a2 = coeffs
            v = x[i]
            y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, v, y1, y
            out[i] = y
    return out


def soft_clip(x, drive=1.0):
    k = math.tanh(drive) or 1.0
    return [math.tanh(v * drive) / k for v in x]


def fade_edges(x, fade_in=0.002, fade_out=0.01):
    n = len(x)
    fi, fo = samples(fade_in), samples(fade_out)
    for i in range(min(fi, n)):
        x[i] *= i / fi
    for i in range(min(fo, n)):
        x[n - 1 - i] *= i / fo
    return x


def normalize(x, peak):
    m = max(abs(v) for v in x) or 1.0
    return [v * peak / m for v in x]


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def write_wav(path, x):
    frames = bytearray()
    for v in x:
        s = int(round(max(-1.0, min(1.0, v)) * 32767.0))
        frames += struct.pack("<h", s)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(bytes(frames))
