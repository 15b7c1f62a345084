/*
 * Runs the same tests on all five parameter classes through their common base, to hold them to one
 * contract for setValue and its callback. A table supplies a name and a factory for each class;
 * the fixture calls the factory with a callback that counts, then the tests set values and look at
 * the counter and the value read back. A last test, outside the table, covers names and labels.
 */
#include "CustomAudioParameterBool.h"
#include "CustomAudioParameterChoice.h"
#include "CustomAudioParameterDoubleLog.h"
#include "CustomAudioParameterFloat.h"
#include "CustomAudioParameterInt.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

namespace
{
using Factory = std::function<std::unique_ptr<CustomAudioParameterGeneral> (std::function<void()>)>;

// One class under test. The name becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct ParameterCase
{
    const char* name;
    // A factory and not a finished object, because the callback has to reach into the fixture,
    // which exists only once a test runs.
    Factory make;
};

const ParameterCase parameterCases[] = {
    { "Float", [] (auto callback)
      { return std::make_unique<CustomAudioParameterFloat> ("AMOUNT", "Amount", -96.0f, 0.0f, -6.0f, -6.0f, callback, "dB"); } },
    { "DoubleLog", [] (auto callback)
      { return std::make_unique<CustomAudioParameterDoubleLog> ("LP", "LowPass", 10.0, 20000.0, 20000.0, 20000.0, callback, "Hz"); } },
    { "Int", [] (auto callback)
      { return std::make_unique<CustomAudioParameterInt> ("STEPS", "Steps", 0, 3, 1, 1, callback, "x"); } },
    { "Bool", [] (auto callback)
      { return std::make_unique<CustomAudioParameterBool> ("ON", "On", "Off", "On", false, false, callback, ""); } },
    { "Choice", [] (auto callback)
      { return std::make_unique<CustomAudioParameterChoice> ("MODE", "Mode", juce::StringArray { "A", "B", "C" }, 0, 0, callback, ""); } },
};

// GoogleTest builds a new fixture for each test and each table row, so counter and parameter start
// fresh.
class CustomAudioParameterGeneralTest : public testing::TestWithParam<ParameterCase>
{
protected:
    // Must stay above the parameter: members are initialised in order of declaration, and the
    // callback handed to the factory changes this counter.
    int callbacks = 0;
    std::unique_ptr<CustomAudioParameterGeneral> parameter = GetParam().make ([this]
                                                                              { ++callbacks; });

    // Returns what the class made of the input, which need not be the input: Choice turns 1.0 into
    // 2.5 / 3, the centre of its last slot.
    float valueAfterSetting (float normalised)
    {
        parameter->setValue (normalised);
        return parameter->getValue();
    }
};
} // namespace

TEST_P (CustomAudioParameterGeneralTest, EverySetValueCallsTheCallbackOnceEvenWithoutChange)
{
    parameter->setValue (1.0f);
    parameter->setValue (1.0f);
    parameter->setValue (0.0f);
    EXPECT_EQ (callbacks, 3);
}

TEST_P (CustomAudioParameterGeneralTest, NormalisedInputOutsideZeroToOneActsAsTheNearestBound)
{
    // The bounds are taken from the class itself, since Choice does not read back as 0 and 1.
    const auto atZero = valueAfterSetting (0.0f);
    const auto atOne = valueAfterSetting (1.0f);

    for (const auto above : { 1.0001f, 1.5f, 5.0f, 1.0e30f })
        EXPECT_EQ (valueAfterSetting (above), atOne) << "setValue (" << above << ")";

    for (const auto below : { -0.0001f, -0.5f, -1.0e30f })
        EXPECT_EQ (valueAfterSetting (below), atZero) << "setValue (" << below << ")";
}

TEST_P (CustomAudioParameterGeneralTest, NonFiniteNormalisedInputIsIgnored)
{
    // For Float, DoubleLog and Int this lies away from both ends, so a bad input treated as a
    // bound would show.
    parameter->setValue (0.7f);
    const auto before = parameter->getValue();
    // The setValue above has already called the callback, so the count is compared with this and
    // not with 0.
    const auto callbacksBefore = callbacks;

    for (const auto bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity() })
    {
        parameter->setValue (bad);
        EXPECT_EQ (parameter->getValue(), before) << "setValue (" << bad << ")";
    }

    EXPECT_EQ (callbacks, callbacksBefore);
}

TEST_P (CustomAudioParameterGeneralTest, IsAutomatableAndNotMeta)
{
    EXPECT_TRUE (parameter->isAutomatable());
    EXPECT_FALSE (parameter->isMetaParameter());
    EXPECT_FALSE (parameter->isOrientationInverted());
    EXPECT_EQ (parameter->getCategory(), juce::AudioProcessorParameter::genericParameter);
}

// Names each instance after its table row; without this GoogleTest would number them.
INSTANTIATE_TEST_SUITE_P (AllClasses, CustomAudioParameterGeneralTest, testing::ValuesIn (parameterCases), [] (const auto& testInfo)
                          { return std::string (testInfo.param.name); });

TEST (CustomAudioParameterGeneral, NameIsCutToTheRequestedLength)
{
    CustomAudioParameterDoubleLog lowPass (
        "LP", "LowPass", 10.0, 20000.0, 20000.0, 20000.0, [] {}, "Hz");

    EXPECT_EQ (lowPass.getName (4), "LowP");
    EXPECT_EQ (lowPass.getName (100), "LowPass");
    EXPECT_EQ (lowPass.getName (0), "");
    EXPECT_EQ (lowPass.getLabel(), "Hz");
    EXPECT_EQ (lowPass.paramID, "LP");
}
