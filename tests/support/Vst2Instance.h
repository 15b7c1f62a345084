#pragma once

#include "HostTestSignal.h"
#include "PluginLibrary.h"

#include <pluginterfaces/fst/aeffectx.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

/** The tests' own VST 2.4 host, written against the fst interface: the entry point's host
    callback and one plug-in instance opened through it. */
namespace vst2host
{
using PluginMain = AEffect* (*) (audioMasterCallback);

// Opcodes that fst leaves unnamed, under the numbers VST 2.4 hosts send.
constexpr int setBypassOpcode = 44;
constexpr int getTailSizeOpcode = 52;

// What the host answers to audioMasterVersion; a test sets 0 to play a host that reports none.
inline std::atomic<t_fstPtrInt> hostVersion { 2400 };

inline t_fstPtrInt hostCallback (AEffect*, int opcode, int, t_fstPtrInt, void* const, float)
{
    return opcode == audioMasterVersion ? hostVersion.load() : 0;
}

// One plug-in instance opened through the library's entry point.
class Vst2Instance final
{
public:
    explicit Vst2Instance (const PluginLibrary& library)
        : effect (library.function<PluginMain> ("VSTPluginMain") (hostCallback))
    {
        if (effect != nullptr)
            dispatch (effOpen);
    }

    ~Vst2Instance()
    {
        if (effect != nullptr)
            dispatch (effClose);
    }

    Vst2Instance (const Vst2Instance&) = delete;
    Vst2Instance& operator= (const Vst2Instance&) = delete;

    t_fstPtrInt dispatch (int opcode, int index = 0, t_fstPtrInt value = 0, void* ptr = nullptr, float opt = 0.0f)
    {
        return effect->dispatcher (effect, opcode, index, value, ptr, opt);
    }

    // Reads a text answer into a buffer filled with a sentinel, so a missing terminator shows.
    std::string text (int opcode, int index = 0)
    {
        std::vector<char> buffer (256, '\x7f');
        dispatch (opcode, index, 0, buffer.data());
        buffer.back() = 0;
        return buffer.data();
    }

    t_fstPtrInt canDo (const char* what)
    {
        return dispatch (effCanDo, 0, 0, const_cast<char*> (what));
    }

    bool setArrangement (int numInputs, int numOutputs)
    {
        SpeakerArrangement in (numInputs), out (numOutputs);
        return dispatch (effSetSpeakerArrangement, 0, reinterpret_cast<t_fstPtrInt> (in.get()), out.get()) == 1;
    }

    std::pair<int, int> arrangement()
    {
        VstSpeakerArrangement* in = nullptr;
        VstSpeakerArrangement* out = nullptr;
        dispatch (effGetSpeakerArrangement, 0, reinterpret_cast<t_fstPtrInt> (&in), &out);
        return { in->numChannels, out->numChannels };
    }

    void start (int blockSize = hosttest::blockSize)
    {
        dispatch (effSetSampleRate, 0, 0, nullptr, (float) hosttest::sampleRate);
        dispatch (effSetBlockSize, 0, blockSize);
        dispatch (effMainsChanged, 0, 1);
    }

    // Blocks of the size given to start, the last one shorter where the length asks for it.
    juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input, int numOutputs, int blockSize = hosttest::blockSize)
    {
        juce::AudioBuffer<float> output (numOutputs, hosttest::numSamples);
        // Two of each, whatever the layout: the wrapper's arrays are sized by its largest configuration.
        juce::AudioBuffer<float> inBlock (2, blockSize), outBlock (2, blockSize);

        for (int start = 0; start < hosttest::numSamples; start += blockSize)
        {
            const auto length = juce::jmin (blockSize, hosttest::numSamples - start);
            inBlock.clear();

            for (int channel = 0; channel < input.getNumChannels(); ++channel)
                inBlock.copyFrom (channel, 0, input, channel, start, length);

            effect->processReplacing (effect, const_cast<float**> (inBlock.getArrayOfWritePointers()), const_cast<float**> (outBlock.getArrayOfWritePointers()), length);

            for (int channel = 0; channel < numOutputs; ++channel)
                output.copyFrom (channel, start, outBlock, channel, 0, length);
        }

        return output;
    }

    AEffect* const effect;

private:
    // A speaker arrangement of mono or stereo, laid out as the interface expects: the header and
    // then one properties record per channel.
    class SpeakerArrangement final
    {
    public:
        explicit SpeakerArrangement (int numChannels)
            : storage (sizeof (VstSpeakerArrangement) + 2 * sizeof (VstSpeakerProperties))
        {
            auto* arrangement = get();
            arrangement->type = numChannels == 1 ? kSpeakerArrMono : kSpeakerArrStereo;
            arrangement->numChannels = numChannels;

            if (numChannels == 1)
                arrangement->speakers[0].type = kSpeakerM;
            else
            {
                arrangement->speakers[0].type = kSpeakerL;
                arrangement->speakers[1].type = kSpeakerR;
            }
        }

        VstSpeakerArrangement* get()
        {
            return reinterpret_cast<VstSpeakerArrangement*> (storage.data());
        }

    private:
        std::vector<char> storage;
    };
};
} // namespace vst2host
