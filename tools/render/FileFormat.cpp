#include "FileFormat.h"

#include <sndfile.h>

namespace
{
// A RIFF chunk's size is 32 bits, and the file's size holds the headers and metadata too.
constexpr juce::int64 largestWaveAudio = 0xffffffffLL - (1 << 20);

struct Codec
{
    int subtype;
    const char* name;
};

constexpr std::array<Codec, 10> codecs { { { SF_FORMAT_ULAW, "µ-law" },
                                           { SF_FORMAT_ALAW, "A-law" },
                                           { SF_FORMAT_IMA_ADPCM, "IMA ADPCM" },
                                           { SF_FORMAT_MS_ADPCM, "Microsoft ADPCM" },
                                           { SF_FORMAT_GSM610, "GSM 6.10" },
                                           { SF_FORMAT_G721_32, "G.721 ADPCM" },
                                           { SF_FORMAT_G723_24, "G.723 ADPCM" },
                                           { SF_FORMAT_G723_40, "G.723 ADPCM" },
                                           { SF_FORMAT_NMS_ADPCM_16, "NMS ADPCM" },
                                           { SF_FORMAT_MPEG_LAYER_III, "MPEG layer III" } } };
} // namespace

std::optional<FileFormat::Container> FileFormat::forName (const juce::File& file)
{
    if (file.hasFileExtension ("wav;wave;bwf"))
        return Container::wav;

    if (file.hasFileExtension ("aif;aiff;aifc"))
        return Container::aiff;

    if (file.hasFileExtension ("flac"))
        return Container::flac;

    return std::nullopt;
}

juce::String FileFormat::knownExtensions()
{
    return ".wav .wave .bwf .aif .aiff .aifc .flac";
}

std::optional<FileFormat::Container> FileFormat::forSndfileFormat (int format)
{
    switch (format & SF_FORMAT_TYPEMASK)
    {
        case SF_FORMAT_WAV:
        case SF_FORMAT_WAVEX:
        case SF_FORMAT_RF64:
            return Container::wav;
        case SF_FORMAT_AIFF:
            return Container::aiff;
        case SF_FORMAT_FLAC:
            return Container::flac;
        default:
            return std::nullopt;
    }
}

juce::String FileFormat::name (Container container)
{
    switch (container)
    {
        case Container::wav:
            return "WAV";
        case Container::aiff:
            return "AIFF";
        case Container::flac:
            return "FLAC";
    }

    return {};
}

bool FileFormat::holds (Container container, const SampleFormat& format)
{
    return container != Container::flac || (! format.floating && format.bits <= 24);
}

juce::String FileFormat::describeHeld (Container container)
{
    juce::StringArray options;

    for (const auto& format : SampleFormat::all)
        if (holds (container, format))
            options.add (format.option());

    return options.joinIntoString (", ");
}

juce::Result FileFormat::choose (Container container, const std::optional<SampleFormat>& requested, const SampleFormat& input, SampleFormat& chosen, juce::StringArray& notices)
{
    if (requested.has_value())
    {
        chosen = *requested;
        return holds (container, chosen) ? juce::Result::ok() : juce::Result::fail ("a " + name (container) + " file takes --bits " + describeHeld (container));
    }

    chosen = input;

    if (holds (container, chosen))
        return juce::Result::ok();

    // Only FLAC refuses some: it stores integers of at most 24 bits.
    chosen = { 24, false };
    notices.add ("a FLAC file holds integers of at most 24 bits; writing " + chosen.describe() + " for the input's " + input.describe() + " samples");
    return juce::Result::ok();
}

int FileFormat::sndfileFormat (Container container, const SampleFormat& format, juce::int64 audioBytes)
{
    const auto subtype = [&format, container]
    {
        if (format.floating)
            return format.bits == 64 ? SF_FORMAT_DOUBLE : SF_FORMAT_FLOAT;

        switch (format.bits)
        {
            case 8:
                // WAV's 8-bit samples are unsigned; AIFF's and FLAC's signed.
                return container == Container::wav ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_S8;
            case 24:
                return SF_FORMAT_PCM_24;
            case 32:
                return SF_FORMAT_PCM_32;
            default:
                return SF_FORMAT_PCM_16;
        }
    }();

    switch (container)
    {
        case Container::wav:
            if (audioBytes < 0 || audioBytes > largestWaveAudio)
                return SF_FORMAT_RF64 | subtype;

            return (format.bits > 16 ? SF_FORMAT_WAVEX : SF_FORMAT_WAV) | subtype;
        case Container::aiff:
            return SF_FORMAT_AIFF | subtype;
        case Container::flac:
            return SF_FORMAT_FLAC | subtype;
    }

    return 0;
}

std::optional<SampleFormat> FileFormat::forSndfileSubtype (int subtype)
{
    switch (subtype & SF_FORMAT_SUBMASK)
    {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8:
            return SampleFormat { 8, false };
        case SF_FORMAT_PCM_16:
            return SampleFormat { 16, false };
        case SF_FORMAT_PCM_24:
            return SampleFormat { 24, false };
        case SF_FORMAT_PCM_32:
            return SampleFormat { 32, false };
        case SF_FORMAT_FLOAT:
            return SampleFormat { 32, true };
        case SF_FORMAT_DOUBLE:
            return SampleFormat { 64, true };
        default:
            break;
    }

    if (codecName (subtype).isNotEmpty())
        return SampleFormat { 16, false };

    return std::nullopt;
}

juce::String FileFormat::codecName (int subtype)
{
    for (const auto& codec : codecs)
        if (codec.subtype == (subtype & SF_FORMAT_SUBMASK))
            return juce::String::fromUTF8 (codec.name);

    return {};
}
