"""The twelve rates of the response bank and the frame count each file carries."""

FRAME_COUNTS = {
    11025: 1183,
    12000: 1288,
    22050: 2367,
    24000: 2576,
    32000: 3435,
    44100: 4735,
    48000: 5153,
    64000: 6871,
    88200: 9470,
    96000: 10307,
    176400: 18940,
    192000: 20614,
}

RATES = sorted(FRAME_COUNTS)


def file_name(rate):
    """File name in resources/; the binary-data target turns it into IR<rate>_wav."""
    return "IR%d.wav" % rate
