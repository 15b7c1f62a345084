#include "PipeWaveWriter.h"

#include <cerrno>
#include <unistd.h>

namespace
{
// sox's "length unspecified": the largest data size it writes when it cannot seek back.
constexpr juce::uint32 unspecifiedBytes = 0x7ffff000;
constexpr juce::uint16 pcmTag = 1;
constexpr juce::uint16 floatTag = 3;
} // namespace

PipeWaveWriter::PipeWaveWriter (int descriptorToUse, const SampleFormat& formatToWrite, bool dither, double rate, int numChannels)
    : SampleWriter (formatToWrite, dither, numChannels)
    , descriptor (descriptorToUse)
    , sampleRate (rate)
{
}

juce::MemoryBlock PipeWaveWriter::header (const SampleFormat& format, double sampleRate, int channels)
{
    const auto blockAlign = (juce::uint16) (channels * format.bits / 8);
    const auto rate = (juce::uint32) juce::roundToInt (sampleRate);
    const auto formatBytes = format.floating ? 18u : 16u;
    const auto factBytes = format.floating ? 12u : 0u;
    juce::MemoryOutputStream out;

    out.write ("RIFF", 4);
    out.writeInt ((int) (4 + 8 + formatBytes + factBytes + 8 + unspecifiedBytes));
    out.write ("WAVEfmt ", 8);
    out.writeInt ((int) formatBytes);
    out.writeShort ((short) (format.floating ? floatTag : pcmTag));
    out.writeShort ((short) channels);
    out.writeInt ((int) rate);
    out.writeInt ((int) (rate * blockAlign));
    out.writeShort ((short) blockAlign);
    out.writeShort ((short) format.bits);

    if (format.floating)
    {
        out.writeShort (0);
        out.write ("fact", 4);
        out.writeInt (4);
        out.writeInt ((int) (unspecifiedBytes / blockAlign));
    }

    out.write ("data", 4);
    out.writeInt ((int) unspecifiedBytes);
    return out.getMemoryBlock();
}

bool PipeWaveWriter::write (const juce::AudioBuffer<float>& buffer, int count)
{
    if (! headerSent)
    {
        const auto start = header (format, sampleRate, channels);
        headerSent = true;

        if (! send (start.getData(), start.getSize()))
            return false;
    }

    interleave (buffer, count);
    pack (count);
    return send (bytes.getData(), bytes.getDataSize());
}

void PipeWaveWriter::pack (int count)
{
    bytes.reset();
    const auto samples = (size_t) (count * channels);

    for (size_t i = 0; i < samples; ++i)
    {
        if (format.floating && format.bits == 64)
            bytes.writeDouble ((double) floats[i]);
        else if (format.floating)
            bytes.writeFloat (floats[i]);
        else if (format.bits == 8)
            // WAV's 8-bit samples are unsigned.
            bytes.writeByte ((char) (integers[i] + 128));
        else if (format.bits == 16)
            bytes.writeShort ((short) integers[i]);
        else if (format.bits == 24)
            for (const auto shift : { 0, 8, 16 })
                bytes.writeByte ((char) (((juce::uint32) integers[i] >> shift) & 0xff));
        else
            bytes.writeInt (integers[i]);
    }
}

bool PipeWaveWriter::finish()
{
    // Nothing to go back to: the header said the length is unspecified.
    return headerSent || write (juce::AudioBuffer<float> (channels, 0), 0);
}

bool PipeWaveWriter::send (const void* data, size_t size)
{
    const auto* next = static_cast<const char*> (data);

    while (size > 0)
    {
        const auto written = ::write (descriptor, next, size);

        if (written < 0 && errno == EINTR)
            continue;

        if (written <= 0)
            return false;

        next += written;
        size -= (size_t) written;
    }

    return true;
}
