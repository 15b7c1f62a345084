#include "EditorFixture.h"
#include "FactoryBank.h"

namespace
{
class EditorPresetMenuTest : public EditorFixture
{
};

TEST_F (EditorPresetMenuTest, PanelMenuListsTheBankUnderPresets)
{
    open();
    juce::StringArray presets;
    bool underPresets = false;
    const auto menu = access->panelMenu();

    for (juce::PopupMenu::MenuItemIterator item (menu); item.next();)
    {
        const auto& entry = item.getItem();

        if (entry.isSectionHeader)
            underPresets = entry.text == "Presets";
        else if (underPresets)
            presets.add (juce::String (entry.itemID - Zp44AudioProcessorEditorTestAccess::firstPresetItem) + " " + entry.text);
    }

    juce::StringArray expected;

    for (size_t index = 0; index < FactoryBank::presets.size(); ++index)
        expected.add (juce::String ((int) index) + " " + FactoryBank::presets[index].name);

    EXPECT_EQ (presets, expected);
}

TEST_F (EditorPresetMenuTest, AChosenPresetSetsEveryParameterAsTheUsersEdit)
{
    open();
    const auto& parameters = processor.getParameters();

    // The defaults last, back where a fresh window starts.
    for (auto index = FactoryBank::presets.size(); index-- > 0;)
    {
        const auto& preset = FactoryBank::presets[index];
        SCOPED_TRACE (preset.name);
        host.events.clear();
        access->choosePanelItem (Zp44AudioProcessorEditorTestAccess::firstPresetItem + (int) index);

        for (int parameter = 0; parameter < parameters.size(); ++parameter)
            EXPECT_FLOAT_EQ (parameters[parameter]->getValue(), FactoryBank::normalisedValue (preset, (size_t) parameter)) << parameter;

        EXPECT_EQ (host.events.joinIntoString (", "), "begin 0, begin 1, begin 2, value 0, value 1, value 2, end 0, end 1, end 2");
    }

    // Past the bank: nothing.
    host.events.clear();
    access->choosePanelItem (Zp44AudioProcessorEditorTestAccess::firstPresetItem + (int) FactoryBank::presets.size());
    EXPECT_TRUE (host.events.isEmpty());
}
} // namespace
