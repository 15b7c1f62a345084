#pragma once

#include <juce_core/juce_core.h>

/** Counts the samples per channel a FLAC file's frames decode to. Its header's count is only a
    claim: a stream cut off early decodes to fewer, and JUCE's reader makes up the rest as silence. */
class FlacSampleCounter final
{
public:
    /** Decodes the whole file; -1 when libFLAC cannot open it. */
    static juce::int64 count (const juce::File& file);
};
