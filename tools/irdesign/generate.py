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


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def measure_file(path):
    rate, samples = wav24.decode(read_bytes(path))
    return F.measure(samples, rate)


def gain_cell(frequency, gain, target, rate):
    tolerance = F.table_tolerance_db(frequency, rate)
    if frequency >= rate / 2:
        return "%8s" % "-"
    if tolerance is None:
        return "%8s" % ("(%.1f)" % gain)
    return "%7.2f%s" % (gain, "*" if abs(gain - target) > tolerance else " ")


def print_gain_table(figs):
    print("Wet-path gain in dB (0.02 x 44100/rate x |H|) at the table's frequencies")
    print("(*: outside its tolerance; in parentheses: not checked at that rate; -: above half the rate)")
    print("%7s " % "Hz" + "".join("%8g" % f for f in F.TABLE_HZ))
    print("%7s " % "table" + "".join("%7.1f " % g for g in F.TABLE_DB))
    for fig in figs:
        cells = [gain_cell(f, g, t, fig["rate"]) for f, g, t in zip(F.TABLE_HZ, fig["table_db"], F.TABLE_DB)]
        print("%7d " % fig["rate"] + "".join(cells))


def print_shape_table(figs):
    print()
    print("peak: resonance peak; smooth: largest gain - table (interpolated on log f) on the 1/6-octave grid;")
    print("fs1st/fsend: first/last full-scale sample (! = not one run); lowest: lowest sample and its time;")
    print("E50/E99: times holding 50 %/99 % of the energy; |last|: last sample; sum%: sum against -9.465 x rate/44100")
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
        if not os.path.exists(expected) or read_bytes(expected) != read_bytes(path):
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
