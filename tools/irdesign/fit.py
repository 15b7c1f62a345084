"""Fits the response model to the bank's figures and writes its parameters (model.json).

One nonlinear least-squares fit over several rates at once. Every item of the bar is a
residual that starts to bite well inside its tolerance, so the fitted model keeps a margin;
between the table's points the gain is held near the table read on a log-frequency axis
(a physical body has no narrow notches or spikes there), and content above the table's
trend from 3 to 20 kHz is penalised. Slow: run it with `nice`. The generation step
(generate.py) then samples the fitted model at all twelve rates and checks every figure.

    nice python3 tools/irdesign/fit.py [--start model.json] [--out model.json] [--evaluations N]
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

# Continuous-time targets of the limiter's run and the swing; the run's ends are where
# every rate's first and last full-scale samples land inside their windows.
ONSET_MS, OFFSET_MS = 0.622, 1.021
SWING_MS = 1.34
MAX_Q = 9.0
HF_LOW_HZ, HF_HIGH_HZ = 3000.0, 20000.0
DENSE = np.arange(0.0, 4.0e-3, 1.0e-6)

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


def trend_db(frequencies):
    """The table's high end, extended past 10 kHz with its 5 to 10 kHz slope."""
    slope = (F.TABLE_DB[-1] - F.TABLE_DB[-2]) / np.log(F.TABLE_HZ[-1] / F.TABLE_HZ[-2])
    beyond = F.TABLE_DB[-1] + slope * np.log(np.maximum(frequencies, F.TABLE_HZ[-1]) / F.TABLE_HZ[-1])
    return np.where(frequencies > F.TABLE_HZ[-1], beyond, F.table_interpolated_db(frequencies))


class RateTerms:
    """Precomputed sample times and DTFT rows of one fitted rate."""

    def __init__(self, rate):
        self.rate = rate
        self.frames = FRAME_COUNTS[rate]
        self.t = np.arange(self.frames) / rate
        self.table_tol = np.array([F.table_tolerance_db(f, rate) or 0.0 for f in F.TABLE_HZ])
        self.smooth_hz = fine_grid(rate)
        hf = HF_LOW_HZ * 2.0 ** (np.arange(0, 6 * np.log2(HF_HIGH_HZ / HF_LOW_HZ) + 1e-9) / 6.0)
        # Near the Nyquist frequency of the low rates the first image adds to the trend.
        self.hf_hz = hf[hf < F.SMOOTH_TOP_FRACTION * rate] if rate >= 44100 else hf[:0]
        self.peak_hz = np.arange(62.0, 75.0, 0.5)
        freqs = np.concatenate([F.TABLE_HZ, self.smooth_hz, self.hf_hz, self.peak_hz])
        self.dtft = np.exp(-2j * np.pi * np.outer(freqs / rate, np.arange(self.frames)))
        self.split = np.cumsum([len(F.TABLE_HZ), len(self.smooth_hz), len(self.hf_hz)])
        self.smooth_target = F.table_interpolated_db(self.smooth_hz)
        self.hf_target = trend_db(self.hf_hz)
        self.late = self.t > 1.1e-3
        self.after_swing = self.t > 1.6e-3

    def residuals(self, h):
        gain = 20 * np.log10(np.abs(self.dtft @ h) * F.WET_SCALE * F.REFERENCE_RATE / self.rate + 1e-30)
        table, smooth, hf, peak = np.split(gain, self.split)
        checked = self.table_tol > 0
        dev = (table - F.TABLE_DB)[checked] / self.table_tol[checked]
        sdev = smooth - self.smooth_target
        energy = np.cumsum(h * h)
        t50 = np.interp(0.5 * energy[-1], energy, self.t) * 1e3
        t99 = np.interp(0.99 * energy[-1], energy, self.t) * 1e3
        i = int(np.argmax(peak))
        j = min(max(i, 1), len(peak) - 2)
        a, b, c = peak[j - 1:j + 2]
        peak_hz = self.peak_hz[j] + 0.5 * 0.5 * (a - c) / (a - 2 * b + c - 1e-12)
        last = np.log10(abs(h[-1]) + 1e-12)
        sum_error = h.sum() / F.target_sum(self.rate) - 1
        return [
            0.5 * dev, 8 * hinge(np.abs(dev) - 0.6),
            0.05 * sdev, 2 * hinge(np.abs(sdev) - 1.6),
            3 * hinge(hf - self.hf_target - 1.0),
            [sum_error / 0.002, 5 * hinge(abs(sum_error) - 0.006) / 0.002],
            [(t50 - F.HALF_ENERGY_MS) / 0.3, (t99 - F.MOST_ENERGY_MS) / 1.2],
            [(h.min() - F.LOWEST_VALUE) / 0.01, (peak_hz - F.PEAK_HZ) / 0.5],
            [4 * hinge(-4.0 - last), 4 * hinge(last - np.log10(0.03))],
            [10 * hinge(h[self.late].max() - 0.9), 10 * hinge(-0.88 - h[self.after_swing].min())],
        ]


def fine_grid(rate):
    """1/24-octave points over the smoothness range: narrow spikes between the 1/6-octave
    check points would be a response no physical body gives."""
    grid = F.SMOOTH_LOW_HZ * 2.0 ** (np.arange(0, 24 * np.log2(F.SMOOTH_HIGH_HZ / F.SMOOTH_LOW_HZ)) / 24.0)
    return grid[grid < F.SMOOTH_TOP_FRACTION * rate]


def crossing_ms(s, index):
    """Time where s crosses 1 between DENSE[index - 1] and DENSE[index]."""
    s0, s1 = s[index - 1], s[index]
    return 1e3 * (DENSE[index - 1] + (1.0 - s0) / (s1 - s0 + 1e-15) * (DENSE[index] - DENSE[index - 1]))


def shape_residuals(s):
    """The early shape on a 1 µs grid: the limiter's run and the swing, independent of rate."""
    above = np.flatnonzero(s >= 1.0)
    if above.size == 0:
        return [[(s.max() - 1.0) / 0.01, 10.0, 10.0, 0.0, 0.0, 0.0]]
    on, off = max(above[0], 1), min(above[-1] + 1, len(s) - 1)
    inside = s[on:off]
    window = (DENSE > 1.1e-3) & (DENSE < 1.7e-3)
    k = np.flatnonzero(window)[np.argmin(s[window])]
    return [[
        (crossing_ms(s, on) - ONSET_MS) / 0.002,
        (crossing_ms(s, off) - OFFSET_MS) / 0.0015,
        10 * hinge(1.0 - inside.min()) / 0.01,
        (1e3 * DENSE[k] - SWING_MS) / 0.015,
        (s[k] - F.LOWEST_VALUE) / 0.008,
        hinge(-1.0 - s.min()) / 0.01,
    ]]


class Problem:
    def __init__(self, rates):
        self.terms = [RateTerms(r) for r in rates]
        self.times = np.concatenate([DENSE] + [t.t for t in self.terms])
        self.bounds = np.cumsum([len(DENSE)] + [t.frames for t in self.terms])[:-1]
        self.np = None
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

    @staticmethod
    def limits(pulses, resonances):
        """Bounds that keep every part in its role: each resonance near its starting frequency,
        decays and build-ups of a real body, pulses inside the first milliseconds."""
        p = np.array(pulses, dtype=float)
        r = np.array(resonances, dtype=float)
        ones_p, ones_r = np.ones(len(p)), np.ones(len(r))
        low = np.concatenate([
            np.column_stack([-3 * ones_p, np.log(0.2) * ones_p, np.log(2.0) * ones_p]).ravel(),
            np.column_stack([np.log(r[:, 0] / 1.15), np.log(0.2) * ones_r, np.log(0.02) * ones_r,
                             -1.5 * ones_r, -1.5 * ones_r]).ravel(),
        ])
        high = np.concatenate([
            np.column_stack([3 * ones_p, np.log(3.0) * ones_p, np.log(400.0) * ones_p]).ravel(),
            np.column_stack([np.log(r[:, 0] * 1.15), np.log(np.minimum(45.0, MAX_Q * 1e3 / (np.pi * r[:, 0]))),
                             np.log(10.0) * ones_r,
                             1.5 * ones_r, 1.5 * ones_r]).ravel(),
        ])
        return low, high

    def unpack(self, x):
        p = x[:3 * self.np].reshape(-1, 3)
        r = x[3 * self.np:].reshape(-1, 5)
        pulses = np.column_stack([p[:, 0], np.exp(p[:, 1]), np.exp(p[:, 2])])
        resonances = np.column_stack([np.exp(r[:, 0]), np.exp(r[:, 1]), np.exp(r[:, 2]), r[:, 3], r[:, 4]])
        return pulses, resonances

    def residuals(self, x):
        model = Model(*self.unpack(x))
        s = model.unlimited(self.times)
        parts = np.split(s, self.bounds)
        out = shape_residuals(parts[0])
        for terms, part in zip(self.terms, parts[1:]):
            out += terms.residuals(np.minimum(part, 1.0))
        r = np.concatenate([np.atleast_1d(np.asarray(v, dtype=float)) for v in out])
        self.keep_best(x, r)
        return r

    def keep_best(self, x, r):
        """Remembers the best point and writes it out now and then, so a long fit can be stopped."""
        cost = 0.5 * float(r @ r)
        if cost < self.best_cost:
            self.best_cost, self.best_x = cost, x.copy()
        if self.checkpoint and time.monotonic() - self.saved_at > 60.0:
            self.save(self.checkpoint, self.best_x, "checkpoint, cost %.4g" % self.best_cost)
            self.saved_at = time.monotonic()

    def save(self, path, x, note):
        pulses, resonances = self.unpack(x)
        save(path, pulses, resonances, "Fitted by fit.py over %s Hz; %s" % (", ".join(map(str, FIT_RATES)), note))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--start", help="model file to start from (default: the built-in first guess)")
    parser.add_argument("--out", default=os.path.join(HERE, "model.json"))
    parser.add_argument("--evaluations", type=int, default=20000)
    args = parser.parse_args()

    if args.start:
        m = load(args.start)
        pulses = np.column_stack([m.pulse_amplitude, m.pulse_centre * 1e3, m.pulse_order])
        resonances = np.column_stack([m.frequency, m.decay * 1e3, m.buildup * 1e3, m.sine, m.cosine])
    else:
        pulses, resonances = INITIAL_PULSES, INITIAL_RESONANCES
    problem = Problem(FIT_RATES)
    problem.np = len(pulses)
    problem.checkpoint = args.out
    low, high = problem.limits(INITIAL_PULSES, INITIAL_RESONANCES)
    x0 = np.clip(problem.pack(pulses, resonances), low + 1e-9, high - 1e-9)
    cost0 = 0.5 * np.sum(problem.residuals(x0) ** 2)
    print("start cost %.4g" % cost0, flush=True)
    result = least_squares(problem.residuals, x0, bounds=(low, high), method="trf", x_scale="jac",
                           max_nfev=args.evaluations, verbose=2)
    problem.save(args.out, problem.best_x, "cost %.4g" % problem.best_cost)
    print("final cost %.4g, written %s" % (result.cost, args.out))


if __name__ == "__main__":
    sys.exit(main())
