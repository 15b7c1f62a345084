"""Fits the response model to the bank's figures and writes its parameters (model.json).

One nonlinear least-squares fit over several rates at once, each rate sampled directly
from the model. Every item of the bar is a residual with a gentle pull towards its target
and a steep wall from half its tolerance on, so the fitted model keeps a margin. Between
the table's points the gain is held near the table read on a log-frequency axis, on a
1/24-octave grid (a physical body has no narrow spikes or notches there); content above
the table's trend from 3 to 20 kHz is penalised; bounds keep every resonance near its
place, with a quality factor of at most MAX_Q. Slow: run it with `nice`. The generation
step (generate.py) then samples the fitted model at all twelve rates and checks the bar.

    nice python3 tools/irdesign/fit.py [--start model.json] [--out model.json] [--evaluations N]

Without --start it begins from the built-in first guess, whose pulses are first fitted to
the early shape alone.
"""

import argparse
import os
import sys
import time

import numpy as np
from scipy.optimize import least_squares

import figures as F
from bank import FRAME_COUNTS
from model import Model, load, save

HERE = os.path.dirname(os.path.abspath(__file__))
FIT_RATES = (11025, 12000, 22050, 24000, 32000, 44100, 96000)

# Continuous-time ends of the limiter's run. Every rate's first and last full-scale samples
# land inside their windows only while the run starts within 0.6094 to 0.6349 ms and ends
# within 1.0 to 1.0521 ms (worked out from the twelve sample grids).
ONSET_MS, ONSET_TOLERANCE_MS = 0.622, 0.0125
OFFSET_MS, OFFSET_TOLERANCE_MS = 1.026, 0.025
SWING_MS, SWING_TOLERANCE_MS = 1.34, 0.1
MAX_Q = 9.0
HF_LOW_HZ, HF_HIGH_HZ = 3000.0, 20000.0
DENSE = np.arange(0.0, 4.0e-3, 1.0e-6)

# Rows as in model.json: pulses (amplitude, centre ms, order), resonances (Hz, decay ms,
# build-up ms, sine, cosine). The resonances' bounds are taken from this layout.
INITIAL_PULSES = [[1.7, 0.85, 11.0], [-1.6, 1.38, 60.0], [0.3, 1.85, 40.0], [-0.1, 2.3, 40.0], [-0.05, 1.1, 100.0]]
INITIAL_RESONANCES = [
    [28.0, 30.0, 3.0, 0.05, 0.0], [37.0, 28.0, 3.0, 0.05, 0.0], [47.0, 28.0, 3.0, 0.05, 0.0],
    [59.0, 25.0, 2.0, 0.1, 0.0], [68.8, 34.0, 2.0, 0.28, 0.8], [78.0, 25.0, 2.0, 0.1, 0.0],
    [90.0, 20.0, 2.0, 0.05, 0.0], [103.0, 20.0, 2.0, 0.1, 0.0], [125.0, 15.0, 1.5, 0.05, 0.0],
    [150.0, 12.0, 1.5, 0.05, 0.0], [185.0, 10.0, 1.0, 0.05, 0.0], [225.0, 8.0, 1.0, 0.03, 0.0],
    [400.0, 4.0, 0.5, 0.05, 0.0], [480.0, 4.0, 0.5, 0.08, 0.0], [560.0, 3.0, 0.5, 0.05, 0.0],
    [650.0, 3.0, 0.4, 0.05, 0.0], [800.0, 2.0, 0.4, 0.05, 0.0], [1000.0, 2.0, 0.3, 0.05, 0.0],
    [1250.0, 1.5, 0.3, 0.03, 0.0], [1500.0, 1.5, 0.3, 0.03, 0.0],
]


def hinge(x):
    return np.maximum(x, 0.0)


def bar(value, target, tolerance, pull=0.5):
    """Residuals of one bar item: a pull towards the target and a wall from half the tolerance on."""
    d = (np.asarray(value, dtype=float) - target) / tolerance
    return [np.atleast_1d(pull * d), np.atleast_1d(8.0 * hinge(np.abs(d) - 0.5))]


def trend_db(frequencies):
    """The table's high end, extended past 10 kHz with its 5 to 10 kHz slope."""
    slope = (F.TABLE_DB[-1] - F.TABLE_DB[-2]) / np.log(F.TABLE_HZ[-1] / F.TABLE_HZ[-2])
    beyond = F.TABLE_DB[-1] + slope * np.log(np.maximum(frequencies, F.TABLE_HZ[-1]) / F.TABLE_HZ[-1])
    return np.where(frequencies > F.TABLE_HZ[-1], beyond, F.table_interpolated_db(frequencies))


def fine_grid(rate):
    """1/24-octave points over the smoothness range (finer than the 1/6-octave check)."""
    grid = F.SMOOTH_LOW_HZ * 2.0 ** (np.arange(0, 24 * np.log2(F.SMOOTH_HIGH_HZ / F.SMOOTH_LOW_HZ)) / 24.0)
    return grid[grid < F.SMOOTH_TOP_FRACTION * rate]


def octave_grid(low, high, steps_per_octave):
    return low * 2.0 ** (np.arange(0, steps_per_octave * np.log2(high / low) + 1e-9) / steps_per_octave)


class RateTerms:
    """The residuals measured on one rate's samples, with that rate's DTFT rows precomputed."""

    def __init__(self, rate):
        self.rate = rate
        self.t = np.arange(FRAME_COUNTS[rate]) / rate
        self.table_tol = np.array([F.table_tolerance_db(f, rate) or 0.0 for f in F.TABLE_HZ])
        self.smooth_hz = fine_grid(rate)
        # Near the Nyquist frequency of the lower rates the first image adds to the trend.
        hf = octave_grid(HF_LOW_HZ, HF_HIGH_HZ, 6)
        self.hf_hz = hf[hf < F.SMOOTH_TOP_FRACTION * rate] if rate >= 44100 else hf[:0]
        self.peak_hz = np.arange(62.0, 75.0, 0.5)
        freqs = np.concatenate([F.TABLE_HZ, self.smooth_hz, self.hf_hz, self.peak_hz])
        self.dtft = np.exp(-2j * np.pi * np.outer(freqs / rate, np.arange(len(self.t))))
        self.split = np.cumsum([len(F.TABLE_HZ), len(self.smooth_hz), len(self.hf_hz)])
        self.smooth_target = F.table_interpolated_db(self.smooth_hz)
        self.hf_target = trend_db(self.hf_hz)
        self.after_top = self.t > 1.1e-3
        self.after_swing = self.t > 1.6e-3

    def peak_frequency(self, peak_db):
        """Resonance peak from the 0.5 Hz rows, refined by a parabola through the top three."""
        j = min(max(int(np.argmax(peak_db)), 1), len(peak_db) - 2)
        a, b, c = peak_db[j - 1:j + 2]
        return self.peak_hz[j] + 0.25 * (a - c) / (a - 2 * b + c - 1e-12)

    def residuals(self, h):
        gain = 20 * np.log10(np.abs(self.dtft @ h) * F.WET_SCALE * F.REFERENCE_RATE / self.rate + 1e-30)
        table, smooth, hf, peak = np.split(gain, self.split)
        checked = self.table_tol > 0
        energy = np.cumsum(h * h)
        last = np.log10(abs(h[-1]) + 1e-12)
        return (
            bar(table[checked], F.TABLE_DB[checked], self.table_tol[checked])
            + bar(smooth, self.smooth_target, F.SMOOTH_TOLERANCE_DB, pull=0.15)
            + [3.0 * hinge(hf - self.hf_target - 1.0)]
            + bar(h.sum() / F.target_sum(self.rate) - 1.0, 0.0, F.SUM_TOLERANCE)
            + bar(1e3 * np.interp(0.5 * energy[-1], energy, self.t), F.HALF_ENERGY_MS, F.HALF_ENERGY_TOLERANCE_MS)
            + bar(1e3 * np.interp(0.99 * energy[-1], energy, self.t), F.MOST_ENERGY_MS, F.MOST_ENERGY_TOLERANCE_MS)
            + bar(h.min(), F.LOWEST_VALUE, F.LOWEST_TOLERANCE)
            + bar(self.peak_frequency(peak), F.PEAK_HZ, F.PEAK_TOLERANCE_HZ)
            + [4.0 * hinge([-4.0 - last, last - np.log10(0.03)])]
            + [10.0 * hinge([h[self.after_top].max() - 0.9, -0.88 - h[self.after_swing].min()])]
        )


def crossing_ms(s, index):
    """Time where s crosses 1 between DENSE[index - 1] and DENSE[index]."""
    s0, s1 = s[index - 1], s[index]
    return 1e3 * (DENSE[index - 1] + (1.0 - s0) / (s1 - s0 + 1e-15) * (DENSE[index] - DENSE[index - 1]))


def shape_residuals(s):
    """The early shape on a 1 µs grid, independent of rate: the limiter's run and the swing."""
    above = np.flatnonzero(s >= 1.0)
    if above.size == 0:
        return [np.array([(1.0 - s.max()) / 0.01, 10.0, 10.0])]
    on, off = max(above[0], 1), min(above[-1] + 1, len(s) - 1)
    window = (DENSE > 1.1e-3) & (DENSE < 1.7e-3)
    k = np.flatnonzero(window)[np.argmin(s[window])]
    return (
        bar(crossing_ms(s, on), ONSET_MS, ONSET_TOLERANCE_MS)
        + bar(crossing_ms(s, off), OFFSET_MS, OFFSET_TOLERANCE_MS)
        + bar(1e3 * DENSE[k], SWING_MS, SWING_TOLERANCE_MS)
        + bar(s[k], F.LOWEST_VALUE, F.LOWEST_TOLERANCE)
        + [10.0 * hinge([1.0 - s[on:off].min(), -1.0 - s.min()]) / 0.01]
    )


def rows(model):
    pulses = np.column_stack([model.pulse_amplitude, model.pulse_centre * 1e3, model.pulse_order])
    resonances = np.column_stack([model.frequency, model.decay * 1e3, model.buildup * 1e3, model.sine, model.cosine])
    return pulses, resonances


class Problem:
    """Parameter vector <-> model rows, bounds, and the residuals over all fitted rates."""

    def __init__(self, pulse_count, rates=FIT_RATES):
        self.pulse_count = pulse_count
        self.terms = [RateTerms(r) for r in rates]
        self.times = np.concatenate([DENSE] + [t.t for t in self.terms])
        self.bounds = np.cumsum([len(DENSE)] + [len(t.t) for t in self.terms])[:-1]
        self.best_cost, self.best_x = np.inf, None
        self.checkpoint, self.saved_at = None, time.monotonic()

    @staticmethod
    def pack(pulses, resonances):
        p = np.array(pulses, dtype=float)
        r = np.array(resonances, dtype=float)
        return np.concatenate([
            np.column_stack([p[:, 0], np.log(p[:, 1]), np.log(p[:, 2])]).ravel(),
            np.column_stack([np.log(r[:, 0]), np.log(r[:, 1]), np.log(r[:, 2]), r[:, 3], r[:, 4]]).ravel(),
        ])

    def unpack(self, x):
        p = x[:3 * self.pulse_count].reshape(-1, 3)
        r = x[3 * self.pulse_count:].reshape(-1, 5)
        pulses = np.column_stack([p[:, 0], np.exp(p[:, 1]), np.exp(p[:, 2])])
        resonances = np.column_stack([np.exp(r[:, 0]), np.exp(r[:, 1]), np.exp(r[:, 2]), r[:, 3], r[:, 4]])
        return pulses, resonances

    @staticmethod
    def limits():
        """Bounds that keep every part in its role: each resonance within 15 % of its place in the
        first guess, with the decay and build-up of a real body; pulses inside the first 3 ms."""
        r = np.array(INITIAL_RESONANCES)
        n_p, n_r = np.ones(len(INITIAL_PULSES)), np.ones(len(r))
        longest_ms = np.minimum(45.0, MAX_Q * 1e3 / (np.pi * r[:, 0]))
        low = np.concatenate([
            np.column_stack([-3 * n_p, np.log(0.2) * n_p, np.log(2.0) * n_p]).ravel(),
            np.column_stack([np.log(r[:, 0] / 1.15), np.log(0.2) * n_r, np.log(0.02) * n_r, -1.5 * n_r,
                             -1.5 * n_r]).ravel(),
        ])
        high = np.concatenate([
            np.column_stack([3 * n_p, np.log(3.0) * n_p, np.log(400.0) * n_p]).ravel(),
            np.column_stack([np.log(r[:, 0] * 1.15), np.log(longest_ms), np.log(10.0) * n_r, 1.5 * n_r,
                             1.5 * n_r]).ravel(),
        ])
        return low, high

    def residuals(self, x):
        parts = np.split(Model(*self.unpack(x)).unlimited(self.times), self.bounds)
        out = shape_residuals(parts[0])
        for terms, part in zip(self.terms, parts[1:]):
            out += terms.residuals(np.minimum(part, 1.0))
        r = np.concatenate([np.atleast_1d(np.asarray(v, dtype=float)) for v in out])
        self.keep_best(x, r)
        return r

    def keep_best(self, x, r):
        """Remembers the best point and writes it out every minute, so a long fit can be stopped."""
        cost = 0.5 * float(r @ r)
        if cost < self.best_cost:
            self.best_cost, self.best_x = cost, x.copy()
        if self.checkpoint and time.monotonic() - self.saved_at > 60.0:
            self.save(self.checkpoint, "checkpoint")
            self.saved_at = time.monotonic()

    def save(self, path, note):
        pulses, resonances = self.unpack(self.best_x)
        rates = ", ".join(map(str, FIT_RATES))
        save(path, pulses, resonances, "Fitted by fit.py over %s Hz (%s, cost %.4g)" % (rates, note, self.best_cost))


def prefit_early_shape(pulses, resonances):
    """Moves the first guess's pulses so the early shape is right before the full fit starts."""
    def residuals(y):
        p = y.reshape(-1, 3)
        model = Model(np.column_stack([p[:, 0], np.exp(p[:, 1]), np.exp(p[:, 2])]), resonances)
        return np.concatenate(shape_residuals(model.unlimited(DENSE)))

    p = np.array(pulses, dtype=float)
    y = least_squares(residuals, np.column_stack([p[:, 0], np.log(p[:, 1]), np.log(p[:, 2])]).ravel()).x
    y = y.reshape(-1, 3)
    return np.column_stack([y[:, 0], np.exp(y[:, 1]), np.exp(y[:, 2])])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--start", help="model file to start from (default: the built-in first guess)")
    parser.add_argument("--out", default=os.path.join(HERE, "model.json"))
    parser.add_argument("--evaluations", type=int, default=2000)
    args = parser.parse_args()

    if args.start:
        pulses, resonances = rows(load(args.start))
    else:
        resonances = np.array(INITIAL_RESONANCES)
        pulses = prefit_early_shape(INITIAL_PULSES, resonances)
    problem = Problem(len(pulses))
    problem.checkpoint = args.out
    low, high = problem.limits()
    x0 = np.clip(problem.pack(pulses, resonances), low + 1e-9, high - 1e-9)
    result = least_squares(problem.residuals, x0, bounds=(low, high), method="trf", x_scale="jac",
                           max_nfev=args.evaluations, verbose=2)
    problem.save(args.out, result.message)
    print("best cost %.4g, written %s" % (problem.best_cost, args.out))


if __name__ == "__main__":
    sys.exit(main())
