#include "SoundFileReader.h"

#include <unistd.h>

namespace
{
juce::InputStream& streamOf (void* user)
{
    return *static_cast<juce::InputStream*> (user);
}

sf_count_t lengthOf (void* user)
{
    return streamOf (user).getTotalLength();
}

sf_count_t seekTo (sf_count_t offset, int whence, void* user)
{
    auto& stream = streamOf (user);
    const auto base = whence == SEEK_CUR ? stream.getPosition() : (whence == SEEK_END ? stream.getTotalLength() : 0);
    stream.setPosition (base + offset);
    return stream.getPosition();
}

sf_count_t readInto (void* destination, sf_count_t count, void* user)
{
    // juce::InputStream reads at most an int's worth at once.
    return streamOf (user).read (destination, (int) juce::jmin (count, (sf_count_t) std::numeric_limits<int>::max()));
}

sf_count_t tellPosition (void* user)
{
    return streamOf (user).getPosition();
}

// Integers arrive left-aligned in 32 bits: s / 2^(b-1) = (s << (32 - b)) / 2^31.
constexpr float integerScale = 1.0f / 2147483648.0f;
} // namespace

SoundFileReader::SoundFileReader (SNDFILE* fileToRead, const SF_INFO& infoToUse, std::unique_ptr<juce::InputStream> stream, juce::int64 lengthToUse)
    : file (fileToRead)
    , info (infoToUse)
    , source (std::move (stream))
    , metadata (Metadata::read (fileToRead))
    , length (lengthToUse)
{
}

SoundFileReader::~SoundFileReader()
{
    sf_close (file);
}

std::unique_ptr<SoundFileReader> SoundFileReader::open (std::unique_ptr<juce::InputStream> stream, juce::String& problem)
{
    auto io = std::make_unique<SF_VIRTUAL_IO>();
    *io = { lengthOf, seekTo, readInto, nullptr, tellPosition };
    SF_INFO info {};
    auto* opened = sf_open_virtual (io.get(), SFM_READ, &info, stream.get());
    auto reader = check (opened, info, std::move (stream), problem);

    if (reader != nullptr)
        reader->io = std::move (io);

    return reader;
}

std::unique_ptr<SoundFileReader> SoundFileReader::openPipe (int descriptor, bool closeWhenDone, juce::String& problem)
{
    if (descriptor < 0)
    {
        problem = "it cannot be opened";
        return nullptr;
    }

    SF_INFO info {};
    auto* opened = sf_open_fd (descriptor, SFM_READ, &info, closeWhenDone ? SF_TRUE : SF_FALSE);

    if (opened == nullptr && closeWhenDone)
        ::close (descriptor);

    auto reader = check (opened, info, nullptr, problem);

    if (reader != nullptr)
        reader->length = -1;

    return reader;
}

std::unique_ptr<SoundFileReader> SoundFileReader::check (SNDFILE* opened, const SF_INFO& info, std::unique_ptr<juce::InputStream> stream, juce::String& problem)
{
    if (opened == nullptr)
    {
        problem = juce::String (sf_strerror (nullptr));
        return nullptr;
    }

    if (! FileFormat::forSndfileFormat (info.format) || ! FileFormat::forSndfileSubtype (info.format) || info.channels <= 0 || info.samplerate <= 0 || info.frames < 0)
    {
        sf_close (opened);
        problem = "not a WAV, AIFF or FLAC file in an encoding zp44-render reads";
        return nullptr;
    }

    return std::unique_ptr<SoundFileReader> (new SoundFileReader (opened, info, std::move (stream), info.frames));
}

int SoundFileReader::read (juce::AudioBuffer<float>& buffer, int count)
{
    const auto wanted = length < 0 ? count : (int) juce::jlimit ((juce::int64) 0, (juce::int64) count, length - position);
    const auto got = wanted > 0 ? (int) juce::jmax ((sf_count_t) 0, readInterleaved (wanted)) : 0;
    position += got;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto* destination = buffer.getWritePointer (channel);
        const auto from = juce::jmin (channel, info.channels - 1);

        for (int i = 0; i < got; ++i)
        {
            const auto at = (size_t) (i * info.channels + from);
            destination[i] = floats.empty() ? (float) integers[at] * integerScale : floats[at];
        }

        std::fill (destination + got, destination + count, 0.0f);
    }

    return got;
}

bool SoundFileReader::rewind()
{
    if (length < 0 || sf_seek (file, 0, SEEK_SET) != 0)
        return false;

    position = 0;
    return true;
}

sf_count_t SoundFileReader::readInterleaved (sf_count_t frames)
{
    const auto samples = (size_t) (frames * info.channels);

    if (getSampleFormat().floating)
    {
        floats.resize (samples);
        return sf_readf_float (file, floats.data(), frames);
    }

    integers.resize (samples);
    return sf_readf_int (file, integers.data(), frames);
}

double SoundFileReader::getSampleRate() const
{
    return info.samplerate;
}

int SoundFileReader::getNumChannels() const
{
    return info.channels;
}

juce::int64 SoundFileReader::getLength() const
{
    return length;
}

void SoundFileReader::limitLength (juce::int64 samples)
{
    length = juce::jmin (length, samples);
}

FileFormat::Container SoundFileReader::getContainer() const
{
    return *FileFormat::forSndfileFormat (info.format);
}

SampleFormat SoundFileReader::getSampleFormat() const
{
    return *FileFormat::forSndfileSubtype (info.format);
}

juce::String SoundFileReader::getCodecName() const
{
    return FileFormat::codecName (info.format);
}

const Metadata& SoundFileReader::getMetadata() const
{
    return metadata;
}
