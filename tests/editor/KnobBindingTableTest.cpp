#include "EditorFixture.h"
#include "KnobBindingTable.h"
#include "ParameterTable.h"

#include <set>

namespace
{
using KnobBindingTableTest = EditorFixture;
using Binding = KnobBindingTable::Binding;

// Every knob look draws 128 frames.
constexpr int knobFrames = 128;

const Binding* bindingOf (const char* stateId)
{
    const Binding* found = nullptr;

    for (const auto& binding : KnobBindingTable::bindings)
        if (juce::String (binding.stateId) == stateId)
            found = found == nullptr ? &binding : nullptr;

    return found;
}
} // namespace

TEST (KnobBindingTable, EveryParameterHasOneKnobOneFocusSlotAndOnePicture)
{
    ASSERT_EQ (KnobBindingTable::bindings.size(), ParameterTable::entries.size());

    for (const auto& entry : ParameterTable::entries)
        EXPECT_NE (bindingOf (entry.stateId), nullptr) << entry.stateId << " has no knob or more than one";

    std::set<int> focusSlots;
    std::set<PictureStore::Id> pictures;
    std::set<std::string> names;

    for (const auto& binding : KnobBindingTable::bindings)
    {
        focusSlots.insert (binding.focusOrder);
        pictures.insert (binding.picture);
        names.insert (binding.componentName);
    }

    // The slots are 1 to the number of knobs, so the controls after them find theirs free.
    EXPECT_EQ (focusSlots.size(), KnobBindingTable::bindings.size());
    EXPECT_EQ (*focusSlots.begin(), 1);
    EXPECT_EQ (*focusSlots.rbegin(), (int) KnobBindingTable::bindings.size());
    EXPECT_EQ (pictures.size(), KnobBindingTable::bindings.size());
    EXPECT_EQ (names.size(), KnobBindingTable::bindings.size());
}

TEST (KnobBindingTable, EveryPictureIsAStripOfFramesTheSizeOfItsBox)
{
    const zp44test::DecodedPictures decoded (false);

    for (const auto& binding : KnobBindingTable::bindings)
    {
        SCOPED_TRACE (binding.componentName);
        const auto strip = PictureStore::getInstance()->find (binding.picture, false, 0, knobFrames).image;
        EXPECT_EQ (strip.getWidth(), binding.box.w);
        EXPECT_EQ (strip.getHeight(), knobFrames * binding.box.h);
    }
}

TEST_F (KnobBindingTableTest, TheWindowHasTheKnobOfEveryBindingOnItsParameter)
{
    open();

    for (const auto& binding : KnobBindingTable::bindings)
    {
        SCOPED_TRACE (binding.componentName);
        auto* knob = access->knobFor (binding.stateId);
        ASSERT_NE (knob, nullptr);
        const auto index = (int) ParameterTable::indexOf (binding.stateId);
        auto& parameter = *processor.getParameters()[index];

        EXPECT_EQ (knob->getName(), binding.componentName);
        EXPECT_EQ (knob->getTitle(), ParameterTable::entries[(size_t) index].hostName);
        EXPECT_EQ (knob->getBounds(), juce::Rectangle<int> (binding.box.x, binding.box.y, binding.box.w, binding.box.h));
        EXPECT_EQ (knob->getDoubleClickReturnValue(), binding.doubleClickValue);
        EXPECT_EQ (knob->getExplicitFocusOrder(), binding.focusOrder);
        EXPECT_NE (dynamic_cast<FilmstripKnob*> (&knob->getLookAndFeel()), nullptr);

        host.events.clear();
        knob->setValue (parameter.getValue() > 0.5f ? 0.25 : 0.75, juce::sendNotificationSync);
        EXPECT_EQ (host.events, juce::StringArray ("value " + juce::String (index)));
        EXPECT_FLOAT_EQ (parameter.getValue(), (float) knob->getValue());
    }
}
