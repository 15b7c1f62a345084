"""The continuous-time response model from which every rate of the bank is sampled.

s(t) = sum of bell pulses + sum of resonances, and the response is s(t) hard-limited at +1:
  bell pulse   a * (t/c)^m * exp(m (1 - t/c))      peak a at t = c, the impulse response of
                                                   m + 1 equal cascaded first-order stages
  resonance    (1 - exp(-t/B))^2 * exp(-t/D) * (p sin(2 pi f t) + q cos(2 pi f t))
                                                   a decaying mode that builds up over ~B
Both start from exactly zero at t = 0 with zero slope, so the sampled files begin in silence.
"""

import json

import numpy as np

PULSE_FIELDS = ("amplitude", "centre_ms", "order")
RESONANCE_FIELDS = ("frequency_hz", "decay_ms", "buildup_ms", "sine", "cosine")


class Model:
    """Parameter arrays of the model; times are held in seconds."""

    def __init__(self, pulses, resonances):
        pulses = np.asarray(pulses, dtype=np.float64).reshape(-1, 3)
        resonances = np.asarray(resonances, dtype=np.float64).reshape(-1, 5)
        self.pulse_amplitude = pulses[:, 0]
        self.pulse_centre = pulses[:, 1] * 1e-3
        self.pulse_order = pulses[:, 2]
        self.frequency = resonances[:, 0]
        self.decay = resonances[:, 1] * 1e-3
        self.buildup = resonances[:, 2] * 1e-3
        self.sine = resonances[:, 3]
        self.cosine = resonances[:, 4]

    def pulses(self, t):
        """Sum of the bell pulses at the times t (seconds)."""
        x = np.maximum(t, 1e-12)[:, None] / self.pulse_centre[None, :]
        bells = np.exp(self.pulse_order * (np.log(x) + 1.0 - x))
        return bells @ self.pulse_amplitude

    def resonances(self, t):
        """Sum of the resonances at the times t (seconds)."""
        tt = t[:, None]
        envelope = (1.0 - np.exp(-tt / self.buildup)) ** 2 * np.exp(-tt / self.decay)
        angle = 2.0 * np.pi * self.frequency * tt
        return (envelope * (self.sine * np.sin(angle) + self.cosine * np.cos(angle))).sum(axis=1)

    def unlimited(self, t):
        """The smooth waveform s(t) before the limiter."""
        return self.pulses(t) + self.resonances(t)

    def response(self, t):
        """The response: s(t) hard-limited at full scale."""
        return np.minimum(self.unlimited(t), 1.0)

    def sampled(self, rate, frames):
        """The response sampled at the rate, normalised so its largest magnitude is 1."""
        h = self.response(np.arange(frames) / float(rate))
        return h / np.max(np.abs(h))


def load(path):
    with open(path) as f:
        data = json.load(f)
    pulses = [[p[k] for k in PULSE_FIELDS] for p in data["pulses"]]
    resonances = [[r[k] for k in RESONANCE_FIELDS] for r in data["resonances"]]
    return Model(pulses, resonances)


def save(path, pulses, resonances, note):
    """Writes the parameters as rows of named fields (floats in round-trip form)."""
    data = {
        "note": note,
        "pulses": [dict(zip(PULSE_FIELDS, map(float, row))) for row in pulses],
        "resonances": [dict(zip(RESONANCE_FIELDS, map(float, row))) for row in resonances],
    }
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
