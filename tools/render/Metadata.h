#pragma once

#include <juce_core/juce_core.h>

#include <sndfile.h>

#include <optional>
#include <vector>

/** What a file says about its audio besides the samples, as libsndfile reads and writes it: the
    text fields (WAV LIST/INFO, AIFF names and comments, FLAC tags), a WAV's broadcast extension
    (bext, with the time reference that places it on a timeline) and cue points. */
class Metadata final
{
public:
    /** Everything file holds; empty when it holds none. */
    static Metadata read (SNDFILE* file);

    /** Hands everything to file, which must be open for writing with no audio written yet;
        what its format cannot hold it leaves out (see describeMissing). */
    void write (SNDFILE* file) const;

    bool isEmpty() const;

    /** What of this written lacks, one item each, for the warning of what was dropped: a text
        field's name ("comment"), the broadcast extension, the number of cue points. */
    juce::StringArray describeMissing (const Metadata& written) const;

    /** For messages: the names of the items held, "title, artist, bext, 3 cue points". */
    juce::String summary() const;

private:
    struct Text
    {
        int field;
        juce::String value;
    };

    std::vector<Text> texts;
    std::optional<SF_BROADCAST_INFO> broadcast;
    std::vector<SF_CUE_POINT> cues;

    static const char* fieldName (int field);
};
