#include "SoundFileWriter.h"

SoundFileWriter::SoundFileWriter (SNDFILE* fileToWrite, const Layout& layout)
    : SampleWriter (layout.format, layout.dither, layout.channels)
    , file (fileToWrite)
{
}

SoundFileWriter::~SoundFileWriter()
{
    if (file != nullptr)
        sf_close (file);
}

std::unique_ptr<SoundFileWriter> SoundFileWriter::create (const juce::File& target, const Layout& layout, const Metadata& metadata, juce::String& problem)
{
    const auto bytesPerFrame = (juce::int64) layout.channels * layout.format.bits / 8;
    SF_INFO info {};
    info.samplerate = juce::roundToInt (layout.sampleRate);
    info.channels = layout.channels;
    info.format = FileFormat::sndfileFormat (layout.container, layout.format, layout.frames < 0 ? -1 : layout.frames * bytesPerFrame);

    auto* opened = sf_open (target.getFullPathName().toRawUTF8(), SFM_WRITE, &info);

    if (opened == nullptr)
    {
        problem = "cannot write a " + FileFormat::name (layout.container) + " file of " + layout.format.describe() + " samples at "
                  + juce::String (info.samplerate) + " Hz into " + target.getParentDirectory().getFullPathName() + ": " + sf_strerror (nullptr);
        return nullptr;
    }

    // An RF64 of a pipe's unknown length becomes a plain WAV if it ends below 4 GiB.
    if ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_RF64)
        sf_command (opened, SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE);

    metadata.write (opened);
    return std::unique_ptr<SoundFileWriter> (new SoundFileWriter (opened, layout));
}

bool SoundFileWriter::write (const juce::AudioBuffer<float>& buffer, int count)
{
    interleave (buffer, count);

    if (format.floating)
        return sf_writef_float (file, floats.data(), count) == count;

    // libsndfile takes integers left-aligned in 32 bits, whatever the file's size.
    const auto shift = 32 - format.bits;

    for (auto& sample : integers)
        sample = (int) ((juce::uint32) sample << shift);

    return sf_writef_int (file, integers.data(), count) == count;
}

bool SoundFileWriter::finish()
{
    const auto healthy = sf_error (file) == SF_ERR_NO_ERROR;
    const auto closed = sf_close (file) == 0;
    file = nullptr;
    return healthy && closed;
}
