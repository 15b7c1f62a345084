#pragma once

#include "ClapInterface.h"

#include <array>

/** The channel layouts a CLAP host may choose, the same three as the other formats offer, stereo
    first: the layout in force before the host chooses. A layout's id is its place in the list. */
class ClapPortLayouts final
{
public:
    struct Layout
    {
        int inputs;
        int outputs;
        const char* name;
    };

    static constexpr std::array<Layout, 3> layouts { { { 2, 2, "Stereo" }, { 1, 1, "Mono" }, { 1, 2, "Mono in, stereo out" } } };

    /** Fills the host's record of one layout; false for an id no layout has. */
    static bool describeLayout (clap::Id id, clap::AudioPortsConfig& config);

    /** Fills the host's record of the main input or output port with this many channels. */
    static void describePort (bool isInput, int numChannels, clap::AudioPortInfo& info);
};
