"""Mono 24-bit integer PCM WAV files: writing the bank's files and decoding them back.

The decoder maps samples the way JUCE's reader does (integer / 2^23), so figures
measured on its output are the figures the plug-in sees.
"""

import struct

import numpy as np

FULL_SCALE = 1 << 23
MAX_CODE = FULL_SCALE - 1


def quantise(samples):
    """Rounds samples in [-1, 1] to 24-bit codes; +1.0 becomes the largest code."""
    codes = np.rint(np.asarray(samples, dtype=np.float64) * FULL_SCALE)
    return np.clip(codes, -FULL_SCALE, MAX_CODE).astype(np.int64)


def encode(samples, rate):
    """Bytes of a RIFF/WAVE file: an 18-byte format chunk and an even-padded data chunk."""
    codes = quantise(samples) & 0xFFFFFF
    frames = np.empty((codes.size, 3), dtype=np.uint8)
    frames[:, 0] = codes & 0xFF
    frames[:, 1] = (codes >> 8) & 0xFF
    frames[:, 2] = (codes >> 16) & 0xFF
    data = frames.tobytes()
    padding = b"\0" if len(data) % 2 else b""
    fmt = struct.pack("<HHIIHHH", 1, 1, rate, 3 * rate, 3, 24, 0)
    body = (b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
            + b"data" + struct.pack("<I", len(data)) + data + padding)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def decode(blob):
    """Returns (rate, samples as float64 in [-1, 1)) of a mono 24-bit PCM file."""
    if blob[:4] != b"RIFF" or blob[8:12] != b"WAVE":
        raise ValueError("not a RIFF/WAVE file")
    rate = None
    pos = 12
    while pos + 8 <= len(blob):
        chunk_id = blob[pos:pos + 4]
        size = struct.unpack_from("<I", blob, pos + 4)[0]
        body = blob[pos + 8:pos + 8 + size]
        if chunk_id == b"fmt ":
            tag, channels, rate, _, _, bits = struct.unpack_from("<HHIIHH", body)
            if (tag, channels, bits) != (1, 1, 24):
                raise ValueError("not mono 24-bit integer PCM")
        elif chunk_id == b"data":
            if rate is None:
                raise ValueError("data chunk before format chunk")
            raw = np.frombuffer(body[:size - size % 3], dtype=np.uint8).reshape(-1, 3).astype(np.int64)
            codes = raw[:, 0] | (raw[:, 1] << 8) | (raw[:, 2] << 16)
            codes = np.where(codes >= FULL_SCALE, codes - (1 << 24), codes)
            return rate, codes / FULL_SCALE
        pos += 8 + size + size % 2
    raise ValueError("no data chunk")
