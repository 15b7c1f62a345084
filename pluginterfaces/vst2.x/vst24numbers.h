// fst leaves some of the VST 2.4 interface unnamed: opcodes, speaker and arrangement types and
// frame-rate codes get placeholder numbers above 100000, the pin flags 0, and a few structures
// guessed members. JUCE's VST client answers, sends and reads these by name, so the names are moved
// aside while fst is read and then given the numbers and layouts VST 2.4 hosts use.
#pragma once

// While one of these macros is in force, fst's own declaration of the name turns into a
// declaration of the placeholder name, which leaves the real name free for the definition further
// down. A name therefore needs three entries that agree: a #define here, an #undef after the
// include and a definition below. Without the #define the definition would clash with fst's;
// without the #undef it would be renamed to the placeholder as well and clash there.
#define effSetBypass fstPlaceholder_effSetBypass
#define effGetTailSize fstPlaceholder_effGetTailSize
#define effKeysRequired fstPlaceholder_effKeysRequired
#define effGetNumMidiInputChannels fstPlaceholder_effGetNumMidiInputChannels
#define effGetNumMidiOutputChannels fstPlaceholder_effGetNumMidiOutputChannels
#define audioMasterIOChanged fstPlaceholder_audioMasterIOChanged
#define audioMasterVendorSpecific fstPlaceholder_audioMasterVendorSpecific
#define audioMasterUpdateDisplay fstPlaceholder_audioMasterUpdateDisplay

// The speaker arrangements, which describe a whole layout. They are redefined below in fst's
// arrangement type.
#define kSpeakerArrStereoSurround fstPlaceholder_kSpeakerArrStereoSurround
#define kSpeakerArrStereoCenter fstPlaceholder_kSpeakerArrStereoCenter
#define kSpeakerArrStereoSide fstPlaceholder_kSpeakerArrStereoSide
#define kSpeakerArrStereoCLfe fstPlaceholder_kSpeakerArrStereoCLfe
#define kSpeakerArr30Cine fstPlaceholder_kSpeakerArr30Cine
#define kSpeakerArr30Music fstPlaceholder_kSpeakerArr30Music
#define kSpeakerArr31Cine fstPlaceholder_kSpeakerArr31Cine
#define kSpeakerArr31Music fstPlaceholder_kSpeakerArr31Music
#define kSpeakerArr40Cine fstPlaceholder_kSpeakerArr40Cine
#define kSpeakerArr40Music fstPlaceholder_kSpeakerArr40Music
#define kSpeakerArr41Cine fstPlaceholder_kSpeakerArr41Cine
#define kSpeakerArr41Music fstPlaceholder_kSpeakerArr41Music
#define kSpeakerArr50 fstPlaceholder_kSpeakerArr50
#define kSpeakerArr51 fstPlaceholder_kSpeakerArr51
#define kSpeakerArr60Cine fstPlaceholder_kSpeakerArr60Cine
#define kSpeakerArr60Music fstPlaceholder_kSpeakerArr60Music
#define kSpeakerArr61Cine fstPlaceholder_kSpeakerArr61Cine
#define kSpeakerArr61Music fstPlaceholder_kSpeakerArr61Music
#define kSpeakerArr70Cine fstPlaceholder_kSpeakerArr70Cine
#define kSpeakerArr70Music fstPlaceholder_kSpeakerArr70Music
#define kSpeakerArr71Cine fstPlaceholder_kSpeakerArr71Cine
#define kSpeakerArr71Music fstPlaceholder_kSpeakerArr71Music
#define kSpeakerArr80Cine fstPlaceholder_kSpeakerArr80Cine
#define kSpeakerArr80Music fstPlaceholder_kSpeakerArr80Music
#define kSpeakerArr81Cine fstPlaceholder_kSpeakerArr81Cine
#define kSpeakerArr81Music fstPlaceholder_kSpeakerArr81Music

// The single speakers. Unlike the arrangements, they get an enum of their own below instead of
// fst's type.
#define kSpeakerC fstPlaceholder_kSpeakerC
#define kSpeakerLfe fstPlaceholder_kSpeakerLfe
#define kSpeakerLs fstPlaceholder_kSpeakerLs
#define kSpeakerRs fstPlaceholder_kSpeakerRs
#define kSpeakerLc fstPlaceholder_kSpeakerLc
#define kSpeakerRc fstPlaceholder_kSpeakerRc
#define kSpeakerS fstPlaceholder_kSpeakerS
#define kSpeakerSl fstPlaceholder_kSpeakerSl
#define kSpeakerSr fstPlaceholder_kSpeakerSr
#define kSpeakerTm fstPlaceholder_kSpeakerTm
#define kSpeakerTfl fstPlaceholder_kSpeakerTfl
#define kSpeakerTfc fstPlaceholder_kSpeakerTfc
#define kSpeakerTfr fstPlaceholder_kSpeakerTfr
#define kSpeakerTrl fstPlaceholder_kSpeakerTrl
#define kSpeakerTrc fstPlaceholder_kSpeakerTrc
#define kSpeakerTrr fstPlaceholder_kSpeakerTrr
#define kSpeakerLfe2 fstPlaceholder_kSpeakerLfe2

// A flag of value 0 can't be set with | or found with &, so these need real bits.
#define kVstPinIsActive fstPlaceholder_kVstPinIsActive
#define kVstPinIsStereo fstPlaceholder_kVstPinIsStereo
#define kVstPinUseSpeaker fstPlaceholder_kVstPinUseSpeaker

// The frame-rate codes, values for the smpteFrameRate field of VstTimeInfo below.
#define kVstSmpte24fps fstPlaceholder_kVstSmpte24fps
#define kVstSmpte25fps fstPlaceholder_kVstSmpte25fps
#define kVstSmpte2997fps fstPlaceholder_kVstSmpte2997fps
#define kVstSmpte30fps fstPlaceholder_kVstSmpte30fps
#define kVstSmpte2997dfps fstPlaceholder_kVstSmpte2997dfps
#define kVstSmpte30dfps fstPlaceholder_kVstSmpte30dfps
#define kVstSmpteFilm16mm fstPlaceholder_kVstSmpteFilm16mm
#define kVstSmpteFilm35mm fstPlaceholder_kVstSmpteFilm35mm
#define kVstSmpte239fps fstPlaceholder_kVstSmpte239fps
#define kVstSmpte249fps fstPlaceholder_kVstSmpte249fps
#define kVstSmpte599fps fstPlaceholder_kVstSmpte599fps
#define kVstSmpte60fps fstPlaceholder_kVstSmpte60fps

// fst's time info puts the frame rate and offset past the end of the 88 bytes a host hands over,
// and its MIDI event has the note's length and offset as shorts ahead of the bytes.
#define VstTimeInfo fstPlaceholder_VstTimeInfo
// Declarations inside fst.h that mention either structure keep referring to the placeholder type.
// The structures defined below are unrelated types to the compiler, so a pointer to one converts
// to a pointer to the other only with a cast.
#define VstMidiEvent fstPlaceholder_VstMidiEvent

// Has to stand before the include, since fst.h is read with the macros defined at that point.
// VstInt32, which the structures below are built from, comes from that header too.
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

#undef kSpeakerArrStereoSurround
#undef kSpeakerArrStereoCenter
#undef kSpeakerArrStereoSide
#undef kSpeakerArrStereoCLfe
#undef kSpeakerArr30Cine
#undef kSpeakerArr30Music
#undef kSpeakerArr31Cine
#undef kSpeakerArr31Music
#undef kSpeakerArr40Cine
#undef kSpeakerArr40Music
#undef kSpeakerArr41Cine
#undef kSpeakerArr41Music
#undef kSpeakerArr50
#undef kSpeakerArr51
#undef kSpeakerArr60Cine
#undef kSpeakerArr60Music
#undef kSpeakerArr61Cine
#undef kSpeakerArr61Music
#undef kSpeakerArr70Cine
#undef kSpeakerArr70Music
#undef kSpeakerArr71Cine
#undef kSpeakerArr71Music
#undef kSpeakerArr80Cine
#undef kSpeakerArr80Music
#undef kSpeakerArr81Cine
#undef kSpeakerArr81Music

#undef kSpeakerC
#undef kSpeakerLfe
#undef kSpeakerLs
#undef kSpeakerRs
#undef kSpeakerLc
#undef kSpeakerRc
#undef kSpeakerS
#undef kSpeakerSl
#undef kSpeakerSr
#undef kSpeakerTm
#undef kSpeakerTfl
#undef kSpeakerTfc
#undef kSpeakerTfr
#undef kSpeakerTrl
#undef kSpeakerTrc
#undef kSpeakerTrr
#undef kSpeakerLfe2

#undef kVstPinIsActive
#undef kVstPinIsStereo
#undef kVstPinUseSpeaker

#undef kVstSmpte24fps
#undef kVstSmpte25fps
#undef kVstSmpte2997fps
#undef kVstSmpte30fps
#undef kVstSmpte2997dfps
#undef kVstSmpte30dfps
#undef kVstSmpteFilm16mm
#undef kVstSmpteFilm35mm
#undef kVstSmpte239fps
#undef kVstSmpte249fps
#undef kVstSmpte599fps
#undef kVstSmpte60fps

#undef VstTimeInfo
#undef VstMidiEvent

// Opcodes a host sends to a plug-in. The cast gives them fst's enum type, as C++ doesn't convert a
// plain int to an enum by itself, so they can be used wherever fst's own opcodes can.
constexpr auto effSetBypass = (t_fstPluginOpcode) 44;
constexpr auto effGetTailSize = (t_fstPluginOpcode) 52;
constexpr auto effKeysRequired = (t_fstPluginOpcode) 57;
constexpr auto effGetNumMidiInputChannels = (t_fstPluginOpcode) 78;
constexpr auto effGetNumMidiOutputChannels = (t_fstPluginOpcode) 79;

// Opcodes in the other direction, from plug-in to host. They are a separate numbering with a
// separate type, so a number here may also occur among the plug-in opcodes with another meaning.
constexpr auto audioMasterIOChanged = (t_fstHostOpcode) 13;
constexpr auto audioMasterVendorSpecific = (t_fstHostOpcode) 35;
constexpr auto audioMasterUpdateDisplay = (t_fstHostOpcode) 42;

// These run from 2 to 27 without a gap, in the order of the #defines above. The number is what
// passes between host and plug-in, so inserting or reordering entries must not shift the others.
constexpr auto kSpeakerArrStereoSurround = (t_fstSpeakerArrangementType) 2;
constexpr auto kSpeakerArrStereoCenter = (t_fstSpeakerArrangementType) 3;
constexpr auto kSpeakerArrStereoSide = (t_fstSpeakerArrangementType) 4;
constexpr auto kSpeakerArrStereoCLfe = (t_fstSpeakerArrangementType) 5;
constexpr auto kSpeakerArr30Cine = (t_fstSpeakerArrangementType) 6;
constexpr auto kSpeakerArr30Music = (t_fstSpeakerArrangementType) 7;
constexpr auto kSpeakerArr31Cine = (t_fstSpeakerArrangementType) 8;
constexpr auto kSpeakerArr31Music = (t_fstSpeakerArrangementType) 9;
constexpr auto kSpeakerArr40Cine = (t_fstSpeakerArrangementType) 10;
constexpr auto kSpeakerArr40Music = (t_fstSpeakerArrangementType) 11;
constexpr auto kSpeakerArr41Cine = (t_fstSpeakerArrangementType) 12;
constexpr auto kSpeakerArr41Music = (t_fstSpeakerArrangementType) 13;
constexpr auto kSpeakerArr50 = (t_fstSpeakerArrangementType) 14;
constexpr auto kSpeakerArr51 = (t_fstSpeakerArrangementType) 15;
constexpr auto kSpeakerArr60Cine = (t_fstSpeakerArrangementType) 16;
constexpr auto kSpeakerArr60Music = (t_fstSpeakerArrangementType) 17;
constexpr auto kSpeakerArr61Cine = (t_fstSpeakerArrangementType) 18;
constexpr auto kSpeakerArr61Music = (t_fstSpeakerArrangementType) 19;
constexpr auto kSpeakerArr70Cine = (t_fstSpeakerArrangementType) 20;
constexpr auto kSpeakerArr70Music = (t_fstSpeakerArrangementType) 21;
constexpr auto kSpeakerArr71Cine = (t_fstSpeakerArrangementType) 22;
constexpr auto kSpeakerArr71Music = (t_fstSpeakerArrangementType) 23;
constexpr auto kSpeakerArr80Cine = (t_fstSpeakerArrangementType) 24;
constexpr auto kSpeakerArr80Music = (t_fstSpeakerArrangementType) 25;
constexpr auto kSpeakerArr81Cine = (t_fstSpeakerArrangementType) 26;
constexpr auto kSpeakerArr81Music = (t_fstSpeakerArrangementType) 27;

// Speaker types are a numbering of their own, apart from the arrangements fst files them with.
enum VstSpeakerType : int
{
    // Starts at 3 because just the names moved aside above are defined here. The numbers overlap
    // with the arrangements: 3 is kSpeakerC here but kSpeakerArrStereoCenter there, and 14 is
    // kSpeakerTfc here but kSpeakerArr50 there. The enum is unscoped, so the names can be used
    // without a prefix and convert to int.
    kSpeakerC = 3,
    kSpeakerLfe = 4,
    kSpeakerLs = 5,
    kSpeakerRs = 6,
    kSpeakerLc = 7,
    kSpeakerRc = 8,
    kSpeakerS = 9,
    kSpeakerSl = 10,
    kSpeakerSr = 11,
    kSpeakerTm = 12,
    kSpeakerTfl = 13,
    kSpeakerTfc = 14,
    kSpeakerTfr = 15,
    kSpeakerTrl = 16,
    kSpeakerTrc = 17,
    kSpeakerTrr = 18,
    kSpeakerLfe2 = 19,
};

// Separate bits that can be combined: an active pin of a stereo pair has 1 | 2 = 3, and testing
// that with & kVstPinUseSpeaker gives 0.
constexpr int kVstPinIsActive = 1 << 0;
constexpr int kVstPinIsStereo = 1 << 1;
constexpr int kVstPinUseSpeaker = 1 << 2;

// Code 0 is a valid rate, so a zero in smpteFrameRate can't be told from "no rate given" by its
// value alone.
constexpr auto kVstSmpte24fps = (t_fstSmpteFrameRates) 0;
constexpr auto kVstSmpte25fps = (t_fstSmpteFrameRates) 1;
constexpr auto kVstSmpte2997fps = (t_fstSmpteFrameRates) 2;
constexpr auto kVstSmpte30fps = (t_fstSmpteFrameRates) 3;
constexpr auto kVstSmpte2997dfps = (t_fstSmpteFrameRates) 4;
constexpr auto kVstSmpte30dfps = (t_fstSmpteFrameRates) 5;
constexpr auto kVstSmpteFilm16mm = (t_fstSmpteFrameRates) 6;
constexpr auto kVstSmpteFilm35mm = (t_fstSmpteFrameRates) 7;
// The codes jump from 7 to 10 here, so the list can't be turned into an enum that just counts up.
constexpr auto kVstSmpte239fps = (t_fstSmpteFrameRates) 10;
constexpr auto kVstSmpte249fps = (t_fstSmpteFrameRates) 11;
constexpr auto kVstSmpte599fps = (t_fstSmpteFrameRates) 12;
constexpr auto kVstSmpte60fps = (t_fstSmpteFrameRates) 13;

// Shared with hosts as raw memory, so order and width of the members are fixed: eight doubles fill
// bytes 0 to 63, six 32-bit integers bytes 64 to 87. No padding is needed, as the doubles come
// first and 88 is a multiple of 8.
struct VstTimeInfo
{
    double samplePos;
    double sampleRate;
    double nanoSeconds;
    // Musical positions, here and in the bar and cycle members, count in quarter notes, not in
    // samples.
    double ppqPos;
    double tempo;
    double barStartPos;
    double cycleStartPos;
    double cycleEndPos;
    VstInt32 timeSigNumerator;
    VstInt32 timeSigDenominator;
    // At byte 72, with the frame rate right behind it at 76; both lie within the 88 bytes.
    VstInt32 smpteOffset;
    VstInt32 smpteFrameRate;
    VstInt32 samplesToNextClock;
    // Tells which of the optional members the host has filled in, so it is to be checked before
    // they are read.
    VstInt32 flags;
};

// Also a fixed binary layout: six 32-bit integers in bytes 0 to 23, then eight single bytes up to
// 32.
struct VstMidiEvent
{
    VstInt32 type;
    VstInt32 byteSize;
    // The event's position in samples from the start of the current block.
    VstInt32 deltaFrames;
    VstInt32 flags;
    // Full 32-bit integers at bytes 16 and 20. As shorts they would take up four bytes instead of
    // eight, and midiData would no longer start at 24.
    VstInt32 noteLength;
    VstInt32 noteOffset;
    // The raw MIDI message, status byte first; a short message uses at most three of the four
    // bytes.
    char midiData[4];
    char detune;
    char noteOffVelocity;
    char reserved1;
    char reserved2;
};

// Stops the build if a layout drifts. The size alone wouldn't do: swapping two of the integers
// keeps 88 bytes but moves a member, so the frame rate and the last member are pinned as well, at
// 64 + 3 * 4 = 76 and 64 + 5 * 4 = 84.
static_assert (sizeof (VstTimeInfo) == 88 && offsetof (VstTimeInfo, smpteFrameRate) == 76 && offsetof (VstTimeInfo, flags) == 84);
// The offset 24 = 6 * 4 proves that six full integers precede the MIDI bytes.
static_assert (sizeof (VstMidiEvent) == 32 && offsetof (VstMidiEvent, midiData) == 24);
