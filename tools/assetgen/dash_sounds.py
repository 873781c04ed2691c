"""The mini-game's sounds: its music loop, the item and passed-obstacle blips, and one
announcement per speed level, a short synthesised vowel voice chanting the level's number of
syllables over a rising chord."""

from .synth import (add_into, biquad, env_adsr, env_perc, fade_edges, make_table, midi_hz, mul,
                    normalize, samples, saw_partials, silence, square_partials, table_osc)

# Formants (Hz) of the vowels the voice sings: "ah", "eh", "oh".
VOWELS = [(730, 1090, 2440), (530, 1840, 2480), (570, 840, 2410)]


def _syllable(freq, dur, vowel):
    n = samples(dur)
    source = table_osc(make_table(saw_partials(40, 1.0)), freq, n)
    out = [0.0] * n
    for k, f in enumerate(vowel):
        add_into(out, biquad(source, "bp", f, 6.0), 0, (1.0, 0.5, 0.25)[k])
    return mul(out, env_adsr(n, 0.02, 0.05, 0.8, 0.06))


def announcement(level):
    out = silence(1.6)
    tab = make_table(square_partials(5))
    root = 57 + 2 * level
    for k, m in enumerate((root, root + 4, root + 7)):
        n = samples(0.5)
        add_into(out, mul(table_osc(tab, midi_hz(m + 12), n), env_perc(n, 0.005, 0.25)),
                 samples(0.06 * k), 0.25)
    for s in range(min(level + 1, 6)):
        add_into(out, _syllable(midi_hz(root - 12 + s), 0.14, VOWELS[s % 3]),
                 samples(0.5 + 0.16 * s), 0.9)
    return fade_edges(normalize(out, 0.8))


def dash_point():
    out = silence(0.18)
    tab = make_table(square_partials(4))
    for start, m in ((0.0, 84), (0.05, 91)):
        n = samples(0.1)
        add_into(out, mul(table_osc(tab, midi_hz(m), n), env_perc(n, 0.002, 0.05)),
                 samples(start), 0.6)
    return fade_edges(normalize(out, 0.7))


def dash_pass():
    n = samples(0.12)
    tone = table_osc(make_table(saw_partials(12)), midi_hz(72), n)
    return fade_edges(normalize(mul(biquad(tone, "lp", 2000, 0.8), env_perc(n, 0.002, 0.05)), 0.6))


def dash_music():
    """Four bars at 140 bpm: driving bass and a square-wave riff (about 6.9 s)."""
    beat = samples(60.0 / 140.0 / 2)
    bars = 4
    out = [0.0] * (beat * 8 * bars)
    bass_tab = make_table(saw_partials(10, 1.2))
    lead_tab = make_table(square_partials(6))
    roots = [45, 43, 41, 43]
    riff = [0, 7, 12, 7, 10, 7, 12, 15]
    for b, root in enumerate(roots):
        for k in range(8):
            at = (b * 8 + k) * beat
            n = beat
            bass = biquad(table_osc(bass_tab, midi_hz(root), n), "lp", 600, 0.9)
            add_into(out, mul(bass, env_perc(n, 0.003, 0.12)), at, 0.5, wrap=True)
            lead = table_osc(lead_tab, midi_hz(root + 24 + riff[k]), n)
            add_into(out, mul(lead, env_perc(n, 0.004, 0.08)), at, 0.18, wrap=True)
    return fade_edges(normalize(out, 0.8), 0.001, 0.001)


SOUNDS = [("dash_music", dash_music), ("dash_point", dash_point), ("dash_pass", dash_pass)] + [
    ("dash_level_%d" % (i + 1), (lambda i=i: announcement(i))) for i in range(6)
]
