"""Every game sound, synthesised from oscillators, envelopes, noise and filters."""

import math
import os
import random

from .synth import (SR, TAU, add_into, biquad, env_adsr, env_perc, fade_edges, highpass1,
                    lowpass1, make_table, midi_hz, mul, normalize, partial_tone, samples,
                    saw_partials, scale, silence, soft_clip, table_osc, white,
                    write_wav)

from .dash_sounds import SOUNDS as DASH_SOUNDS

BELL = [(1.0, 1.0), (2.76, 0.45), (5.40, 0.25), (8.93, 0.12)]


def bell(freq, dur, decay):
    n = samples(dur)
    decays = [decay, decay * 0.6, decay * 0.35, decay * 0.2]
    return mul(partial_tone(n, freq, BELL, decays), env_perc(n, 0.002, dur))


def purchase():
    out = silence(0.6)
    # drawer "ka": a short band of noise
    ka = mul(biquad(white(samples(0.05), 11), "bp", 2500, 1.2), env_perc(samples(0.05), 0.001, 0.012))
    add_into(out, ka, 0, 0.8)
    add_into(out, bell(midi_hz(88), 0.5, 0.22), samples(0.04), 0.7)   # E6
    add_into(out, bell(midi_hz(93), 0.5, 0.30), samples(0.11), 0.8)   # A6
    return fade_edges(normalize(out, 0.85))


def refusal():
    out = silence(0.4)
    tab = make_table(saw_partials(30, 0.8))
    for start, f in ((0.0, 110.0), (0.2, 98.0)):
        n = samples(0.16)
        tone = table_osc(tab, f, n)
        tone = biquad(tone, "lp", 1400, 0.9)
        add_into(out, mul(tone, env_adsr(n, 0.005, 0.02, 0.8, 0.03)), samples(start))
    return fade_edges(normalize(soft_clip(out, 1.5), 0.8))


def click():
    n = samples(0.035)
    tick = mul(highpass1(white(n, 21), 1500), env_perc(n, 0.0005, 0.004))
    ping = mul(partial_tone(n, 1800, [(1, 1.0)]), env_perc(n, 0.0005, 0.008))
    out = [a * 0.6 + b * 0.5 for a, b in zip(tick, ping)]
    return fade_edges(normalize(out, 0.7), 0.0005, 0.005)


def engine_loop():
    """Idle at a 30 Hz firing rate; every component repeats a whole number of times
    in exactly one second, so the loop joins without a seam."""
    n = SR
    f0 = 30.0
    partials = [(1, 1.0), (2, 0.85), (3, 0.45), (4, 0.6), (5, 0.25), (6, 0.3), (8, 0.18),
                (10, 0.1), (12, 0.07), (16, 0.04)]
    tone = partial_tone(n, f0, partials, phase_seed=41)
    # combustion rumble: low noise pulsed at the firing rate
    rumble = biquad(white(n, 42), "lp", 320, 0.8, circular=True)
    rumble = biquad(rumble, "hp", 40, 0.7, circular=True)
    pulse = [0.55 + 0.45 * max(0.0, math.sin(TAU * f0 * i / SR)) ** 3 for i in range(n)]
    rumble = mul(rumble, pulse)
    # a slight lope: 2 Hz and 3 Hz wobble, whole periods per second
    lope = [1.0 + 0.06 * math.sin(TAU * 2 * i / SR) + 0.04 * math.sin(TAU * 3 * i / SR + 1.0)
            for i in range(n)]
    out = [(a * 0.8 + b * 1.6) * m for a, b, m in zip(tone, rumble, lope)]
    return normalize(soft_clip(out, 1.2), 0.75)


def car_alarm():
    """Alternating 1400 / 1000 Hz, 0.2 s each; both give whole cycles per segment."""
    seg = samples(0.2)
    out = []
    for k in range(10):
        f = 1400.0 if k % 2 == 0 else 1000.0
        for i in range(seg):
            s = math.sin(TAU * f * i / SR)
            out.append(math.tanh(2.5 * s))
    out = biquad(out, "lp", 4500, 0.7, circular=True)
    return normalize(out, 0.7)


def countdown_beep():
    n = samples(0.18)
    tone = partial_tone(n, 880.0, [(1, 1.0), (2, 0.2), (3, 0.08)])
    return fade_edges(normalize(mul(tone, env_adsr(n, 0.004, 0.03, 0.7, 0.06)), 0.75))


def pluck(freq, dur, decay, bright=12):
    n = samples(dur)
    tone = partial_tone(n, freq, [(h, 1.0 / h) for h in range(1, bright + 1)],
                        [decay / (1 + 0.25 * (h - 1)) for h in range(1, bright + 1)])
    return mul(tone, env_perc(n, 0.003, decay * 1.5))


def level_lose():
    out = silence(1.0)
    tab = make_table(saw_partials(24, 1.2))
    steps = [(0.0, 67, 67), (0.22, 63, 63), (0.44, 60, 55)]  # G4, Eb4, C4 sliding down
    for start, m0, m1 in steps:
        n = samples(0.5 if m0 != m1 else 0.22)
        f0, f1 = midi_hz(m0), midi_hz(m1)
        freq = (lambda i, f0=f0, f1=f1, n=n: f0 * (f1 / f0) ** (i / n))
        tone = biquad(table_osc(tab, freq, n), "lp", 1800, 0.8)
        add_into(out, mul(tone, env_adsr(n, 0.01, 0.05, 0.8, 0.08)), samples(start))
    return fade_edges(normalize(out, 0.8))


def _thump(dur, f_start, f_end, decay, seed):
    n = samples(dur)
    ph = 0.0
    body = []
    for i in range(n):
        f = f_end + (f_start - f_end) * math.exp(-i / (0.03 * SR))
        ph += TAU * f / SR
        body.append(math.sin(ph))
    body = mul(body, env_perc(n, 0.001, decay))
    thud = mul(biquad(white(n, seed), "lp", 400, 0.7), env_perc(n, 0.001, decay * 0.5))
    return [a + 0.7 * b for a, b in zip(body, thud)]


def _latch(dur, freq, seed):
    n = samples(dur)
    return mul(biquad(white(n, seed), "bp", freq, 3.0), env_perc(n, 0.0005, 0.006))


def door_open():
    out = silence(0.5)
    add_into(out, _latch(0.04, 2200, 51), 0, 0.9)              # handle pulled
    add_into(out, _latch(0.05, 1200, 52), samples(0.05), 1.0)  # latch lets go
    add_into(out, _thump(0.3, 140, 70, 0.06, 53), samples(0.06), 0.6)
    # the door swinging: a short, soft airy swell
    n = samples(0.3)
    swish = mul(biquad(white(n, 54), "bp", 900, 0.8), env_adsr(n, 0.08, 0.05, 0.6, 0.15))
    add_into(out, swish, samples(0.12), 0.15)
    return fade_edges(normalize(out, 0.8))


def door_close():
    out = silence(0.5)
    add_into(out, _thump(0.45, 110, 48, 0.09, 61), 0, 1.0)
    add_into(out, _latch(0.05, 1800, 62), samples(0.015), 0.7)
    add_into(out, _latch(0.04, 3000, 63), samples(0.06), 0.3)  # small rattle
    return fade_edges(normalize(soft_clip(out, 1.3), 0.85))


def fuel_pump():
    """One second of motor hum (100 Hz family) and flow noise, wrapping seamlessly."""
    n = SR
    hum = partial_tone(n, 100.0, [(1, 0.6), (2, 1.0), (3, 0.35), (4, 0.3), (6, 0.12), (8, 0.06)],
                       phase_seed=71)
    whine = partial_tone(n, 620.0, [(1, 1.0)])
    flow = biquad(white(n, 72), "bp", 1800, 0.7, circular=True)
    wobble = [1.0 + 0.15 * math.sin(TAU * 5 * i / SR) for i in range(n)]
    out = [(0.6 * h + 0.08 * w + 0.35 * f) * m for h, w, f, m in zip(hum, whine, flow, wobble)]
    return normalize(out, 0.6)


def rain_loop():
    n = samples(2.0)
    hiss = biquad(white(n, 81), "lp", 5000, 0.7, circular=True)
    hiss = biquad(hiss, "hp", 500, 0.7, circular=True)
    out = scale(hiss, 0.5)
    rng = random.Random(82)
    # individual drops on nearby surfaces, wrapped around the loop
    for _ in range(140):
        at = rng.randrange(n)
        dn = samples(0.02)
        f = rng.uniform(1500, 5000)
        drop = mul(biquad(white(dn, rng.randrange(1 << 30)), "bp", f, 4.0), env_perc(dn, 0.0005, 0.004))
        add_into(out, drop, at, rng.uniform(0.3, 1.0), wrap=True)
    return normalize(out, 0.6)


def thunder():
    n = samples(3.0)
    rng = random.Random(91)
    crack = mul(biquad(white(n, 92), "lp", 3000, 0.7), env_perc(n, 0.003, 0.08))
    brown = lowpass1(white(n, 93), 60)
    rumble = biquad(brown, "lp", 180, 0.8)
    swell = [0.0] * n
    for _ in range(6):  # rolling peaks as the sound comes from farther away
        c = rng.uniform(0.1, 1.6) * SR
        w = rng.uniform(0.15, 0.5) * SR
        g = rng.uniform(0.4, 1.0)
        for i in range(n):
            swell[i] += g * math.exp(-((i - c) / w) ** 2)
    tail = env_adsr(n, 0.01, 0.2, 1.0, 1.8)
    rumble = mul(mul(rumble, swell), tail)
    rumble = normalize(rumble, 1.0)
    out = [0.45 * a + b for a, b in zip(crack, rumble)]
    return fade_edges(normalize(soft_clip(out, 1.5), 0.9), 0.001, 0.3)


def wind_loop():
    n = samples(3.0)
    # whole periods of the gust shapes over three seconds keep the seam invisible
    def centre(i):
        t = i / n
        return 500 + 300 * math.sin(TAU * t) + 150 * math.sin(TAU * 2 * t + 1.3)
    air = biquad(white(n, 101), "bp", centre, 1.2, circular=True)
    low = biquad(white(n, 102), "lp", 250, 0.7, circular=True)
    gust = [0.6 + 0.3 * math.sin(TAU * i / n + 0.4) + 0.1 * math.sin(TAU * 3 * i / n)
            for i in range(n)]
    out = [(a + 0.5 * b) * g for a, b, g in zip(air, low, gust)]
    return normalize(out, 0.6)


def garage_music():
    """Eight bars at 120 bpm (exactly 16 s): pad chords, bass, pluck arpeggio, soft beat."""
    # Cmaj7, Am7, Fmaj7, G6: two bars each
    return _garage_song([(48, [60, 64, 67, 71]), (45, [60, 64, 67, 69]),
                         (41, [57, 60, 64, 65]), (43, [59, 62, 64, 67])], 111)


def garage_music_2():
    """The second song: Am7, Dm7, G7, Cmaj7, a little darker."""
    return _garage_song([(45, [57, 60, 64, 67]), (50, [57, 60, 62, 65]),
                         (43, [55, 59, 62, 65]), (48, [55, 59, 60, 64])], 222)


def garage_music_3():
    """The third song: Dmaj7, Bm7, Gmaj7, A6, brighter."""
    return _garage_song([(50, [62, 66, 69, 73]), (47, [62, 66, 69, 71]),
                         (43, [59, 62, 66, 67]), (45, [61, 64, 66, 69])], 333)


def _garage_song(chords, seed):
    n = samples(16.0)
    beat = samples(0.5)
    out = [0.0] * n
    pad_tab = make_table([(h, (1.0 / h) ** 1.6) for h in range(1, 9)])
    bass_tab = make_table([(1, 1.0), (2, 0.35), (3, 0.1)])
    bar = beat * 4
    for k, (root, notes) in enumerate(chords):
        start = k * 2 * bar
        length = 2 * bar + samples(0.4)  # let the tail ring into the next chord
        env = env_adsr(length, 0.35, 0.5, 0.8, 0.8)
        for j, m in enumerate(notes):
            for detune in (-0.06, 0.06):
                v = table_osc(pad_tab, midi_hz(m + detune), length, phase=0.13 * j)
                add_into(out, mul(v, env), start, 0.06, wrap=True)
        # bass: root on beats 1 and 3, the fifth on the "and" of 4
        for b in range(8):
            if b % 4 in (0, 2):
                note, at = root, b * beat
            elif b % 4 == 3:
                note, at = root + 7, b * beat + beat // 2
            else:
                continue
            bn = samples(0.45)
            v = mul(table_osc(bass_tab, midi_hz(note), bn), env_perc(bn, 0.005, 0.18))
            add_into(out, v, start + at, 0.32, wrap=True)
        # pluck arpeggio in eighths, up and down the chord
        order = notes + [notes[-1] + 5] + notes[::-1][1:-1]
        for e in range(16):
            m = order[e % len(order)] + 12
            add_into(out, pluck(midi_hz(m), 0.4, 0.12, bright=6), start + e * beat // 2,
                     0.05 if e % 2 else 0.07, wrap=True)
    rng = random.Random(seed)
    for b in range(32):
        at = b * beat
        kn = samples(0.25)
        ph = 0.0
        kick = []
        for i in range(kn):
            ph += TAU * (50 + 90 * math.exp(-i / (0.02 * SR))) / SR
            kick.append(math.sin(ph))
        add_into(out, mul(kick, env_perc(kn, 0.001, 0.07)), at, 0.30 if b % 2 == 0 else 0.18)
        hn = samples(0.06)
        hat = mul(highpass1(white(hn, rng.randrange(1 << 30)), 6000), env_perc(hn, 0.0005, 0.015))
        add_into(out, hat, at + beat // 2, 0.09, wrap=True)
        if b % 4 == 2:  # soft snare on the third beat of each bar: a relaxed half-time feel
            sn = samples(0.15)
            snare = mul(biquad(white(sn, rng.randrange(1 << 30)), "bp", 1800, 0.9),
                        env_perc(sn, 0.001, 0.04))
            add_into(out, snare, at, 0.12, wrap=True)
    return normalize(out, 0.7)


def birds():
    """A few birds calling: short rising and falling chirps, some in quick pairs."""
    n = samples(4.0)
    out = [0.0] * n
    rng = random.Random(141)
    for _ in range(14):
        at = rng.randrange(0, n - samples(0.3))
        base = rng.uniform(2600, 4200)
        dur = rng.uniform(0.05, 0.12)
        cn = samples(dur)
        ph = 0.0
        chirp = []
        for i in range(cn):
            t = i / cn
            ph += TAU * base * (1.0 + 0.35 * math.sin(math.pi * t) * rng.choice((1, 1))) / SR
            chirp.append(math.sin(ph))
        env = env_perc(cn, 0.004, dur * 0.5)
        add_into(out, mul(chirp, env), at, rng.uniform(0.2, 0.5))
        if rng.random() < 0.5:
            add_into(out, mul(chirp, env), at + cn + samples(0.04), 0.25)
    return fade_edges(normalize(out, 0.5), 0.01, 0.2)


def traffic():
    """Distant traffic: a low road rumble with two cars swelling past."""
    n = samples(6.0)
    rumble = biquad(white(n, 151), "lp", 180, 0.7)
    hiss = biquad(white(n, 152), "bp", 900, 0.8)
    swell = [0.25] * n
    for c, w in ((0.3, 0.12), (0.72, 0.1)):
        for i in range(n):
            swell[i] += 0.75 * math.exp(-((i / n - c) / w) ** 2)
    out = [(a + 0.35 * b) * g for a, b, g in zip(rumble, hiss, swell)]
    return fade_edges(normalize(out, 0.45), 0.3, 0.6)


def indicator_tick():
    n = samples(0.04)
    body = mul(biquad(white(n, 121), "bp", 3200, 2.5), env_perc(n, 0.0003, 0.003))
    knock = mul(partial_tone(n, 950, [(1, 1.0)]), env_perc(n, 0.0003, 0.006))
    out = [a + 0.5 * b for a, b in zip(body, knock)]
    return fade_edges(normalize(out, 0.7), 0.0003, 0.005)


def tyre_squeal():
    """One second that loops: a tyre's whine with a 6 Hz wobble; every tone and the wobble
    repeat a whole number of times, so the loop has no seam."""
    n = samples(1.0)
    out = []
    ph1 = ph2 = 0.0
    for i in range(n):
        t = i / SR
        f = 1150 + 70 * math.sin(TAU * 6 * t)
        ph1 += TAU * f / SR
        ph2 += TAU * (f * 1.5) / SR
        wobble = 0.8 + 0.2 * math.sin(TAU * 11 * t)
        out.append(wobble * (math.sin(ph1) + 0.35 * math.sin(ph2) + 0.15 * math.sin(2 * ph1)))
    return normalize(soft_clip(out, 1.2), 0.6)


def impact_thump():
    out = silence(0.5)
    add_into(out, _thump(0.45, 120, 42, 0.12, 131), 0, 1.0)
    crunch = mul(biquad(white(samples(0.12), 132), "bp", 1400, 1.2), env_perc(samples(0.12), 0.001, 0.03))
    add_into(out, crunch, samples(0.004), 0.5)
    return fade_edges(normalize(soft_clip(out, 1.4), 0.9))


SOUNDS = [
    ("purchase", purchase), ("refusal", refusal), ("click", click), ("engine_loop", engine_loop),
    ("car_alarm", car_alarm), ("countdown_beep", countdown_beep),
    ("level_lose", level_lose), ("door_open", door_open), ("door_close", door_close),
    ("fuel_pump", fuel_pump), ("rain_loop", rain_loop), ("thunder", thunder),
    ("wind_loop", wind_loop), ("garage_music", garage_music),
    ("garage_music_2", garage_music_2), ("garage_music_3", garage_music_3), ("birds", birds),
    ("traffic", traffic),
    ("indicator_tick", indicator_tick), ("tyre_squeal", tyre_squeal),
    ("impact_thump", impact_thump),
] + DASH_SOUNDS


def generate(root, log):
    folder = os.path.join(root, "audio")
    os.makedirs(folder, exist_ok=True)
    for name, make in SOUNDS:
        path = os.path.join(folder, name + ".wav")
        write_wav(path, make())
        log(path)
