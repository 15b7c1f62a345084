#include "Metadata.h"

namespace
{
// libsndfile's SF_CUES holds at most this many; more are not read.
constexpr juce::uint32 largestCueCount = 100;
} // namespace

Metadata Metadata::read (SNDFILE* file)
{
    Metadata metadata;

    for (int field = SF_STR_FIRST; field <= SF_STR_LAST; ++field)
        if (const auto* text = sf_get_string (file, field); text != nullptr && *text != 0)
            metadata.texts.push_back ({ field, juce::String::fromUTF8 (text) });

    SF_BROADCAST_INFO broadcast {};

    if (sf_command (file, SFC_GET_BROADCAST_INFO, &broadcast, sizeof (broadcast)) == SF_TRUE)
        metadata.broadcast = broadcast;

    juce::uint32 cueCount = 0;
    auto cues = std::make_unique<SF_CUES>();

    if (sf_command (file, SFC_GET_CUE_COUNT, &cueCount, sizeof (cueCount)) == SF_TRUE && cueCount > 0
        && sf_command (file, SFC_GET_CUE, cues.get(), sizeof (SF_CUES)) == SF_TRUE)
        metadata.cues.assign (cues->cue_points, cues->cue_points + juce::jmin (cues->cue_count, largestCueCount));

    return metadata;
}

void Metadata::write (SNDFILE* file) const
{
    for (const auto& text : texts)
        sf_set_string (file, text.field, text.value.toRawUTF8());

    if (broadcast.has_value())
    {
        auto copy = *broadcast;
        sf_command (file, SFC_SET_BROADCAST_INFO, &copy, sizeof (copy));
    }

    if (! cues.empty())
    {
        auto all = std::make_unique<SF_CUES>();
        all->cue_count = (juce::uint32) cues.size();
        std::copy (cues.begin(), cues.end(), all->cue_points);
        sf_command (file, SFC_SET_CUE, all.get(), sizeof (SF_CUES));
    }
}

bool Metadata::isEmpty() const
{
    return texts.empty() && ! broadcast.has_value() && cues.empty();
}

juce::StringArray Metadata::describeMissing (const Metadata& written) const
{
    juce::StringArray missing;

    for (const auto& text : texts)
    {
        const auto kept = std::any_of (written.texts.begin(), written.texts.end(), [&text] (const Text& other)
                                       { return other.field == text.field; });

        if (! kept)
            missing.add (fieldName (text.field));
    }

    if (broadcast.has_value() && ! written.broadcast.has_value())
        missing.add ("the broadcast extension (bext) with its time reference");

    if (written.cues.size() < cues.size())
        missing.add (juce::String ((int) (cues.size() - written.cues.size())) + " cue point(s)");

    return missing;
}

juce::String Metadata::summary() const
{
    juce::StringArray items;

    for (const auto& text : texts)
        items.add (fieldName (text.field));

    if (broadcast.has_value())
        items.add ("bext");

    if (! cues.empty())
        items.add (juce::String ((int) cues.size()) + " cue point(s)");

    return items.joinIntoString (", ");
}

const char* Metadata::fieldName (int field)
{
    switch (field)
    {
        case SF_STR_TITLE:
            return "title";
        case SF_STR_COPYRIGHT:
            return "copyright";
        case SF_STR_SOFTWARE:
            return "software";
        case SF_STR_ARTIST:
            return "artist";
        case SF_STR_COMMENT:
            return "comment";
        case SF_STR_DATE:
            return "date";
        case SF_STR_ALBUM:
            return "album";
        case SF_STR_LICENSE:
            return "license";
        case SF_STR_TRACKNUMBER:
            return "track number";
        case SF_STR_GENRE:
            return "genre";
        default:
            return "text";
    }
}
