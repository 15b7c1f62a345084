#pragma once

#include "ResponseSpectra.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cstddef>
#include <memory>

/**
    The wet path's impulse response at any sample rate. Twelve rates have an embedded WAV file of
    their own; every other rate gets a response resampled from the nearest embedded one at or above
    it, so the wet path sounds the same at every rate. Every response holds the same continuous
    response sampled at its rate with full scale as 1.0, which keeps the wet gain law of
    44100 / rate valid for all of them. Prepare-time only: everything here allocates.

    The convolvers run a response's spectra, not its samples: the process keeps one copy of them
    per rate and partition in use, which every instance at that rate shares.
*/
class ImpulseResponseBank final
{
public:
    /** The rates the bank serves. Below the lowest a response shrinks to a handful of samples,
        above the highest the convolution outgrows any real-time budget. */
    static constexpr double lowestSampleRate = 1000.0;
    static constexpr double highestSampleRate = 768000.0;

    /** One embedded response: its sample rate and its WAV file's bytes. */
    struct Resource
    {
        double sampleRate;
        const char* data;
        int size;
    };

    /** The embedded resource whose rate equals sampleRate exactly (no tolerance), or nullptr. */
    static const Resource* findExact (double sampleRate);

    /** The resource that another rate is resampled from: the lowest embedded rate at or above
        sampleRate, or the highest one when sampleRate lies above them all. */
    static const Resource& findSource (double sampleRate);

    /** Fills channel 0 of response with the response at sampleRate: decoded when the rate is
        embedded, resampled otherwise. A rate outside lowestSampleRate to highestSampleRate (NaN
        included), or a failure to decode or resample, gives one channel of 0 samples, which the
        convolvers treat as silence. Allocates; not for the audio thread. */
    void load (double sampleRate, juce::AudioBuffer<float>& response);

    /** The spectra of the response at sampleRate (see load) for convolvers of partition blockSize:
        made by the first caller for that rate and partition, shared with every later one while any
        holds them, and freed when the last holder lets go. Never null. Any thread but the audio
        thread: it allocates, and waits while another thread makes spectra. */
    static std::shared_ptr<const ResponseSpectra> shareSpectra (double sampleRate, size_t blockSize);

    /** Decodes a WAV file's bytes, with either RIFF length convention (the file length less 8, or
        the whole file length), into response: one channel per channel of the file, the response
        being channel 0. Returns the file's sample rate; 0 and one channel of 0 samples when the
        bytes are not a readable WAV file. Allocates. */
    double decode (const void* data, size_t size, juce::AudioBuffer<float>& response);

private:
    juce::WavAudioFormat wavFormat;
};
