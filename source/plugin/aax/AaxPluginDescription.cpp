#include "AaxPluginDescription.h"

// JUCE's rule for the identifier a host sees, which JUCE's own AAX wrapper applies too.
#include <juce_audio_processors/format_types/juce_LegacyAudioParameter.cpp>

#include <array>

namespace
{
// JUCE's AAX stem formats in its order of preference: the candidates for each bus.
constexpr std::array<Zp44AaxStemFormat, 18> stemFormats {
    zp44AaxStemMono,
    zp44AaxStemStereo,
    zp44AaxStemLCR,
    zp44AaxStemLCRS,
    zp44AaxStemQuad,
    zp44AaxStem5_0,
    zp44AaxStem5_1,
    zp44AaxStem6_0,
    zp44AaxStem6_1,
    zp44AaxStem7_0_SDDS,
    zp44AaxStem7_1_SDDS,
    zp44AaxStem7_0_DTS,
    zp44AaxStem7_1_DTS,
    zp44AaxStem7_0_2,
    zp44AaxStem7_1_2,
    zp44AaxStemAmbi1ACN,
    zp44AaxStemAmbi2ACN,
    zp44AaxStemAmbi3ACN
};

constexpr uint32_t nativePlugInIdBase = 0x6a636161; // jcaa
constexpr uint32_t audioSuitePlugInIdBase = 0x6a796161; // jyaa

// AAX treats a parameter with more steps than this as continuous.
constexpr int largestDiscreteStepCount = 1000;

// The length the AAX host asks names for when it has room; shorter ones follow by truncation.
constexpr int longNameLength = 31;
constexpr int shortNameLength = 4;

// Set on the plug-in target: AAX sessions know the parameters by their index, which the legacy
// rule keeps now that the parameters carry identifiers of their own.
constexpr bool forceLegacyParamIDs = JUCE_FORCE_USE_LEGACY_PARAM_IDS != 0;

// The host's own master bypass parameter, with the SDK's names and texts.
constexpr auto bypassIdentifier = "MasterBypassID";

int channelCount (Zp44AaxStemFormat format)
{
    return (int) ((uint32_t) format & 0xffffu);
}

juce::AudioChannelSet channelSetFor (Zp44AaxStemFormat format)
{
    return juce::AudioChannelSet::canonicalChannelSet (channelCount (format));
}
} // namespace

AaxPluginDescription::AaxPluginDescription (const juce::AudioProcessor& processor, void (*release) (const Zp44AaxDescription*))
{
    packageNames = { keep (JucePlugin_Desc), keep (JucePlugin_Name) };
    effectNames = { keep (JucePlugin_Desc), keep (JucePlugin_Name) };
    addComponents (processor);
    addBypassParameter();

    for (const auto* parameter : processor.getParameters())
        addParameter (*parameter);

    description.effectIdentifier = keep (JUCE_STRINGIFY (JucePlugin_AAXIdentifier));
    description.manufacturerName = keep (JucePlugin_Manufacturer);
    description.packageNames = packageNames.data();
    description.numPackageNames = (int32_t) packageNames.size();
    description.packageVersion = JucePlugin_VersionCode;
    description.effectNames = effectNames.data();
    description.numEffectNames = (int32_t) effectNames.size();
    description.category = JucePlugin_AAXCategory;
    description.components = components.data();
    description.numComponents = (int32_t) components.size();
    description.parameters = parameters.data();
    description.numParameters = (int32_t) parameters.size();
    description.release = release;
}

const Zp44AaxDescription& AaxPluginDescription::get() const noexcept
{
    return description;
}

const char* AaxPluginDescription::keep (const juce::String& text)
{
    return texts.emplace_back (text.toStdString()).c_str();
}

const Zp44AaxLengthText* AaxPluginDescription::keep (std::vector<Zp44AaxLengthText> list)
{
    return textLists.emplace_back (std::move (list)).data();
}

void AaxPluginDescription::addComponents (const juce::AudioProcessor& processor)
{
    const short configurations[][2] = { JucePlugin_PreferredChannelConfigurations };

    for (const auto input : stemFormats)
    {
        for (const auto output : stemFormats)
        {
            auto layout = processor.getBusesLayout();
            layout.getChannelSet (true, 0) = channelSetFor (input);
            layout.getChannelSet (false, 0) = channelSetFor (output);

            if (! juce::AudioProcessor::containsLayout (layout, configurations) || ! processor.checkBusesLayoutSupported (layout))
                continue;

            const auto index = (uint32_t) components.size();
            components.push_back ({ (uint32_t) input,
                                    (uint32_t) output,
                                    (uint32_t) JucePlugin_AAXManufacturerCode,
                                    (uint32_t) JucePlugin_AAXProductId,
                                    nativePlugInIdBase + index,
                                    audioSuitePlugInIdBase + index,
                                    JucePlugin_AAXDisableBypass ? 0 : 1,
                                    JucePlugin_AAXDisableMultiMono ? 0 : 1 });
        }
    }
}

void AaxPluginDescription::addBypassParameter()
{
    Zp44AaxParameter bypass {};
    bypass.identifier = bypassIdentifier;
    bypass.valueType = zp44AaxValueBool;
    bypass.name = keep ("Master Bypass");
    bypass.shortName = keep ("MByp");
    bypass.names = keep ({ { 13, bypass.name }, { 8, keep ("Mast Byp") }, { 6, keep ("MstByp") }, { 0, bypass.shortName } });
    bypass.numNames = 4;
    bypass.defaultValue = 0.0;
    bypass.taper = zp44AaxTaperBinary;
    bypass.taperMinimum = 0.0;
    bypass.taperMaximum = 1.0;
    bypass.display = zp44AaxDisplayBinary;
    bypass.numSteps = 2;
    bypass.type = zp44AaxParameterDiscrete;
    bypass.automatable = 1;
    bypass.offText = keep ("Off");
    bypass.onTexts = keep ({ { 8, keep ("Bypassed") }, { 0, keep ("Byp") } });
    bypass.numOnTexts = 2;
    bypass.onTextPrefix = keep ("B");
    parameters.push_back (bypass);
}

void AaxPluginDescription::addParameter (const juce::AudioProcessorParameter& parameter)
{
    const auto numSteps = parameter.getNumSteps();
    auto names = namesByLength (parameter);

    Zp44AaxParameter entry {};
    entry.identifier = keep (juce::LegacyAudioParameter::getParamID (&parameter, forceLegacyParamIDs));
    entry.valueType = zp44AaxValueFloat;
    entry.name = keep (parameter.getName (longNameLength));
    entry.shortName = keep (parameter.getName (shortNameLength));
    entry.numNames = (int32_t) names.size();
    entry.names = keep (std::move (names));
    entry.defaultValue = parameter.getDefaultValue();
    entry.taper = zp44AaxTaperLinear;
    entry.taperMinimum = 0.0;
    entry.taperMaximum = 1.0;
    entry.display = zp44AaxDisplayNumber;
    entry.displayPrecision = 3;
    entry.displaySpaceAfter = 0;
    entry.numSteps = (uint32_t) numSteps;
    entry.type = numSteps > largestDiscreteStepCount ? zp44AaxParameterContinuous : zp44AaxParameterDiscrete;
    entry.automatable = parameter.isAutomatable() ? 1 : 0;
    entry.orientationInverted = parameter.isOrientationInverted() ? 1 : 0;
    parameters.push_back (entry);
}

std::vector<Zp44AaxLengthText> AaxPluginDescription::namesByLength (const juce::AudioProcessorParameter& parameter)
{
    std::vector<Zp44AaxLengthText> names;
    juce::String longer;

    for (int length = longNameLength; length >= 0; --length)
    {
        const auto name = parameter.getName (length);

        if (names.empty() || name != longer)
            names.push_back ({ length, keep (name) });
        else
            names.back().minimumLength = length;

        longer = name;
    }

    return names;
}
