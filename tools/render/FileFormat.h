#pragma once

#include "SampleFormat.h"

/** The file formats the renderer reads and writes, and what each can hold, as libsndfile
    writes them. */
class FileFormat final
{
public:
    enum class Container
    {
        wav,
        aiff,
        flac
    };

    /** The container an output name asks for by its extension: .wav, .wave, .bwf; .aif, .aiff,
        .aifc; .flac (any letter case). */
    static std::optional<Container> forName (const juce::File& file);

    /** The extensions forName knows, for messages: ".wav .wave .bwf .aif .aiff .aifc .flac". */
    static juce::String knownExtensions();

    /** The container of a libsndfile major format (SF_FORMAT_WAV, _WAVEX, _RF64, _AIFF, _FLAC);
        nullopt for the others. */
    static std::optional<Container> forSndfileFormat (int format);

    static juce::String name (Container container);

    static bool holds (Container container, const SampleFormat& format);

    /** The formats container holds, as --bits writes them: "8, 16, 24". */
    static juce::String describeHeld (Container container);

    /** The sample format to write: the one asked for, which must fit container, or else the
        input's, or the nearest the container holds with a notice saying so. */
    static juce::Result choose (Container container, const std::optional<SampleFormat>& requested, const SampleFormat& input, SampleFormat& chosen, juce::StringArray& notices);

    /** libsndfile's format for a file of container holding format and audioBytes of audio, -1
        when unknown. A WAV of more than 4 GiB, or of unknown length, is an RF64 (which
        SoundFileWriter makes a plain WAV again when it stays smaller); one of more than 16 bits
        has the extensible format chunk, which states the samples' meaning where the plain one
        leaves readers to guess. */
    static int sndfileFormat (Container container, const SampleFormat& format, juce::int64 audioBytes);

    /** The sample format of a libsndfile subtype; decoded formats (µ-law, ADPCM ...) read as
        16 bits; nullopt for none it knows. */
    static std::optional<SampleFormat> forSndfileSubtype (int subtype);

    /** The name of a subtype that is decoded rather than stored as plain samples ("µ-law"),
        empty for plain integers and floats. */
    static juce::String codecName (int subtype);
};
