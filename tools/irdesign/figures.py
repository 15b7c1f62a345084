"""The response figures of the bank and the bar each rate's decoded file must meet.

Every figure is measured on the samples exactly as the plug-in decodes them.
Magnitudes are those of the wet path with Amount at 0 dB and no low-pass:
0.02 x (44100 / rate) x |sum_n h[n] exp(-j 2 pi f n / rate)|, evaluated directly
at each frequency (no FFT bins, no windowing).
"""

import numpy as np

WET_SCALE = 0.02
REFERENCE_RATE = 44100.0

TABLE_HZ = np.array([20, 40, 50, 60, 68, 80, 100, 150, 200, 300, 500, 1000, 2000, 5000, 10000], dtype=float)
TABLE_DB = np.array([-12.9, -8.5, 1.4, 14.1, 21.9, 11.7, 8.2, 2.2, -2.0, -9.8, -4.4, -6.7, -22.8, -36.6, -48.7])

PEAK_HZ, PEAK_TOLERANCE_HZ = 68.0, 1.5
SMOOTH_TOLERANCE_DB = 3.0
SMOOTH_LOW_HZ, SMOOTH_HIGH_HZ, SMOOTH_TOP_FRACTION = 20.0, 10000.0, 0.45
FIRST_FULL_SCALE_MS = (0.61, 0.67)
FULL_SCALE_END_MS = (0.99, 1.05)
LOWEST_MS = (1.2, 1.5)
LOWEST_VALUE, LOWEST_TOLERANCE = -0.95, 0.06
HALF_ENERGY_MS, HALF_ENERGY_TOLERANCE_MS = 17.6, 1.0
MOST_ENERGY_MS, MOST_ENERGY_TOLERANCE_MS = 87.0, 4.0
LAST_SAMPLE_RANGE = (1e-6, 0.05)
SUM_AT_REFERENCE, SUM_TOLERANCE = -9.465, 0.01
FULL_SCALE_DECODED = (2 ** 23 - 1) / 2 ** 23  # the largest 24-bit code as the decoder returns it


def table_tolerance_db(frequency, rate):
    """Allowed deviation from the table at one of its frequencies, or None where the rate is exempt."""
    if frequency <= 500:
        return 0.5
    if frequency <= 1000:
        return 1.0
    if frequency <= 2000:
        return 2.0 if rate >= 22050 else 3.0
    if frequency <= 5000:
        return 3.0 if rate >= 22050 else None
    return 3.0 if rate >= 32000 else None


def wet_gain_db(samples, rate, frequencies):
    """Wet-path gain in dB of the response at the given frequencies (direct DTFT)."""
    n = np.arange(len(samples))
    phase = np.exp(-2j * np.pi * np.outer(np.asarray(frequencies, dtype=float) / rate, n))
    magnitude = np.abs(phase @ samples) * WET_SCALE * REFERENCE_RATE / rate
    return 20.0 * np.log10(np.maximum(magnitude, 1e-30))


def table_interpolated_db(frequencies):
    """The table read between its points, linearly in dB over log frequency."""
    return np.interp(np.log(frequencies), np.log(TABLE_HZ), TABLE_DB)


def smoothness_grid(rate):
    """1/6-octave points from 20 Hz up to 10 kHz, kept below 0.45 x rate."""
    steps = int(np.floor(6 * np.log2(SMOOTH_HIGH_HZ / SMOOTH_LOW_HZ) + 1e-9))
    grid = SMOOTH_LOW_HZ * 2.0 ** (np.arange(steps + 1) / 6.0)
    return grid[grid < SMOOTH_TOP_FRACTION * rate]


def resonance_peak_hz(samples, rate):
    """Frequency of the largest gain between 50 and 90 Hz, on a 0.01 Hz grid."""
    coarse = np.arange(50.0, 90.0, 0.25)
    centre = coarse[np.argmax(wet_gain_db(samples, rate, coarse))]
    fine = np.arange(centre - 0.5, centre + 0.5, 0.01)
    return float(fine[np.argmax(wet_gain_db(samples, rate, fine))])


def full_scale_run(samples, rate):
    """(first, last) time in ms of the samples equal to the largest one, and whether they are contiguous."""
    top = np.flatnonzero(samples == samples.max())
    contiguous = bool(top[-1] - top[0] + 1 == top.size)
    return 1000.0 * top[0] / rate, 1000.0 * top[-1] / rate, contiguous


def energy_time_ms(samples, rate, fraction):
    """Time of the first sample at which the running energy reaches the fraction of the total."""
    energy = np.cumsum(samples * samples)
    return 1000.0 * np.searchsorted(energy, fraction * energy[-1]) / rate


def target_sum(rate):
    return SUM_AT_REFERENCE * rate / REFERENCE_RATE


def measure(samples, rate):
    """All figures of one rate's decoded response, as a dict."""
    samples = np.asarray(samples, dtype=np.float64)
    grid = smoothness_grid(rate)
    first, end, contiguous = full_scale_run(samples, rate)
    lowest = int(np.argmin(samples))
    total = float(samples.sum())
    return {
        "rate": rate,
        "frames": len(samples),
        "table_db": wet_gain_db(samples, rate, TABLE_HZ),
        "peak_hz": resonance_peak_hz(samples, rate),
        "smooth_dev_db": wet_gain_db(samples, rate, grid) - table_interpolated_db(grid),
        "smooth_hz": grid,
        "peak_is_full_scale": bool(samples.max() >= FULL_SCALE_DECODED),
        "peak_is_largest": bool(samples.max() >= -samples.min()),
        "first_full_scale_ms": first,
        "full_scale_end_ms": end,
        "full_scale_contiguous": contiguous,
        "lowest_ms": 1000.0 * lowest / rate,
        "lowest": float(samples[lowest]),
        "half_energy_ms": energy_time_ms(samples, rate, 0.5),
        "most_energy_ms": energy_time_ms(samples, rate, 0.99),
        "last": float(abs(samples[-1])),
        "sum": total,
        "sum_error": total / target_sum(rate) - 1.0,
    }


def _within(value, bounds):
    return bounds[0] <= value <= bounds[1]


def failures(fig):
    """Names of the bar items that the measured figures miss (empty when the rate passes)."""
    rate = fig["rate"]
    failed = []
    for frequency, gain, target in zip(TABLE_HZ, fig["table_db"], TABLE_DB):
        tolerance = table_tolerance_db(frequency, rate)
        if tolerance is not None and abs(gain - target) > tolerance:
            failed.append("gain@%gHz" % frequency)
    checks = [
        ("peak", abs(fig["peak_hz"] - PEAK_HZ) <= PEAK_TOLERANCE_HZ),
        ("smoothness", np.max(np.abs(fig["smooth_dev_db"])) <= SMOOTH_TOLERANCE_DB),
        ("full-scale", fig["peak_is_full_scale"]),
        ("full-scale-is-largest", fig["peak_is_largest"]),
        ("first-full-scale", _within(fig["first_full_scale_ms"], FIRST_FULL_SCALE_MS)),
        ("full-scale-end", _within(fig["full_scale_end_ms"], FULL_SCALE_END_MS)),
        ("full-scale-once", fig["full_scale_contiguous"]),
        ("lowest-time", _within(fig["lowest_ms"], LOWEST_MS)),
        ("lowest-value", abs(fig["lowest"] - LOWEST_VALUE) <= LOWEST_TOLERANCE),
        ("half-energy", abs(fig["half_energy_ms"] - HALF_ENERGY_MS) <= HALF_ENERGY_TOLERANCE_MS),
        ("99%-energy", abs(fig["most_energy_ms"] - MOST_ENERGY_MS) <= MOST_ENERGY_TOLERANCE_MS),
        ("last-sample", LAST_SAMPLE_RANGE[0] <= fig["last"] < LAST_SAMPLE_RANGE[1]),
        ("sum", abs(fig["sum_error"]) <= SUM_TOLERANCE),
    ]
    return failed + [name for name, ok in checks if not ok]
