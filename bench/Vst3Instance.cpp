#include "Vst3Instance.h"

#include <cstring>
#include <stdexcept>

namespace
{
using namespace Steinberg;

// The VST3 interfaces end an object's life through release(), never through a delete of the
// interface, so they declare no virtual destructor, and neither do the objects here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// The host's objects live on the stack for one call: they count no references and offer no
// other interface.
template <typename Interface>
class StackObject : public Interface
{
public:
    tresult PLUGIN_API queryInterface (const TUID, void** object) override
    {
        *object = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
};

// One point at the first frame: what a host sends for a value that changed since the last block.
class SinglePointQueue final : public StackObject<Vst::IParamValueQueue>
{
public:
    SinglePointQueue (Vst::ParamID idToSend, Vst::ParamValue valueToSend)
        : id (idToSend), value (valueToSend)
    {
    }

    Vst::ParamID PLUGIN_API getParameterId() override { return id; }
    int32 PLUGIN_API getPointCount() override { return 1; }

    tresult PLUGIN_API getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& pointValue) override
    {
        if (index != 0)
            return kResultFalse;

        sampleOffset = 0;
        pointValue = value;
        return kResultTrue;
    }

    tresult PLUGIN_API addPoint (int32, Vst::ParamValue, int32&) override { return kResultFalse; }

private:
    const Vst::ParamID id;
    const Vst::ParamValue value;
};

// The host's changes in: one queue; the plug-in's changes out: taken and dropped, as the CLAP
// test host records nothing the plug-in does not send.
class ParameterChanges final : public StackObject<Vst::IParameterChanges>
{
public:
    explicit ParameterChanges (Vst::IParamValueQueue* onlyQueue)
        : queue (onlyQueue)
    {
    }

    int32 PLUGIN_API getParameterCount() override { return queue != nullptr ? 1 : 0; }
    Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override { return index == 0 ? queue : nullptr; }
    Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID&, int32&) override { return nullptr; }

private:
    Vst::IParamValueQueue* const queue;
};
#pragma GCC diagnostic pop

IPluginFactory* openFactory (const PluginLibrary& library)
{
    using ModuleEntry = bool (*) (void*);
    using GetFactory = IPluginFactory*(PLUGIN_API*) ();
    const auto entry = library.function<ModuleEntry> ("ModuleEntry");
    const auto getFactory = library.function<GetFactory> ("GetPluginFactory");

    // JUCE on Linux stores the library handle and never reads it.
    if (entry == nullptr || getFactory == nullptr || ! entry (nullptr))
        throw std::runtime_error ("not a VST3 module");

    return getFactory();
}

Vst::IComponent* createAudioClass (IPluginFactory& factory)
{
    for (int32 index = 0; index < factory.countClasses(); ++index)
    {
        PClassInfo info {};
        void* component = nullptr;

        if (factory.getClassInfo (index, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0
            && factory.createInstance (info.cid, Vst::IComponent_iid, &component) == kResultOk)
            return static_cast<Vst::IComponent*> (component);
    }

    throw std::runtime_error ("no audio class in the VST3 module");
}
} // namespace

Vst3Instance::Vst3Instance (const std::string& modulePath, double sampleRate, int maxBlockSize)
    : library (modulePath), factory (openFactory (library)), component (createAudioClass (*factory))
{
    void* audioProcessor = nullptr;

    if (component->initialize (nullptr) != kResultOk || component->queryInterface (Vst::IAudioProcessor_iid, &audioProcessor) != kResultOk)
        throw std::runtime_error ("the VST3 component did not start");

    processor = static_cast<Vst::IAudioProcessor*> (audioProcessor);
    start (sampleRate, maxBlockSize);
}

void Vst3Instance::start (double sampleRate, int maxBlockSize)
{
    Vst::SpeakerArrangement input = Vst::SpeakerArr::kStereo;
    Vst::SpeakerArrangement output = Vst::SpeakerArr::kStereo;
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, maxBlockSize, sampleRate };

    if (processor->setBusArrangements (&input, 1, &output, 1) != kResultTrue || processor->setupProcessing (setup) != kResultTrue
        || component->activateBus (Vst::kAudio, Vst::kInput, 0, true) != kResultTrue
        || component->activateBus (Vst::kAudio, Vst::kOutput, 0, true) != kResultTrue || component->setActive (true) != kResultOk
        || processor->setProcessing (true) != kResultTrue)
        throw std::runtime_error ("the VST3 component refused stereo at this rate");
}

Vst3Instance::~Vst3Instance()
{
    processor->setProcessing (false);
    component->setActive (false);
    processor->release();
    component->terminate();
    component->release();
    factory->release();

    if (const auto exit = library.function<bool (*)()> ("ModuleExit"))
        exit();
}

void Vst3Instance::process (float* const* inputs, float* const* outputs, int numFrames, Vst::ParamID paramId, double value)
{
    Vst::AudioBusBuffers in {};
    in.numChannels = 2;
    in.channelBuffers32 = const_cast<float**> (inputs);
    Vst::AudioBusBuffers out {};
    out.numChannels = 2;
    out.channelBuffers32 = const_cast<float**> (outputs);

    SinglePointQueue queue (paramId, value);
    ParameterChanges changesIn (&queue);
    ParameterChanges changesOut (nullptr);

    Vst::ProcessData data;
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = numFrames;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &in;
    data.outputs = &out;
    data.inputParameterChanges = &changesIn;
    data.outputParameterChanges = &changesOut;
    processor->process (data);
}
