/*
 * Opens the input, settles the output's sample format and creates its writer. openReader turns
 * away unusable paths, lets ChunkScanner replace a WAV or AIFF header with one whose sizes fit the
 * file, has the format manager find a decoder and then corrects a FLAC's length. formatOf leads
 * from that reader to the registered format, which the remaining methods take so that the output
 * matches the input. The warnings are shared state: openReader clears them at its start, so they
 * must be fetched before the next file is opened.
 */
#include "AudioFiles.h"

#include "ChunkScanner.h"
#include "FlacSampleCounter.h"
#include "NumberText.h"
#include "SplicedInputStream.h"

namespace
{
int toBitsPerSample (RenderSettings::Bits bits)
{
    switch (bits)
    {
        case RenderSettings::Bits::int16:
            return 16;
        case RenderSettings::Bits::int24:
            return 24;
        case RenderSettings::Bits::float32:
            return 32;
    }

    return 24;
}

// Only WAV holds floating-point samples here, and JUCE's WAV writer writes 32 bits as float.
bool holdsFloat (juce::AudioFormat& format)
{
    return format.getPossibleBitDepths().contains (32);
}

// Names only the depths --bits can ask for, in its spelling: a format offering 8, 16, 24 and 32
// gives "16, 24, 32f".
juce::String describeBitDepths (juce::AudioFormat& format)
{
    juce::StringArray depths;

    for (auto depth : format.getPossibleBitDepths())
        if (depth == 16 || depth == 24)
            depths.add (juce::String (depth));

    if (holdsFloat (format))
        depths.add ("32f");

    return depths.joinIntoString (", ");
}
} // namespace

AudioFiles::AudioFiles()
{
    // The manager owns the formats it is given; true makes WAV the default, which formatOf falls
    // back on.
    manager.registerFormat (new juce::WavAudioFormat(), true);
    manager.registerFormat (new juce::AiffAudioFormat(), false);
    manager.registerFormat (new juce::FlacAudioFormat(), false);
}

juce::Result AudioFiles::openReader (const juce::File& file, std::unique_ptr<juce::AudioFormatReader>& reader)
{
    warnings.clear();
    const auto checked = checkInputFile (file);

    if (checked.failed())
        return checked;

    const auto name = file.getFullPathName();
    auto fileStream = std::make_unique<juce::FileInputStream> (file);

    if (fileStream->failedToOpen())
        return juce::Result::fail ("cannot read " + name + ": " + fileStream->getStatus().getErrorMessage());

    std::unique_ptr<juce::InputStream> stream = std::move (fileStream);

    // The scan leaves the stream at its start, so a file it returns nothing for, such as a FLAC,
    // reaches the decoders unchanged.
    if (auto layout = ChunkScanner::scan (*stream))
    {
        if (layout->problem.isNotEmpty())
            return juce::Result::fail (name + " " + layout->problem);

        warnings = layout->warnings;
        stream = std::make_unique<SplicedInputStream> (std::move (layout->header), std::move (stream), layout->audioStart, layout->audioBytes);
    }

    reader.reset (manager.createReaderFor (std::move (stream)));

    if (reader == nullptr || reader->numChannels == 0 || reader->lengthInSamples < 0)
    {
        reader.reset();
        return juce::Result::fail (name + " is not a WAV, AIFF or FLAC file that can be read");
    }

    // The reader stays set on this failure and on the one for no audio, so callers must go by the
    // Result, not by the pointer.
    if (reader->numChannels > 2)
        return juce::Result::fail (name + " has " + juce::String (reader->numChannels)
                                   + " channels; ZP44 takes mono or stereo. Split it into mono or stereo files first, "
                                     "for example with sox: sox INPUT front.wav remix 1 2");

    // Only FLAC needs this, as the scan has already fitted WAV and AIFF sizes to the file. It
    // comes before the test for 0 samples, so that a stream with no decodable audio fails there.
    if (dynamic_cast<juce::FlacAudioFormat*> (&formatOf (*reader)) != nullptr)
        limitToDecodedLength (file, *reader);

    if (reader->lengthInSamples == 0)
        return juce::Result::fail (name + " holds no audio");

    return juce::Result::ok();
}

const juce::StringArray& AudioFiles::getWarnings() const
{
    return warnings;
}

void AudioFiles::limitToDecodedLength (const juce::File& file, juce::AudioFormatReader& reader)
{
    const auto decoded = FlacSampleCounter::count (file);

    // The length can only shrink: a header giving 48000 samples with 30000 counted becomes 30000,
    // while a negative, equal or larger count leaves it alone.
    if (decoded < 0 || decoded >= reader.lengthInSamples)
        return;

    warnings.add ("the FLAC stream ends after " + juce::String (decoded) + " samples per channel, not the " + juce::String (reader.lengthInSamples)
                  + " its header gives; reading those");
    reader.lengthInSamples = decoded;
}

juce::AudioFormat& AudioFiles::formatOf (const juce::AudioFormatReader& reader)
{
    // A reader carries its format's name but no pointer to the format, so the name is the link.
    // The result belongs to the manager and lives no longer than this object.
    for (int i = 0; i < manager.getNumKnownFormats(); ++i)
        if (manager.getKnownFormat (i)->getFormatName() == reader.getFormatName())
            return *manager.getKnownFormat (i);

    // Every reader comes from one of the registered formats.
    jassertfalse;
    return *manager.getDefaultFormat();
}

juce::Result AudioFiles::checkOutputName (const juce::File& file, juce::AudioFormat& format)
{
    // Upper and lower case count as the same, so OUT.WAV suits WAV; a name without an extension
    // fails.
    if (format.getFileExtensions().contains (file.getFileExtension(), true))
        return juce::Result::ok();

    return juce::Result::fail ("the output is written as a " + format.getFormatName() + ", like the input; give "
                               + file.getFileName() + " one of the extensions " + format.getFileExtensions().joinIntoString (" "));
}

juce::Result AudioFiles::chooseBits (const std::optional<RenderSettings::Bits>& requested, const juce::AudioFormatReader& reader, juce::AudioFormat& format, int& bitsPerSample)
{
    if (! requested.has_value())
    {
        // Without a request, float input stays 32-bit where the format allows it. Otherwise 8 and
        // 16 bits give 16, and anything deeper gives 24, including 32-bit integers.
        bitsPerSample = reader.usesFloatingPointData && holdsFloat (format) ? 32 : (reader.bitsPerSample <= 16 ? 16 : 24);
        return juce::Result::ok();
    }

    // Set before the check, so the value counts only when the result is ok.
    bitsPerSample = toBitsPerSample (*requested);
    const auto possible = *requested == RenderSettings::Bits::float32 ? holdsFloat (format) : format.getPossibleBitDepths().contains (bitsPerSample);

    if (possible)
        return juce::Result::ok();

    return juce::Result::fail ("a " + format.getFormatName() + " takes --bits " + describeBitDepths (format));
}

juce::Result AudioFiles::createWriter (juce::AudioFormat& format, const juce::File& file, const juce::AudioFormatReader& reader, int bitsPerSample, std::unique_ptr<juce::AudioFormatWriter>& writer)
{
    auto stream = std::make_unique<juce::FileOutputStream> (file);

    if (stream->failedToOpen())
        return juce::Result::fail ("cannot write into " + file.getParentDirectory().getFullPathName() + ": " + stream->getStatus().getErrorMessage());

    writer.reset (format.createWriterFor (stream.get(), reader.sampleRate, reader.numChannels, bitsPerSample, {}, 0));

    // A failed createWriterFor leaves the stream with its caller, so the unique_ptr still closes
    // it on this return.
    if (writer == nullptr)
        return juce::Result::fail ("cannot write a " + format.getFormatName() + " at " + NumberText::format (reader.sampleRate) + " Hz with "
                                   + juce::String (reader.numChannels) + " channel(s) and " + juce::String (bitsPerSample) + " bits");

    // The writer owns the stream from here on.
    stream.release();
    return juce::Result::ok();
}

juce::Result AudioFiles::checkInputFile (const juce::File& file)
{
    const auto name = file.getFullPathName();

    // Tested first because existsAsFile is false for a folder too, which would then be reported as
    // missing.
    if (file.isDirectory())
        return juce::Result::fail (name + " is a folder, not an audio file");

    if (! file.existsAsFile())
        return juce::Result::fail (name + " does not exist");

    if (file.getSize() == 0)
        return juce::Result::fail (name + " is empty");

    return juce::Result::ok();
}
