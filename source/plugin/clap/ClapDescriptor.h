#pragma once

#include "ClapInterface.h"

/** The CLAP build's one plug-in as hosts list it: fixed text only, so a host's scan does no JUCE
    work. Its id is the AAX identifier, under which hosts save projects. */
const clap::PluginDescriptor& getClapDescriptor();
