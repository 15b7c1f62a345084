// fst leaves some VST 2.4 opcodes unnamed: it gives them placeholder numbers above 100000, which no
// host sends or understands. JUCE's VST client answers and sends these by name, so the names are moved
// aside while fst is read and then given the numbers that VST 2.4 hosts use.
#pragma once

#define effSetBypass fstPlaceholder_effSetBypass
#define effGetTailSize fstPlaceholder_effGetTailSize
#define effKeysRequired fstPlaceholder_effKeysRequired
#define effGetNumMidiInputChannels fstPlaceholder_effGetNumMidiInputChannels
#define effGetNumMidiOutputChannels fstPlaceholder_effGetNumMidiOutputChannels
#define audioMasterIOChanged fstPlaceholder_audioMasterIOChanged
#define audioMasterVendorSpecific fstPlaceholder_audioMasterVendorSpecific
#define audioMasterUpdateDisplay fstPlaceholder_audioMasterUpdateDisplay

#define FST2VST 1
#include <pluginterfaces/fst/fst.h>

#undef effSetBypass
#undef effGetTailSize
#undef effKeysRequired
#undef effGetNumMidiInputChannels
#undef effGetNumMidiOutputChannels
#undef audioMasterIOChanged
#undef audioMasterVendorSpecific
#undef audioMasterUpdateDisplay

constexpr auto effSetBypass = (t_fstPluginOpcode) 44;
constexpr auto effGetTailSize = (t_fstPluginOpcode) 52;
constexpr auto effKeysRequired = (t_fstPluginOpcode) 57;
constexpr auto effGetNumMidiInputChannels = (t_fstPluginOpcode) 78;
constexpr auto effGetNumMidiOutputChannels = (t_fstPluginOpcode) 79;

constexpr auto audioMasterIOChanged = (t_fstHostOpcode) 13;
constexpr auto audioMasterVendorSpecific = (t_fstHostOpcode) 35;
constexpr auto audioMasterUpdateDisplay = (t_fstHostOpcode) 42;
