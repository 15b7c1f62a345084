/*
 * Keeps the window scale as one integer in an XML properties file and checks it against
 * windowScales on reading as well as on writing.
 */
#include "UserSettings.h"

namespace
{
const char* const windowScaleKey = "windowScale";
constexpr int defaultWindowScale = 100;

juce::PropertiesFile::Options settingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "ZP44";
    options.filenameSuffix = "settings";
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    return options;
}
} // namespace

UserSettings::UserSettings()
    : properties (getFile(), settingsOptions())
{
}

UserSettings::~UserSettings() = default;

juce::File UserSettings::getFile()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("ZP44").getChildFile ("ZP44.settings");
}

int UserSettings::getWindowScale() const
{
    // A missing key gives the default here; a stored 130 is read as it is, then fails the check
    // and also ends as 100.
    const auto percent = properties.getIntValue (windowScaleKey, defaultWindowScale);
    return isWindowScale (percent) ? percent : defaultWindowScale;
}

void UserSettings::setWindowScale (int percent)
{
    if (! isWindowScale (percent))
        return;

    properties.setValue (windowScaleKey, percent);
    // Choosing the scale already stored writes nothing, as PropertiesFile marks itself changed
    // only when a value differs.
    properties.saveIfNeeded();
}

bool UserSettings::isWindowScale (int percent)
{
    return std::find (windowScales.begin(), windowScales.end(), percent) != windowScales.end();
}
