#pragma once

#include <cstddef>
#include <cstdint>

/** The part of the CLAP 1.2 plug-in interface the CLAP build speaks, declared here because no
    system package carries it. Every structure is a plain C layout that hosts allocate or read
    directly; the static_asserts after each one pin its size and field offsets on 64-bit targets to
    the published layout, so a wrong field fails the build instead of a host. Text sizes, ids and
    flag values are the published numbers. The published functions are __cdecl on Windows: the one
    convention 64-bit Windows has, and every compiler's default for plain functions, so the
    pointers below need no attribute. The 64-bit layout is the same on Windows as on Linux. */
namespace clap
{
using Id = std::uint32_t;
constexpr Id invalidId = 0xffffffffu;

constexpr std::uint32_t nameSize = 256;
constexpr std::uint32_t pathSize = 1024;

struct Version
{
    std::uint32_t major;
    std::uint32_t minor;
    std::uint32_t revision;
};

/** The interface version this build implements. */
constexpr Version implementedVersion { 1, 2, 0 };

struct Host;
struct Plugin;

// The module's one exported symbol, clap_entry, has this type.
struct PluginEntry
{
    Version version;
    bool (*init) (const char* pluginPath);
    void (*deinit)();
    const void* (*getFactory) (const char* factoryId);
};

constexpr const char* pluginFactoryId = "clap.plugin-factory";

struct PluginDescriptor
{
    Version version;
    const char* id;
    const char* name;
    const char* vendor;
    const char* url;
    const char* manualUrl;
    const char* supportUrl;
    const char* versionText;
    const char* description;
    const char* const* features; // null-terminated
};

struct PluginFactory
{
    std::uint32_t (*getPluginCount) (const PluginFactory* factory);
    const PluginDescriptor* (*getPluginDescriptor) (const PluginFactory* factory, std::uint32_t index);
    const Plugin* (*createPlugin) (const PluginFactory* factory, const Host* host, const char* pluginId);
};

struct Host
{
    Version version;
    void* hostData;
    const char* name;
    const char* vendor;
    const char* url;
    const char* versionText;
    const void* (*getExtension) (const Host* host, const char* extensionId);
    void (*requestRestart) (const Host* host);
    void (*requestProcess) (const Host* host);
    void (*requestCallback) (const Host* host);
};

// Events. Every event starts with this header; its size counts the whole event.
struct EventHeader
{
    std::uint32_t size;
    std::uint32_t time; // frame within the block
    std::uint16_t spaceId;
    std::uint16_t type;
    std::uint32_t flags;
};

constexpr std::uint16_t coreEventSpace = 0;

namespace eventType
{
    constexpr std::uint16_t paramValue = 5;
    constexpr std::uint16_t paramGestureBegin = 7;
    constexpr std::uint16_t paramGestureEnd = 8;
} // namespace eventType

struct ParamValueEvent
{
    EventHeader header;
    Id paramId;
    void* cookie;
    std::int32_t noteId; // -1: any
    std::int16_t portIndex;
    std::int16_t channel;
    std::int16_t key;
    double value;
};

struct ParamGestureEvent
{
    EventHeader header;
    Id paramId;
};

struct InputEvents
{
    void* context;
    std::uint32_t (*size) (const InputEvents* list);
    const EventHeader* (*get) (const InputEvents* list, std::uint32_t index);
};

struct OutputEvents
{
    void* context;
    bool (*tryPush) (const OutputEvents* list, const EventHeader* event);
};

// Audio.
struct AudioBuffer
{
    float** data32;
    double** data64;
    std::uint32_t channelCount;
    std::uint32_t latency;
    std::uint64_t constantMask;
};

struct EventTransport; // never read: the plug-in does not follow the transport

struct Process
{
    std::int64_t steadyTime;
    std::uint32_t framesCount;
    const EventTransport* transport;
    const AudioBuffer* audioInputs;
    AudioBuffer* audioOutputs;
    std::uint32_t audioInputsCount;
    std::uint32_t audioOutputsCount;
    const InputEvents* inEvents;
    const OutputEvents* outEvents;
};

using ProcessStatus = std::int32_t;

namespace processStatus
{
    constexpr ProcessStatus error = 0;
    constexpr ProcessStatus continueProcessing = 1;
} // namespace processStatus

struct Plugin
{
    const PluginDescriptor* descriptor;
    void* pluginData;
    bool (*init) (const Plugin* plugin);
    void (*destroy) (const Plugin* plugin);
    bool (*activate) (const Plugin* plugin, double sampleRate, std::uint32_t minFrames, std::uint32_t maxFrames);
    void (*deactivate) (const Plugin* plugin);
    bool (*startProcessing) (const Plugin* plugin);
    void (*stopProcessing) (const Plugin* plugin);
    void (*reset) (const Plugin* plugin);
    ProcessStatus (*process) (const Plugin* plugin, const Process* process);
    const void* (*getExtension) (const Plugin* plugin, const char* extensionId);
    void (*onMainThread) (const Plugin* plugin);
};

// Byte streams for the state.
struct InputStream
{
    void* context;
    std::int64_t (*read) (const InputStream* stream, void* buffer, std::uint64_t size);
};

struct OutputStream
{
    void* context;
    std::int64_t (*write) (const OutputStream* stream, const void* buffer, std::uint64_t size);
};

// Extensions, each under its published id.
constexpr const char* audioPortsExtension = "clap.audio-ports";
constexpr const char* audioPortsConfigExtension = "clap.audio-ports-config";
constexpr const char* paramsExtension = "clap.params";
constexpr const char* stateExtension = "clap.state";
constexpr const char* latencyExtension = "clap.latency";
constexpr const char* tailExtension = "clap.tail";
constexpr const char* guiExtension = "clap.gui";
constexpr const char* timerSupportExtension = "clap.timer-support";
constexpr const char* posixFdSupportExtension = "clap.posix-fd-support";
constexpr const char* threadCheckExtension = "clap.thread-check";

constexpr const char* monoPortType = "mono";
constexpr const char* stereoPortType = "stereo";

namespace audioPortFlag
{
    constexpr std::uint32_t isMain = 1u << 0;
} // namespace audioPortFlag

struct AudioPortInfo
{
    Id id;
    char name[nameSize];
    std::uint32_t flags;
    std::uint32_t channelCount;
    const char* portType;
    Id inPlacePair;
};

struct PluginAudioPorts
{
    std::uint32_t (*count) (const Plugin* plugin, bool isInput);
    bool (*get) (const Plugin* plugin, std::uint32_t index, bool isInput, AudioPortInfo* info);
};

struct AudioPortsConfig
{
    Id id;
    char name[nameSize];
    std::uint32_t inputPortCount;
    std::uint32_t outputPortCount;
    bool hasMainInput;
    std::uint32_t mainInputChannelCount;
    const char* mainInputPortType;
    bool hasMainOutput;
    std::uint32_t mainOutputChannelCount;
    const char* mainOutputPortType;
};

struct PluginAudioPortsConfig
{
    std::uint32_t (*count) (const Plugin* plugin);
    bool (*get) (const Plugin* plugin, std::uint32_t index, AudioPortsConfig* config);
    bool (*select) (const Plugin* plugin, Id configId);
};

namespace paramFlag
{
    constexpr std::uint32_t isStepped = 1u << 0;
    constexpr std::uint32_t isBypass = 1u << 4;
    constexpr std::uint32_t isAutomatable = 1u << 5;
} // namespace paramFlag

struct ParamInfo
{
    Id id;
    std::uint32_t flags;
    void* cookie;
    char name[nameSize];
    char module[pathSize];
    double minValue;
    double maxValue;
    double defaultValue;
};

struct PluginParams
{
    std::uint32_t (*count) (const Plugin* plugin);
    bool (*getInfo) (const Plugin* plugin, std::uint32_t index, ParamInfo* info);
    bool (*getValue) (const Plugin* plugin, Id paramId, double* value);
    bool (*valueToText) (const Plugin* plugin, Id paramId, double value, char* text, std::uint32_t capacity);
    bool (*textToValue) (const Plugin* plugin, Id paramId, const char* text, double* value);
    void (*flush) (const Plugin* plugin, const InputEvents* in, const OutputEvents* out);
};

namespace paramRescan
{
    constexpr std::uint32_t values = 1u << 0;
} // namespace paramRescan

struct HostParams
{
    void (*rescan) (const Host* host, std::uint32_t flags);
    void (*clear) (const Host* host, Id paramId, std::uint32_t flags);
    void (*requestFlush) (const Host* host);
};

struct PluginState
{
    bool (*save) (const Plugin* plugin, const OutputStream* stream);
    bool (*load) (const Plugin* plugin, const InputStream* stream);
};

struct PluginLatency
{
    std::uint32_t (*get) (const Plugin* plugin);
};

struct PluginTail
{
    std::uint32_t (*get) (const Plugin* plugin);
};

// The window.
constexpr const char* x11WindowApi = "x11";
constexpr const char* win32WindowApi = "win32";

struct Window
{
    const char* api;
    union
    {
        unsigned long x11;
        void* win32;
        void* pointer;
    };
};

struct GuiResizeHints
{
    bool canResizeHorizontally;
    bool canResizeVertically;
    bool preserveAspectRatio;
    std::uint32_t aspectRatioWidth;
    std::uint32_t aspectRatioHeight;
};

struct PluginGui
{
    bool (*isApiSupported) (const Plugin* plugin, const char* api, bool isFloating);
    bool (*getPreferredApi) (const Plugin* plugin, const char** api, bool* isFloating);
    bool (*create) (const Plugin* plugin, const char* api, bool isFloating);
    void (*destroy) (const Plugin* plugin);
    bool (*setScale) (const Plugin* plugin, double scale);
    bool (*getSize) (const Plugin* plugin, std::uint32_t* width, std::uint32_t* height);
    bool (*canResize) (const Plugin* plugin);
    bool (*getResizeHints) (const Plugin* plugin, GuiResizeHints* hints);
    bool (*adjustSize) (const Plugin* plugin, std::uint32_t* width, std::uint32_t* height);
    bool (*setSize) (const Plugin* plugin, std::uint32_t width, std::uint32_t height);
    bool (*setParent) (const Plugin* plugin, const Window* window);
    bool (*setTransient) (const Plugin* plugin, const Window* window);
    void (*suggestTitle) (const Plugin* plugin, const char* title);
    bool (*show) (const Plugin* plugin);
    bool (*hide) (const Plugin* plugin);
};

struct HostGui
{
    void (*resizeHintsChanged) (const Host* host);
    bool (*requestResize) (const Host* host, std::uint32_t width, std::uint32_t height);
    bool (*requestShow) (const Host* host);
    bool (*requestHide) (const Host* host);
    void (*closed) (const Host* host, bool wasDestroyed);
};

struct PluginTimerSupport
{
    void (*onTimer) (const Plugin* plugin, Id timerId);
};

struct HostTimerSupport
{
    bool (*registerTimer) (const Host* host, std::uint32_t periodMs, Id* timerId);
    bool (*unregisterTimer) (const Host* host, Id timerId);
};

namespace fdFlag
{
    constexpr std::uint32_t read = 1u << 0;
    constexpr std::uint32_t write = 1u << 1;
    constexpr std::uint32_t error = 1u << 2;
} // namespace fdFlag

struct PluginPosixFdSupport
{
    void (*onFd) (const Plugin* plugin, int fd, std::uint32_t flags);
};

struct HostPosixFdSupport
{
    bool (*registerFd) (const Host* host, int fd, std::uint32_t flags);
    bool (*modifyFd) (const Host* host, int fd, std::uint32_t flags);
    bool (*unregisterFd) (const Host* host, int fd);
};

struct HostThreadCheck
{
    bool (*isMainThread) (const Host* host);
    bool (*isAudioThread) (const Host* host);
};

// The published 64-bit layout. Function tables are arrays of 8-byte pointers.
#if UINTPTR_MAX == 0xffffffffffffffffu
static_assert (sizeof (Version) == 12 && offsetof (Version, minor) == 4 && offsetof (Version, revision) == 8);
static_assert (sizeof (PluginEntry) == 40 && offsetof (PluginEntry, init) == 16 && offsetof (PluginEntry, deinit) == 24 && offsetof (PluginEntry, getFactory) == 32);
static_assert (sizeof (PluginDescriptor) == 88 && offsetof (PluginDescriptor, id) == 16 && offsetof (PluginDescriptor, name) == 24
               && offsetof (PluginDescriptor, vendor) == 32 && offsetof (PluginDescriptor, url) == 40 && offsetof (PluginDescriptor, manualUrl) == 48
               && offsetof (PluginDescriptor, supportUrl) == 56 && offsetof (PluginDescriptor, versionText) == 64
               && offsetof (PluginDescriptor, description) == 72 && offsetof (PluginDescriptor, features) == 80);
static_assert (sizeof (PluginFactory) == 24 && offsetof (PluginFactory, getPluginDescriptor) == 8 && offsetof (PluginFactory, createPlugin) == 16);
static_assert (sizeof (Host) == 88 && offsetof (Host, hostData) == 16 && offsetof (Host, name) == 24 && offsetof (Host, vendor) == 32
               && offsetof (Host, url) == 40 && offsetof (Host, versionText) == 48 && offsetof (Host, getExtension) == 56
               && offsetof (Host, requestRestart) == 64 && offsetof (Host, requestProcess) == 72 && offsetof (Host, requestCallback) == 80);
static_assert (sizeof (EventHeader) == 16 && offsetof (EventHeader, time) == 4 && offsetof (EventHeader, spaceId) == 8
               && offsetof (EventHeader, type) == 10 && offsetof (EventHeader, flags) == 12);
static_assert (sizeof (ParamValueEvent) == 56 && offsetof (ParamValueEvent, paramId) == 16 && offsetof (ParamValueEvent, cookie) == 24
               && offsetof (ParamValueEvent, noteId) == 32 && offsetof (ParamValueEvent, portIndex) == 36 && offsetof (ParamValueEvent, channel) == 38
               && offsetof (ParamValueEvent, key) == 40 && offsetof (ParamValueEvent, value) == 48);
static_assert (sizeof (ParamGestureEvent) == 20 && offsetof (ParamGestureEvent, paramId) == 16);
static_assert (sizeof (InputEvents) == 24 && offsetof (InputEvents, size) == 8 && offsetof (InputEvents, get) == 16);
static_assert (sizeof (OutputEvents) == 16 && offsetof (OutputEvents, tryPush) == 8);
static_assert (sizeof (AudioBuffer) == 32 && offsetof (AudioBuffer, data64) == 8 && offsetof (AudioBuffer, channelCount) == 16
               && offsetof (AudioBuffer, latency) == 20 && offsetof (AudioBuffer, constantMask) == 24);
static_assert (sizeof (Process) == 64 && offsetof (Process, framesCount) == 8 && offsetof (Process, transport) == 16
               && offsetof (Process, audioInputs) == 24 && offsetof (Process, audioOutputs) == 32 && offsetof (Process, audioInputsCount) == 40
               && offsetof (Process, audioOutputsCount) == 44 && offsetof (Process, inEvents) == 48 && offsetof (Process, outEvents) == 56);
static_assert (sizeof (Plugin) == 96 && offsetof (Plugin, pluginData) == 8 && offsetof (Plugin, init) == 16 && offsetof (Plugin, destroy) == 24
               && offsetof (Plugin, activate) == 32 && offsetof (Plugin, deactivate) == 40 && offsetof (Plugin, startProcessing) == 48
               && offsetof (Plugin, stopProcessing) == 56 && offsetof (Plugin, reset) == 64 && offsetof (Plugin, process) == 72
               && offsetof (Plugin, getExtension) == 80 && offsetof (Plugin, onMainThread) == 88);
static_assert (sizeof (InputStream) == 16 && offsetof (InputStream, read) == 8);
static_assert (sizeof (OutputStream) == 16 && offsetof (OutputStream, write) == 8);
static_assert (sizeof (AudioPortInfo) == 288 && offsetof (AudioPortInfo, name) == 4 && offsetof (AudioPortInfo, flags) == 260
               && offsetof (AudioPortInfo, channelCount) == 264 && offsetof (AudioPortInfo, portType) == 272 && offsetof (AudioPortInfo, inPlacePair) == 280);
static_assert (sizeof (PluginAudioPorts) == 16 && offsetof (PluginAudioPorts, get) == 8);
static_assert (sizeof (AudioPortsConfig) == 304 && offsetof (AudioPortsConfig, name) == 4 && offsetof (AudioPortsConfig, inputPortCount) == 260
               && offsetof (AudioPortsConfig, outputPortCount) == 264 && offsetof (AudioPortsConfig, hasMainInput) == 268
               && offsetof (AudioPortsConfig, mainInputChannelCount) == 272 && offsetof (AudioPortsConfig, mainInputPortType) == 280
               && offsetof (AudioPortsConfig, hasMainOutput) == 288 && offsetof (AudioPortsConfig, mainOutputChannelCount) == 292
               && offsetof (AudioPortsConfig, mainOutputPortType) == 296);
static_assert (sizeof (PluginAudioPortsConfig) == 24 && offsetof (PluginAudioPortsConfig, get) == 8 && offsetof (PluginAudioPortsConfig, select) == 16);
static_assert (sizeof (ParamInfo) == 1320 && offsetof (ParamInfo, flags) == 4 && offsetof (ParamInfo, cookie) == 8 && offsetof (ParamInfo, name) == 16
               && offsetof (ParamInfo, module) == 272 && offsetof (ParamInfo, minValue) == 1296 && offsetof (ParamInfo, maxValue) == 1304
               && offsetof (ParamInfo, defaultValue) == 1312);
static_assert (sizeof (PluginParams) == 48 && offsetof (PluginParams, getInfo) == 8 && offsetof (PluginParams, getValue) == 16
               && offsetof (PluginParams, valueToText) == 24 && offsetof (PluginParams, textToValue) == 32 && offsetof (PluginParams, flush) == 40);
static_assert (sizeof (HostParams) == 24 && offsetof (HostParams, clear) == 8 && offsetof (HostParams, requestFlush) == 16);
static_assert (sizeof (PluginState) == 16 && offsetof (PluginState, load) == 8);
static_assert (sizeof (PluginLatency) == 8 && sizeof (PluginTail) == 8);
static_assert (sizeof (Window) == 16 && offsetof (Window, x11) == 8);
static_assert (sizeof (GuiResizeHints) == 12 && offsetof (GuiResizeHints, canResizeVertically) == 1 && offsetof (GuiResizeHints, preserveAspectRatio) == 2
               && offsetof (GuiResizeHints, aspectRatioWidth) == 4 && offsetof (GuiResizeHints, aspectRatioHeight) == 8);
static_assert (sizeof (PluginGui) == 120 && offsetof (PluginGui, create) == 16 && offsetof (PluginGui, setScale) == 32 && offsetof (PluginGui, getSize) == 40
               && offsetof (PluginGui, setSize) == 72 && offsetof (PluginGui, setParent) == 80 && offsetof (PluginGui, show) == 104 && offsetof (PluginGui, hide) == 112);
static_assert (sizeof (HostGui) == 40 && offsetof (HostGui, requestResize) == 8 && offsetof (HostGui, closed) == 32);
static_assert (sizeof (PluginTimerSupport) == 8 && sizeof (HostTimerSupport) == 16 && offsetof (HostTimerSupport, unregisterTimer) == 8);
static_assert (sizeof (PluginPosixFdSupport) == 8 && sizeof (HostPosixFdSupport) == 24 && offsetof (HostPosixFdSupport, modifyFd) == 8
               && offsetof (HostPosixFdSupport, unregisterFd) == 16);
static_assert (sizeof (HostThreadCheck) == 16 && offsetof (HostThreadCheck, isAudioThread) == 8);
#endif
} // namespace clap
