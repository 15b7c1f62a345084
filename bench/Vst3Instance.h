#pragma once

#include "PluginLibrary.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>

#include <string>

/** One stereo instance of a VST3 module's audio class, hosted through IComponent and
    IAudioProcessor alone, with nothing of a host's own around the process call: the module's
    process cost as a host sees it. The edit controller is left out: a host talks to it from
    the main thread, and the audio processor's process call never reaches it. */
class Vst3Instance final
{
public:
    /** Opens the module's library, creates its audio class, sets it to stereo in and out, 32-bit,
        realtime, and starts processing. */
    Vst3Instance (const std::string& modulePath, double sampleRate, int maxBlockSize);
    ~Vst3Instance();

    Vst3Instance (const Vst3Instance&) = delete;
    Vst3Instance& operator= (const Vst3Instance&) = delete;

    /** One process call of numFrames from the two inputs into the two outputs, with one change
        of the parameter to value at the block's first frame. */
    void process (float* const* inputs, float* const* outputs, int numFrames, Steinberg::Vst::ParamID paramId, double value);

private:
    void start (double sampleRate, int maxBlockSize);

    PluginLibrary library;
    Steinberg::IPluginFactory* factory = nullptr;
    Steinberg::Vst::IComponent* component = nullptr;
    Steinberg::Vst::IAudioProcessor* processor = nullptr;
};
