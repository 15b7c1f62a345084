/*
 * Decodes a FLAC file from start to end and adds up the lengths of its frames, discarding the
 * audio. libFLAC drives the work through callbacks, with the running total passed along as their
 * client data.
 */
#include "FlacSampleCounter.h"

#include <FLAC/stream_decoder.h>

#include <memory>

namespace
{
// A block size is per channel, so a stereo frame of 4096 adds 4096, not 8192.
FLAC__StreamDecoderWriteStatus addFrame (const FLAC__StreamDecoder*, const FLAC__Frame* frame, const FLAC__int32* const[], void* counted)
{
    *static_cast<juce::int64*> (counted) += frame->header.blocksize;
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

// A damaged frame is skipped: the decoder looks for the next one on its own.
void ignoreError (const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*)
{
}

struct DecoderDeleter
{
    void operator() (FLAC__StreamDecoder* decoder) const { FLAC__stream_decoder_delete (decoder); }
};
} // namespace

juce::int64 FlacSampleCounter::count (const juce::File& file)
{
    const std::unique_ptr<FLAC__StreamDecoder, DecoderDeleter> decoder (FLAC__stream_decoder_new());
    juce::int64 counted = 0;

    // The null test comes first, so a decoder that could not be allocated is never initialised.
    if (decoder == nullptr
        || FLAC__stream_decoder_init_file (decoder.get(), file.getFullPathName().toRawUTF8(), addFrame, nullptr, ignoreError, &counted) != FLAC__STREAM_DECODER_INIT_STATUS_OK)
        return -1;

    FLAC__stream_decoder_process_until_end_of_stream (decoder.get());
    FLAC__stream_decoder_finish (decoder.get());
    return counted;
}
