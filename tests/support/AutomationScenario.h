#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <memory>
#include <vector>

/** How the plug-in sounds while a host moves a parameter or its bypass: a 68 Hz sine at -12 dBFS
    through the wet path (Amount 0 dB, LowPass 200 Hz, Mix at its top, each unless moved), one new
    value per host block, and what then appears above 1 kHz, which can only be an artefact. The
    same scenarios run in process and through the built libraries. */
namespace automationtest
{
constexpr double sampleRate = 44100.0;
constexpr double rampStart = 1.0; // seconds: the response and Mix have long settled
constexpr double rampSeconds = 2.5;
constexpr double totalSeconds = 4.5;
constexpr double analysedFrom = 0.5;

// The parameters' host indices and the settings of the wet path.
constexpr int amountIndex = 0, lowPassIndex = 1, mixIndex = 2;
constexpr float amountTop = 1.0f, lowPass200Hz = 0.394129f, lowPass2000Hz = 0.697064f, mixTop = 1.0f;

/** What a test host does with the plug-in, whichever interface it speaks. */
class Host
{
public:
    virtual ~Host() = default;
    virtual void prepare (int blockSize) = 0;
    virtual void setParameter (int index, float normalised) = 0;
    virtual void setBypass (bool bypassed) = 0;
    /** Processes a stereo block in place. */
    virtual void process (juce::AudioBuffer<float>& block) = 0;
};

struct Scenario
{
    int blockSize;
    int parameter = -1; // the one ramped, from `from` to `to` (normalised) over rampSeconds
    float from = 0.0f, to = 0.0f;
    double bypassOn = -1.0, bypassOff = -1.0; // seconds, or negative for never
};

/** The stereo input: the same 68 Hz sine at -12 dBFS in both channels. */
juce::AudioBuffer<float> makeInput();

/** Runs the scenario from a fresh preparation; returns the stereo output. */
juce::AudioBuffer<float> run (Host& host, const Scenario& scenario);

/** The first sample of the block in which a host switching at `seconds` switches. */
int switchSample (double seconds, int blockSize);

using HostFactory = std::function<std::unique_ptr<Host>()>;

/** Ramps of Amount (-24 to 0 dB), LowPass (200 to 2000 Hz) and Mix (1 to 2) at host blocks of
    64, 512 and 2048 samples, each in a fresh host: at most -110 dB above 1 kHz. */
void expectCleanRamps (const HostFactory& makeHost);

/** Bypass on at 1.5 s and off at 2.5 s at host blocks of 512 and 2048: once faded the dry input
    within 1e-7, once returned the output of a never-bypassed run within 1e-6, and at most
    -100 dB above 1 kHz. */
void expectCleanBypass (const HostFactory& makeHost);

/** A value a host sets at a frame: a parameter's normalised value, or the bypass (parameter
    bypassStep, on for a value above 0.5). */
struct Step
{
    int frame;
    int parameter;
    float value;
};

constexpr int bypassStep = -1;

/** Runs the stereo input from a fresh preparation for the largest of blockSizes, in blocks of
    those sizes in turn, cut where a step falls, as hosts that automate to the sample do. Returns
    the output. */
juce::AudioBuffer<float> runSteps (Host& host, const juce::AudioBuffer<float>& input, const std::vector<Step>& steps, const std::vector<int>& blockSizes);

/** Steps of LowPass, Amount and Mix and toggles of the bypass, each alone and all together, at
    blocks of 1, 13, 100, 520 and 4096 samples and at a size changing at every call: the output
    of a run in 64-sample blocks within 1e-5 of its peak. */
void expectSameAtEveryBlockSize (const HostFactory& makeHost);

/** Silence, a sound, noise at -150 dBFS, the sound again and silence, with every parameter
    moving and the bypass toggled, in the quiet and in the sound; and bass at Amount -96 dB and
    LowPass 10 Hz, then silence in which Amount rises to 0 dB: at blocks of 1, 64 and 2048 the
    output within 2^-22 of full scale of the one a host of a never-sleeping plug-in gets. */
void expectSameAsNeverSleeping (const HostFactory& makeHost, const HostFactory& makeNeverSleeping);

/** The energy above 1 kHz relative to the whole, in dB, of the left channel from analysedFrom to
    the end, under a Kaiser window (beta 20) whose side lobes leave a steady tone below -150 dB. */
double artefactDb (const juce::AudioBuffer<float>& output);
} // namespace automationtest
