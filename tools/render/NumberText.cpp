/*
 * Trims the zeros and the point in separate steps, so 20000.000 becomes 20000 and not 2.
 */
#include "NumberText.h"

juce::String NumberText::format (double value)
{
    const auto text = juce::String (value, 3).trimCharactersAtEnd ("0");
    return text.trimCharactersAtEnd (".");
}
