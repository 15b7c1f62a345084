"""Writes the twelve response files from the fitted model and prints their figures.

Samples model.json's continuous-time response directly at each rate with the bank's
frame count, normalises it to a full-scale peak, writes mono 24-bit PCM WAV files,
decodes the written files again and measures every figure of the bar on them.
Deterministic: the same model gives the same bytes. Exits with 1 when a figure misses
its bar or (with --expect) a written file differs from the expected one.

    python3 tools/irdesign/generate.py [--out resources] [--expect resources]
"""

import argparse
import os
import sys

import numpy as np

import figures as F
import wav24
from bank import FRAME_COUNTS, RATES, file_name
from model import load

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.normpath(os.path.join(HERE, "..", "..", "resources"))


def write_bank(model, folder):
    """Writes every rate's file into folder and returns the paths by rate."""
    os.makedirs(folder, exist_ok=True)
    paths = {}
    for rate in RATES:
        paths[rate] = os.path.join(folder, file_name(rate))
        with open(paths[rate], "wb") as f:
            f.write(wav24.encode(model.sampled(rate, FRAME_COUNTS[rate]), rate))
    return paths


def measure_file(path):
    with open(path, "rb") as f:
        rate, samples = wav24.decode(f.read())
    return F.measure(samples, rate)


def print_gain_table(figs):
    print("Wet-path gain in dB (0.02 x 44100/rate x |H|) at the table's frequencies; * = outside tolerance")
    print("%7s" % "Hz" + "".join("%7g" % f for f in F.TABLE_HZ))
    print("%7s" % "table" + "".join("%7.1f" % g for g in F.TABLE_DB))
    for fig in figs:
        cells = []
        for f, gain, target in zip(F.TABLE_HZ, fig["table_db"], F.TABLE_DB):
            tolerance = F.table_tolerance_db(f, fig["rate"])
            mark = "*" if tolerance is not None and abs(gain - target) > tolerance else " "
            cells.append("%6.2f%s" % (gain, mark) if tolerance is not None else "%6.1f " % gain)
        print("%7d" % fig["rate"] + "".join(cells))


def print_shape_table(figs):
    print()
    print("smooth: largest |gain - table interpolated on log f| on the 1/6-octave grid (dB @ Hz)")
    print("%7s %6s %6s %14s %6s %6s %7s %6s %6s %6s %9s %9s %7s" % (
        "rate", "frames", "peak", "smooth", "fs1st", "fsend", "lowest", "at", "E50", "E99", "|last|",
        "sum", "sum%"))
    print("%7s %6s %6s %14s %6s %6s %7s %6s %6s %6s %9s %9s %7s" % (
        "Hz", "", "Hz", "dB @ Hz", "ms", "ms", "", "ms", "ms", "ms", "", "", ""))
    for fig in figs:
        k = int(np.argmax(np.abs(fig["smooth_dev_db"])))
        run = "" if fig["full_scale_contiguous"] else "!"
        print("%7d %6d %6.2f %+6.2f @%6.0f %6.3f %5.3f%1s %7.4f %6.3f %6.2f %6.2f %9.2e %9.4f %+7.3f" % (
            fig["rate"], fig["frames"], fig["peak_hz"], fig["smooth_dev_db"][k], fig["smooth_hz"][k],
            fig["first_full_scale_ms"], fig["full_scale_end_ms"], run, fig["lowest"], fig["lowest_ms"],
            fig["half_energy_ms"], fig["most_energy_ms"], fig["last"], fig["sum"], 100 * fig["sum_error"]))


def differing(paths, expected_folder):
    """Names of written files whose bytes differ from (or are missing in) the expected folder."""
    names = []
    for path in paths.values():
        expected = os.path.join(expected_folder, os.path.basename(path))
        with open(path, "rb") as written:
            same = os.path.exists(expected) and open(expected, "rb").read() == written.read()
        if not same:
            names.append(os.path.basename(path))
    return names


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--model", default=os.path.join(HERE, "model.json"))
    parser.add_argument("--out", default=RESOURCES, help="folder for the WAV files")
    parser.add_argument("--expect", help="folder whose files the written ones must equal byte for byte")
    args = parser.parse_args()

    paths = write_bank(load(args.model), args.out)
    figs = [measure_file(paths[rate]) for rate in RATES]
    print_gain_table(figs)
    print_shape_table(figs)
    print()
    ok = True
    for fig in figs:
        missed = F.failures(fig)
        if missed:
            ok = False
            print("%d Hz misses: %s" % (fig["rate"], ", ".join(missed)))
    if ok:
        print("Every figure is within its bar at all %d rates." % len(figs))
    if args.expect:
        changed = differing(paths, args.expect)
        if changed:
            ok = False
            print("Differ from %s: %s" % (args.expect, ", ".join(changed)))
        else:
            print("All files equal those in %s byte for byte." % args.expect)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
