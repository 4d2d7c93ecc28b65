#!/usr/bin/env python3
"""Writes the game's sounds (content/sounds/*.wav): 16-bit mono 22050 Hz clips synthesised from
tones, chirps, noise bursts and chords, three looping music tracks and short vocal blips.

Every draw comes from one seeded generator, so a run writes the same bytes every time.
Usage: soundsynth.py [--check] [--out DIR]   (--check: fail if a written file would change)
"""
import argparse
import io
import math
import pathlib
import random
import sys
import wave

RATE = 22050
ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "content" / "sounds"
TAU = 2 * math.pi

# Size budgets the content is held to (bytes, header included).
EFFECT_LIMIT = 40 * 1024
MUSIC_LIMIT = 900 * 1024


# ---------------------------------------------------------------------------------------------
# Building blocks. A sound is a list of floats in -1..1.

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def n_samples(seconds):
    return int(seconds * RATE)


def osc(shape, phase):
    """One sample of a waveform at phase (cycles)."""
    p = phase % 1.0
    if shape == "sine":
        return math.sin(TAU * p)
    if shape == "square":
        return 1.0 if p < 0.5 else -1.0
    if shape == "saw":
        return 2.0 * p - 1.0
    if shape == "tri":
        return 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p
    raise ValueError(shape)


def env_adsr(i, n, attack, decay, sustain, release):
    """Envelope value at sample i of a note n samples long (times in seconds)."""
    t = i / RATE
    length = n / RATE
    if t < attack:
        v = t / attack if attack > 0 else 1.0
    elif t < attack + decay:
        v = 1.0 - (1.0 - sustain) * (t - attack) / decay
    else:
        v = sustain
    left = length - t
    if left < release:
        v *= max(0.0, left / release)
    return v


def env_perc(i, decay_seconds, attack=0.002):
    """Fast attack then exponential decay."""
    t = i / RATE
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay_seconds)


def tone(freq, seconds, shape="sine", amp=1.0, attack=0.005, decay=0.05, sustain=0.7, release=0.05,
         freq_end=None, vibrato=0.0, vibrato_rate=6.0):
    """A note, optionally gliding exponentially from freq to freq_end."""
    n = n_samples(seconds)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        f = freq if freq_end is None else freq * (freq_end / freq) ** (i / max(1, n - 1))
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TAU * vibrato_rate * i / RATE)
        phase += f / RATE
        out[i] = amp * osc(shape, phase) * env_adsr(i, n, attack, decay, sustain, release)
    return out


def pluck(freq, seconds, shape="tri", amp=1.0, decay=0.15, freq_end=None):
    n = n_samples(seconds)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        f = freq if freq_end is None else freq * (freq_end / freq) ** (i / max(1, n - 1))
        phase += f / RATE
        out[i] = amp * osc(shape, phase) * env_perc(i, decay)
    fade_tail(out, 0.01)
    return out


def noise(seconds, rng, amp=1.0, decay=None, attack=0.002):
    n = n_samples(seconds)
    out = [0.0] * n
    for i in range(n):
        e = env_perc(i, decay, attack) if decay else 1.0
        out[i] = amp * (rng.random() * 2 - 1) * e
    fade_tail(out, 0.01)
    return out


def lowpass(x, cutoff, cutoff_end=None):
    """One-pole low-pass; the cutoff may sweep."""
    out = [0.0] * len(x)
    y = 0.0
    n = len(x)
    for i, s in enumerate(x):
        c = cutoff if cutoff_end is None else cutoff * (cutoff_end / cutoff) ** (i / max(1, n - 1))
        a = 1.0 - math.exp(-TAU * c / RATE)
        y += a * (s - y)
        out[i] = y
    return out


def highpass(x, cutoff):
    lp = lowpass(x, cutoff)
    return [s - l for s, l in zip(x, lp)]


def bandpass(x, centre, q, centre_end=None):
    """Two-pole resonator (biquad band-pass, constant peak gain); the centre may sweep."""
    out = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    n = len(x)
    for i, s in enumerate(x):
        f = centre if centre_end is None else centre * (centre_end / centre) ** (i / max(1, n - 1))
        w = TAU * f / RATE
        alpha = math.sin(w) / (2 * q)
        a0 = 1 + alpha
        b0, b2 = alpha / a0, -alpha / a0
        a1, a2 = -2 * math.cos(w) / a0, (1 - alpha) / a0
        y = b0 * s + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, s
        y2, y1 = y1, y
        out[i] = y
    return out


def mix(*parts, offsets=None):
    """Sums sounds; offsets (seconds) place each part."""
    offsets = offsets or [0.0] * len(parts)
    length = max(n_samples(o) + len(p) for p, o in zip(parts, offsets))
    out = [0.0] * length
    for p, o in zip(parts, offsets):
        start = n_samples(o)
        for i, s in enumerate(p):
            out[start + i] += s
    return out


def gain(x, g):
    return [s * g for s in x]


def fade_tail(x, seconds):
    n = min(len(x), n_samples(seconds))
    for i in range(n):
        x[len(x) - n + i] *= 1.0 - (i + 1) / n
    return x


def normalise(x, peak=0.89):
    top = max((abs(s) for s in x), default=0.0)
    return [s * peak / top for s in x] if top > 0 else x


def soft_clip(x, drive=1.0):
    return [math.tanh(s * drive) for s in x]


def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12)


# ---------------------------------------------------------------------------------------------
# Effects. Each function returns one clip; a few ids get two takes so they never repeat exactly.

def sfx_gem(rng, up=0):
    # A bright two-note chime rising a fifth.
    base = midi(84 + up)
    a = pluck(base, 0.35, "sine", 0.6, 0.12)
    b = pluck(base * 1.5, 0.45, "sine", 0.6, 0.18)
    shimmer = pluck(base * 3, 0.3, "sine", 0.15, 0.08)
    return normalise(mix(a, b, shimmer, offsets=[0, 0.07, 0.07]), 0.8)


def sfx_key(rng):
    # Metallic jingle: a few inharmonic partials, struck twice.
    def strike(f):
        return mix(*[pluck(f * r, 0.4, "sine", a, d) for r, a, d in
                     [(1, 0.5, 0.15), (2.76, 0.3, 0.08), (5.4, 0.18, 0.05), (8.93, 0.1, 0.03)]])
    return normalise(mix(strike(1320), strike(1760), offsets=[0, 0.09]), 0.75)


def sfx_slowmo_whoosh(rng):
    # A falling band-passed noise sweep: time bending down.
    body = bandpass(noise(0.85, rng, 1.0), 2400, 1.2, 180)
    for i in range(len(body)):
        body[i] *= math.sin(math.pi * i / len(body)) ** 0.7
    return normalise(body, 0.8)


def sfx_slowmo_boom(rng):
    # A deep pitched-down hit with a heartbeat-like double thump.
    def thump():
        return mix(tone(90, 0.45, "sine", 1.0, 0.002, 0.1, 0.3, 0.25, freq_end=38),
                   gain(lowpass(noise(0.12, rng, 1.0, 0.03), 900), 0.5))
    return normalise(soft_clip(mix(thump(), gain(thump(), 0.6), offsets=[0, 0.32]), 1.4), 0.85)


def sfx_splat(rng, variant=0):
    # Wet hit: low thud plus a short filtered noise squelch.
    thud = tone(120 - 20 * variant, 0.18, "sine", 1.0, 0.001, 0.05, 0.2, 0.1, freq_end=50)
    squelch = bandpass(noise(0.25, rng, 1.0, 0.07), 700 + 250 * variant, 1.5, 300)
    return normalise(soft_clip(mix(thud, gain(squelch, 1.4)), 1.5), 0.85)


def sfx_finish(rng):
    # A quick whoosh landing on a bright major chord stab (the end of the run, good or bad).
    whoosh = bandpass(noise(0.3, rng, 0.7), 500, 1.0, 3500)
    for i in range(len(whoosh)):
        whoosh[i] *= i / len(whoosh)
    chord = mix(*[pluck(midi(n), 0.5, "saw", 0.25, 0.2) for n in (72, 76, 79, 84)])
    chord = lowpass(chord, 3000)
    return normalise(mix(whoosh, chord, offsets=[0, 0.26]), 0.85)


def sfx_stage(rng):
    # Checkpoint / new stage: a short rising three-note arpeggio.
    notes = [mix(pluck(midi(n), 0.3, "square", 0.3, 0.09), pluck(midi(n + 12), 0.3, "sine", 0.2, 0.1))
             for n in (72, 76, 79)]
    return normalise(lowpass(mix(*notes, offsets=[0, 0.06, 0.12]), 4500), 0.75)


def sfx_toggle(rng):
    # Settings switch: a dry click with a tiny tonal tick.
    click = highpass(noise(0.03, rng, 1.0, 0.004), 2000)
    tick = pluck(1800, 0.06, "sine", 0.6, 0.015)
    return normalise(mix(click, tick), 0.7)


def sfx_button(rng):
    # Menu button: a round pop gliding up.
    pop = tone(380, 0.12, "sine", 1.0, 0.002, 0.03, 0.5, 0.06, freq_end=900)
    return normalise(mix(pop, pluck(1200, 0.08, "sine", 0.2, 0.02)), 0.75)


def sfx_thunder(rng):
    # A crack followed by a low rolling rumble.
    crack = highpass(noise(0.12, rng, 1.0, 0.03), 1200)
    rumble = lowpass(noise(0.85, rng, 1.0), 220, 90)
    for i in range(len(rumble)):
        t = i / RATE
        rumble[i] *= (1 - math.exp(-t / 0.04)) * math.exp(-t / 0.35) * (0.75 + 0.25 * math.sin(TAU * 7 * t))
    return normalise(soft_clip(mix(crack, gain(rumble, 3.0)), 1.3), 0.89)


def sfx_coin(rng, up=0):
    # Money: the classic two-step square-wave blip.
    a = tone(midi(83 + up), 0.06, "square", 0.35, 0.001, 0.02, 0.8, 0.01)
    b = tone(midi(88 + up), 0.22, "square", 0.35, 0.001, 0.04, 0.6, 0.15)
    return normalise(lowpass(mix(a, b, offsets=[0, 0.055]), 5000), 0.6)


def sfx_zombie_die(rng):
    # A falling groan through two vocal resonances, then a soft body drop.
    buzz = tone(130, 0.7, "saw", 1.0, 0.02, 0.1, 0.8, 0.2, freq_end=70, vibrato=0.02, vibrato_rate=9)
    groan = mix(bandpass(buzz, 600, 4, 420), gain(bandpass(buzz, 1000, 5, 800), 0.5))
    drop = lowpass(noise(0.15, rng, 1.0, 0.04), 400)
    return normalise(mix(groan, gain(drop, 0.6), offsets=[0, 0.65]), 0.85)


def sfx_crack(rng):
    # Breakable hit (wood): a sharp knock and splinters.
    knock = tone(220, 0.12, "tri", 1.0, 0.001, 0.03, 0.2, 0.08, freq_end=140)
    splinters = mix(*[bandpass(noise(0.05, rng, 1.0, 0.015), rng.uniform(1500, 3500), 3)
                      for _ in range(5)], offsets=[rng.uniform(0.0, 0.18) for _ in range(5)])
    return normalise(mix(knock, gain(splinters, 2.5)), 0.85)


def sfx_shatter(rng):
    # Breakable hit (glassy): many tiny bright partials over a noise burst.
    burst = highpass(noise(0.4, rng, 0.6, 0.08), 3000)
    bits = mix(*[pluck(rng.uniform(2500, 6000), 0.15, "sine", 0.25, 0.03) for _ in range(10)],
               offsets=[rng.uniform(0.0, 0.3) for _ in range(10)])
    return normalise(mix(burst, bits), 0.8)


def slide_swoosh(rng):
    # Sliding down: a long swelling wind with a slowly rising band.
    body = bandpass(noise(0.9, rng, 1.0), 500, 0.9, 1600)
    for i in range(len(body)):
        t = i / len(body)
        body[i] *= min(1.0, t / 0.15) * min(1.0, (1 - t) / 0.35) * (0.85 + 0.15 * math.sin(TAU * 5 * t))
    return normalise(body, 0.8)


# ---------------------------------------------------------------------------------------------
# Voice blips: a glottal buzz through formant resonators, the vowel gliding over the line.

VOWELS = {  # first three formants (Hz)
    "a": (800, 1200, 2500),
    "e": (530, 1850, 2500),
    "i": (300, 2250, 3000),
    "o": (500, 850, 2400),
    "u": (350, 700, 2400),
    "h": (700, 1500, 2500),
}


def vocal(segments, pitch, pitch_end, rng, breath=0.0):
    """segments: (vowel, seconds) in order; the formants glide from each vowel to the next."""
    total = sum(s for _, s in segments)
    n = n_samples(total)
    # Formant track per sample, interpolated between segment centres.
    centres = []
    t = 0.0
    for v, s in segments:
        centres.append((t + s / 2, VOWELS[v]))
        t += s
    out = [0.0] * n
    phase = 0.0
    state = [[0.0, 0.0, 0.0, 0.0] for _ in range(3)]
    gains = (1.0, 0.6, 0.25)
    for i in range(n):
        ti = i / RATE
        # Pitch glide with a little natural wobble.
        f0 = pitch * (pitch_end / pitch) ** (i / max(1, n - 1))
        f0 *= 1 + 0.015 * math.sin(TAU * 5.5 * ti)
        phase += f0 / RATE
        # A rich, slightly rounded pulse as the glottal source, plus breath noise.
        src = osc("saw", phase) * 0.7 + osc("square", phase) * 0.3
        src = src * (1 - breath) + (rng.random() * 2 - 1) * breath
        # Formants at this instant.
        if ti <= centres[0][0]:
            fs = centres[0][1]
        elif ti >= centres[-1][0]:
            fs = centres[-1][1]
        else:
            for k in range(len(centres) - 1):
                if centres[k][0] <= ti <= centres[k + 1][0]:
                    w = (ti - centres[k][0]) / (centres[k + 1][0] - centres[k][0])
                    fs = tuple(a + (b - a) * w for a, b in zip(centres[k][1], centres[k + 1][1]))
                    break
        y = 0.0
        for k, f in enumerate(fs):
            wv = TAU * f / RATE
            alpha = math.sin(wv) / (2 * 6.0)
            a0 = 1 + alpha
            x1, x2, y1, y2 = state[k]
            yk = (alpha * src - alpha * x2) / a0 - (-2 * math.cos(wv) / a0) * y1 - ((1 - alpha) / a0) * y2
            state[k] = [src, x1, yk, y1]
            y += gains[k] * yk
        out[i] = y * env_adsr(i, n, 0.02, 0.05, 0.85, 0.08)
    return out


def voice_hey(rng):
    # "hey!": breathy onset, then e gliding to i, pitch rising.
    h = gain(bandpass(noise(0.08, rng, 1.0, 0.04), 1500, 1.0), 0.25)
    body = vocal([("e", 0.18), ("e", 0.08), ("i", 0.14)], 220, 300, rng, breath=0.05)
    return normalise(mix(h, body, offsets=[0, 0.05]), 0.85)


def voice_whoa(rng):
    # "whoa": u opening to o then a, pitch falling, as on a slide start.
    return normalise(vocal([("u", 0.12), ("o", 0.2), ("a", 0.25)], 280, 190, rng, breath=0.04), 0.85)


def voice_yeah(rng):
    # "yeah!": i sliding to e and a, pitch up then settling.
    return normalise(vocal([("i", 0.08), ("e", 0.14), ("a", 0.26)], 230, 260, rng, breath=0.03), 0.85)


def voice_oof(rng):
    # "oof": short falling u with a breathy tail (the drop).
    body = vocal([("u", 0.1), ("o", 0.12)], 200, 140, rng, breath=0.1)
    tail = gain(lowpass(noise(0.12, rng, 1.0, 0.05), 1800), 0.2)
    return normalise(mix(body, tail, offsets=[0, 0.2]), 0.85)


# ---------------------------------------------------------------------------------------------
# Music: arpeggiated loops built bar by bar. Anything ringing past the end wraps to the start,
# so the loop point is seamless.

def render_loop(bpm, bars, events, master=0.8):
    """events: (beat, sound) pairs; beat may be fractional."""
    beat = 60.0 / bpm
    n = n_samples(bars * 4 * beat)
    out = [0.0] * n
    for at, sound in events:
        start = int(at * beat * RATE)
        for i, s in enumerate(sound):
            out[(start + i) % n] += s
    return normalise(soft_clip(out, 1.1), master)


def drum_kit(rng):
    kick = tone(150, 0.22, "sine", 1.0, 0.001, 0.05, 0.3, 0.15, freq_end=45)
    snare = mix(highpass(noise(0.18, rng, 0.8, 0.05), 1200), tone(190, 0.1, "tri", 0.4, 0.001, 0.03, 0.2, 0.06))
    hat = highpass(noise(0.04, rng, 0.35, 0.01), 6000)
    return kick, snare, hat


def track(rng, bpm, bars, progression, arp_pattern, lead_shape, bass_shape, swing=0.0, hats=8):
    """progression: one chord (list of midi notes) per bar; arp_pattern: chord-note indexes per
    eighth (or None for a rest)."""
    kick, snare, hat = drum_kit(rng)
    beat = 60.0 / bpm
    cache = {}

    def note(kind, m, seconds, *args):
        key = (kind, m, seconds, args)
        if key not in cache:
            cache[key] = (pluck if kind == "pluck" else tone)(midi(m), seconds, *args)
        return cache[key]

    events = []
    for bar, chord in enumerate(progression[:bars]):
        b0 = bar * 4
        # Drums: kick on 1 and 3, snare on 2 and 4, hats on every eighth or sixteenth.
        events += [(b0, kick), (b0 + 2, kick), (b0 + 1, snare), (b0 + 3, snare)]
        if bar % 2 == 1:
            events.append((b0 + 3.5, gain(kick, 0.7)))
        step = 4 / hats
        for h in range(hats):
            off = h * step + (swing * step if h % 2 else 0)
            events.append((b0 + off, gain(hat, 0.6 if h % 2 else 1.0)))
        # Bass: root on the beat, octave on the off-beat.
        root = chord[0] - 24
        for k in range(4):
            events.append((b0 + k, gain(note("pluck", root, beat * 0.9, bass_shape, 0.55, 0.18), 1.0)))
            events.append((b0 + k + 0.5, gain(note("pluck", root + 12, beat * 0.45, bass_shape, 0.35, 0.08), 1.0)))
        # Pad: the chord held softly.
        pad = mix(*[note("tone", m - 12, beat * 4, "tri", 0.08, 0.3, 0.4, 0.8, 0.6) for m in chord])
        events.append((b0, pad))
        # Arpeggio over eighths.
        for k, idx in enumerate(arp_pattern):
            if idx is None:
                continue
            m = chord[idx % len(chord)] + 12 * (idx // len(chord))
            off = k * 0.5 + (swing * 0.5 if k % 2 else 0)
            events.append((b0 + off, note("pluck", m, beat * 0.8, lead_shape, 0.22, 0.16)))
    return render_loop(bpm, bars, events)


def music_bright(rng):
    # Stage type 0: sunny and bouncy, C major, 128 BPM, 8 bars (15 s).
    prog = [[60, 64, 67], [57, 60, 64], [65, 69, 72], [67, 71, 74]] * 2
    return track(rng, 128, 8, prog, [0, 1, 2, 3, 2, 1, 0, 2], "tri", "square")


def music_drive(rng):
    # Stage type 1: driving minor, A minor, 140 BPM, 8 bars (13.7 s), sixteenth hats.
    prog = [[57, 60, 64], [53, 57, 60], [55, 59, 62], [52, 56, 59]] * 2
    return track(rng, 140, 8, prog, [0, 2, 1, 3, 0, 2, 4, 2], "square", "saw", hats=16)


def music_groove(rng):
    # Stage type 2: laid-back swing, F major, 104 BPM, 6 bars (13.8 s).
    prog = [[65, 69, 72], [62, 65, 69], [58, 62, 65], [60, 64, 67], [65, 69, 72], [60, 64, 67]]
    return track(rng, 104, 6, prog, [0, None, 2, 1, None, 3, 2, None], "sine", "tri", swing=0.3)


# ---------------------------------------------------------------------------------------------

# name -> (maker, budget). Effect ids the clips are for are listed in content/assets/Audio/Sounds.json.
SOUNDS = {
    "sfx_gem": (lambda r: sfx_gem(r), EFFECT_LIMIT),
    "sfx_gem_b": (lambda r: sfx_gem(r, up=2), EFFECT_LIMIT),
    "sfx_key": (sfx_key, EFFECT_LIMIT),
    "sfx_slowmo_whoosh": (sfx_slowmo_whoosh, EFFECT_LIMIT),
    "sfx_slowmo_boom": (sfx_slowmo_boom, EFFECT_LIMIT),
    "sfx_zombie_hit": (lambda r: sfx_splat(r, 0), EFFECT_LIMIT),
    "sfx_zombie_hit_b": (lambda r: sfx_splat(r, 1), EFFECT_LIMIT),
    "sfx_run_end": (sfx_finish, EFFECT_LIMIT),
    "sfx_stage": (sfx_stage, EFFECT_LIMIT),
    "sfx_toggle": (sfx_toggle, EFFECT_LIMIT),
    "sfx_button": (sfx_button, EFFECT_LIMIT),
    "sfx_thunder": (sfx_thunder, EFFECT_LIMIT),
    "sfx_coin": (lambda r: sfx_coin(r), EFFECT_LIMIT),
    "sfx_coin_b": (lambda r: sfx_coin(r, up=2), EFFECT_LIMIT),
    "sfx_zombie_die": (sfx_zombie_die, EFFECT_LIMIT),
    "sfx_break_wood": (sfx_crack, EFFECT_LIMIT),
    "sfx_break_glass": (sfx_shatter, EFFECT_LIMIT),
    "slide_swoosh": (slide_swoosh, EFFECT_LIMIT),
    "voice_hey": (voice_hey, EFFECT_LIMIT),
    "voice_whoa": (voice_whoa, EFFECT_LIMIT),
    "voice_yeah": (voice_yeah, EFFECT_LIMIT),
    "voice_oof": (voice_oof, EFFECT_LIMIT),
    "music_bright": (music_bright, MUSIC_LIMIT),
    "music_drive": (music_drive, MUSIC_LIMIT),
    "music_groove": (music_groove, MUSIC_LIMIT),
}


def wav_bytes(samples):
    pcm = bytearray()
    for s in samples:
        v = int(round(max(-1.0, min(1.0, s)) * 32767))
        pcm += v.to_bytes(2, "little", signed=True)
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(pcm))
    return buf.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail if a written file would change")
    parser.add_argument("--out", type=pathlib.Path, default=OUT)
    parser.add_argument("names", nargs="*", help="only these sounds (default: all)")
    args = parser.parse_args()

    names = args.names or list(SOUNDS)
    unknown = [n for n in names if n not in SOUNDS]
    if unknown:
        sys.exit("unknown sound: " + ", ".join(unknown))
    args.out.mkdir(parents=True, exist_ok=True)
    stale = []
    total = 0
    for name in names:
        maker, limit = SOUNDS[name]
        # Each sound draws from its own generator, so changing one sound leaves the others alone.
        data = wav_bytes(maker(random.Random(name)))
        if len(data) > limit:
            sys.exit(f"{name}: {len(data)} bytes, over the {limit}-byte budget")
        total += len(data)
        path = args.out / (name + ".wav")
        if args.check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(path.name)
            continue
        if not path.exists() or path.read_bytes() != data:
            path.write_bytes(data)
        print(f"{path.name:24} {len(data) / 1024:7.1f} KB  {(len(data) - 44) / 2 / RATE:5.2f} s")
    if args.check and stale:
        sys.exit("out of date: " + ", ".join(stale))
    if not args.check:
        print(f"{'total':24} {total / 1024:7.1f} KB")


if __name__ == "__main__":
    main()
