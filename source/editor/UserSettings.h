#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <array>

/** The window scales the user can choose, in percent. */
inline constexpr std::array<int, 5> windowScales { 100, 125, 150, 175, 200 };

/** What the user chose for every project alike, kept in a small settings file in the user's
    configuration folder (~/.config/ZP44 on Linux, %APPDATA%\ZP44 on Windows) and never in the
    host's state block, so saved projects stay as they are. The file is read when the object is
    made and written at once on every change. Message thread. */
class UserSettings final
{
public:
    UserSettings();
    ~UserSettings();

    /** The file the settings live in. */
    static juce::File getFile();

    /** The chosen window scale in percent: one of windowScales, 100 when none was chosen or the
        file holds anything else. */
    int getWindowScale() const;

    /** Remembers a window scale; a value that is not one of windowScales is ignored. */
    void setWindowScale (int percent);

    static bool isWindowScale (int percent);

private:
    juce::PropertiesFile properties;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UserSettings)
};
