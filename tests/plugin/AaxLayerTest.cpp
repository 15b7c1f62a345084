// Drives the AAX entry points of the built library as an AAX host would.

#include "AcfCall.h"
#include "PluginLibrary.h"
#include "Zp44AaxDescription.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

namespace
{
// Packs four characters with the first in the highest byte, whatever the machine's byte order:
// "Bmrs" gives 0x426D7273. The array reference of five counts the terminator, so a literal of
// another length does not compile.
constexpr uint32_t fourCharacterCode (const char (&code)[5])
{
    return (uint32_t) code[0] << 24 | (uint32_t) code[1] << 16 | (uint32_t) code[2] << 8 | (uint32_t) code[3];
}

// Returns the first entry whose minimumLength fits, so a table has to run from the longest text to
// the shortest; a short entry placed early would hide the longer ones after it. The std::string
// result makes EXPECT_EQ compare characters instead of pointers.
std::string textFor (const Zp44AaxLengthText* texts, int32_t numTexts, int32_t maximumLength)
{
    for (int32_t i = 0; i < numTexts; ++i)
        if (texts[i].minimumLength <= maximumLength)
            return texts[i].text;

    // Differs from an empty text on purpose: an empty string is a valid entry, which
    // PluginParametersFollowByIndex expects at length 0.
    return "(none)";
}

// Takes the library through startup and registration before each test and through release and
// shutdown after it. A test may release the description itself, provided it leaves the pointer
// null and the module started.
class AaxLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body but still runs TearDown, which is why
        // TearDown cannot assume that a description arrived.
        ASSERT_EQ (startup (&host), ZP44_ACF_OK);
        ASSERT_EQ (registerPlugin (&host, &description), ZP44_ACF_OK);
        ASSERT_NE (description, nullptr);
    }

    void TearDown() override
    {
        if (description != nullptr)
            description->release (description);

        shutdown (&host);
    }

    // Declared first because members are initialised in declaration order: the function pointers
    // below are looked up in it. It is also destroyed last, after TearDown has made its calls.
    PluginLibrary library { ZP44_VST_LIBRARY };
    const Zp44AcfStartup startup = library.function<Zp44AcfStartup> ("ACFStartup");
    const Zp44AcfShutdown shutdown = library.function<Zp44AcfShutdown> ("ACFShutdown");
    const Zp44AcfRegisterPlugin registerPlugin = library.function<Zp44AcfRegisterPlugin> ("ACFRegisterPlugin");
    const Zp44AcfCanUnloadNow canUnloadNow = library.function<Zp44AcfCanUnloadNow> ("ACFCanUnloadNow");
    // The tests use just its address, as the host pointer handed to the entry points.
    int host = 0;
    // Set by registerPlugin and held by the fixture until release is called on it; null means
    // there is nothing to give back.
    const Zp44AaxDescription* description = nullptr;
};

TEST_F (AaxLayerTest, ModuleExportsTheSevenEntryPoints)
{
    // Holds the seven ACF names plus VSTPluginMain, since the same binary also serves as the VST
    // library. EXPECT lets the loop go on, so one run reports all missing names.
    for (const auto* name : { "ACFCanUnloadNow", "ACFGetClassFactory", "ACFGetSDKVersion", "ACFRegisterComponent", "ACFRegisterPlugin", "ACFShutdown", "ACFStartup", "VSTPluginMain" })
        EXPECT_NE (library.find (name), nullptr) << name;
}

TEST_F (AaxLayerTest, FixedAnswers)
{
    // Starts non-null, so the null check after the call proves that the entry point cleared it.
    // The same is done again before ACFRegisterComponent, which clears it although it reports
    // success.
    void* out = &host;
    EXPECT_EQ (library.function<Zp44AcfGetClassFactory> ("ACFGetClassFactory") (&host, nullptr, nullptr, &out), -20009);
    EXPECT_EQ (out, nullptr);

    out = &host;
    EXPECT_EQ (library.function<Zp44AcfRegisterComponent> ("ACFRegisterComponent") (&host, 0, &out), 0);
    EXPECT_EQ (out, nullptr);

    uint64_t version = 0;
    const auto getVersion = library.function<Zp44AcfGetSDKVersion> ("ACFGetSDKVersion");
    EXPECT_EQ (getVersion (&version), 0);
    // The version is two 32-bit halves: 0x0202 in the upper one and the layer's own revision in
    // the lower one.
    EXPECT_EQ (version >> 32, 0x0202u);
    EXPECT_EQ (version & 0xffffffffu, ZP44_AAX_LAYER_REVISION);
    EXPECT_EQ (getVersion (nullptr), ZP44_AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ (registerPlugin (&host, nullptr), ZP44_AAX_ERROR_NULL_OBJECT);
}

// Two things keep the module loaded, a startup without its shutdown and a description still held.
// The steps remove one at a time, so each is seen to be enough by itself.
TEST_F (AaxLayerTest, UnloadsOnlyAfterShutdownWithNoDescriptionHeld)
{
    EXPECT_EQ (canUnloadNow (&host), ZP44_ACF_FALSE);
    EXPECT_EQ (shutdown (&host), ZP44_ACF_OK);
    EXPECT_EQ (canUnloadNow (&host), ZP44_ACF_FALSE);

    description->release (description);
    // Keeps TearDown from releasing the same description a second time.
    description = nullptr;
    EXPECT_EQ (canUnloadNow (&host), ZP44_ACF_OK);

    // Shows that a module ready to unload can be started again, and gives the shutdown in TearDown
    // a startup to match.
    EXPECT_EQ (startup (&host), ZP44_ACF_OK);
    EXPECT_EQ (canUnloadNow (&host), ZP44_ACF_FALSE);
}

TEST_F (AaxLayerTest, DescribesTheEffect)
{
    EXPECT_STREQ (description->effectIdentifier, ZP44_AAX_IDENTIFIER);
    EXPECT_STREQ (description->manufacturerName, "Belmaris");
    // The counts are asserted, not merely expected, because the lines after them index the arrays.
    ASSERT_EQ (description->numPackageNames, 2);
    EXPECT_STREQ (description->packageNames[0], "ZP44");
    EXPECT_STREQ (description->packageNames[1], "ZP44");
    EXPECT_EQ (description->packageVersion, 0x10000u);
    ASSERT_EQ (description->numEffectNames, 2);
    EXPECT_STREQ (description->effectNames[0], "ZP44");
    EXPECT_STREQ (description->effectNames[1], "ZP44");
    EXPECT_EQ (description->category, 0u);
}

TEST_F (AaxLayerTest, OneComponentPerChannelConfiguration)
{
    // The order matters: a configuration's position is also added to both plug-in ids, so stereo
    // to stereo at index 2 must carry 1784897891 and 1786339683.
    const std::pair<uint32_t, uint32_t> stems[] = { { zp44AaxStemMono, zp44AaxStemMono },
                                                    { zp44AaxStemMono, zp44AaxStemStereo },
                                                    { zp44AaxStemStereo, zp44AaxStemStereo } };
    ASSERT_EQ (description->numComponents, 3);

    for (uint32_t index = 0; index < 3; ++index)
    {
        SCOPED_TRACE (index);
        const auto& component = description->components[index];
        EXPECT_EQ (component.inputStemFormat, stems[index].first);
        EXPECT_EQ (component.outputStemFormat, stems[index].second);
        EXPECT_EQ (component.manufacturerId, fourCharacterCode ("Bmrs"));
        EXPECT_EQ (component.productId, fourCharacterCode ("Zp44"));
        EXPECT_EQ (component.nativePlugInId, 1784897889u + index);
        EXPECT_EQ (component.audioSuitePlugInId, 1786339681u + index);
        EXPECT_EQ (component.canBypass, 1);
        EXPECT_EQ (component.multiMonoSupport, 1);
    }
}

TEST_F (AaxLayerTest, MasterBypassComesFirst)
{
    ASSERT_EQ (description->numParameters, 4);
    const auto& bypass = description->parameters[0];

    EXPECT_STREQ (bypass.identifier, "MasterBypassID");
    EXPECT_EQ (bypass.valueType, zp44AaxValueBool);
    EXPECT_EQ (bypass.taper, zp44AaxTaperBinary);
    EXPECT_EQ (bypass.display, zp44AaxDisplayBinary);
    EXPECT_EQ (bypass.numSteps, 2u);
    EXPECT_EQ (bypass.type, zp44AaxParameterDiscrete);
    EXPECT_EQ (bypass.defaultValue, 0.0);
    EXPECT_EQ (bypass.automatable, 1);

    // The lengths sit on both sides of each switch: 13 and 12, 8 and 7, 6 and 5. The ends, 31 and
    // 0, show that the longest name has no upper limit there and that the shortest one fits
    // anywhere.
    const std::pair<int32_t, const char*> names[] = { { 31, "Master Bypass" }, { 13, "Master Bypass" }, { 12, "Mast Byp" }, { 8, "Mast Byp" }, { 7, "MstByp" }, { 6, "MstByp" }, { 5, "MByp" }, { 0, "MByp" } };

    for (const auto& [length, name] : names)
        EXPECT_EQ (textFor (bypass.names, bypass.numNames, length), name) << length;

    EXPECT_STREQ (bypass.offText, "Off");
    EXPECT_EQ (textFor (bypass.onTexts, bypass.numOnTexts, 8), "Bypassed");
    EXPECT_EQ (textFor (bypass.onTexts, bypass.numOnTexts, 7), "Byp");
    EXPECT_STREQ (bypass.onTextPrefix, "B");
}

TEST_F (AaxLayerTest, PluginParametersFollowByIndex)
{
    struct Expected
    {
        const char* identifier;
        const char* name;
        const char* shortName;
        double defaultValue;
    };
    const Expected expected[] = { { "0", "Amount", "Amou", 0.9375 }, { "1", "LowPass", "LowP", 1.0 }, { "2", "Mix", "Mix", 0.5 } };
    ASSERT_EQ (description->numParameters, 4);

    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (i);
        // Shifted by one because the master bypass takes position 0, while the identifiers keep
        // counting the plug-in's parameters from "0".
        const auto& parameter = description->parameters[i + 1];
        EXPECT_STREQ (parameter.identifier, expected[i].identifier);
        EXPECT_EQ (parameter.valueType, zp44AaxValueFloat);
        EXPECT_STREQ (parameter.name, expected[i].name);
        EXPECT_STREQ (parameter.shortName, expected[i].shortName);
        // Cutting gives "Amoun" and "LowPa"; "Mix" stays whole, as substr stops at the end of the
        // string.
        EXPECT_EQ (textFor (parameter.names, parameter.numNames, 5), std::string (expected[i].name).substr (0, 5));
        EXPECT_EQ (textFor (parameter.names, parameter.numNames, 0), "");
        EXPECT_DOUBLE_EQ (parameter.defaultValue, expected[i].defaultValue);
        EXPECT_EQ (parameter.taper, zp44AaxTaperLinear);
        EXPECT_EQ (parameter.taperMinimum, 0.0);
        EXPECT_EQ (parameter.taperMaximum, 1.0);
        EXPECT_EQ (parameter.display, zp44AaxDisplayNumber);
        EXPECT_EQ (parameter.displayPrecision, 3);
        EXPECT_EQ (parameter.displaySpaceAfter, 0);
        EXPECT_EQ (parameter.numSteps, 2147483647u);
        EXPECT_EQ (parameter.type, zp44AaxParameterContinuous);
        EXPECT_EQ (parameter.automatable, 1);
        EXPECT_EQ (parameter.orientationInverted, 0);
        EXPECT_EQ (parameter.offText, nullptr);
    }
}

// Calls the guard directly, without the fixture. The throwing lambdas spell out their return type
// because a body that just throws would be deduced as void. The two exception types are unrelated
// below std::exception, yet must give the same result.
TEST (AcfCall, ExceptionsBecomeAnErrorResult)
{
    EXPECT_EQ (callGuarded ([]() -> int32_t
                            { throw std::runtime_error ("host"); }),
               ZP44_AAX_ERROR_UNKNOWN_EXCEPTION);
    EXPECT_EQ (callGuarded ([]() -> int32_t
                            { throw std::bad_alloc(); }),
               ZP44_AAX_ERROR_UNKNOWN_EXCEPTION);
    EXPECT_EQ (callGuarded ([]
                            { return ZP44_ACF_OK; }),
               ZP44_ACF_OK);
}
} // namespace
