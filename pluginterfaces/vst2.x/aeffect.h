// The VST 2.4 interface under the names JUCE's VST client expects, supplied by Debian's fst-dev.
#pragma once
#include "vst24numbers.h"
