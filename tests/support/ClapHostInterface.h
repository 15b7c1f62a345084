#pragma once

#include <cstddef>
#include <cstdint>

/** The CLAP structures the test host allocates and reads, declared by the host itself as a real
    host declares them: written from the published interface, not taken from the plug-in's
    sources, so a mistake in the plug-in's declarations cannot hide here. The sizes are checked
    against the published 64-bit numbers below. */
namespace claphost
{
struct version_t
{
    uint32_t major, minor, revision;
};

struct host_t;
struct plugin_t;

struct descriptor_t
{
    version_t clap_version;
    const char *id, *name, *vendor, *url, *manual_url, *support_url, *version, *description;
    const char* const* features;
};

struct factory_t
{
    uint32_t (*get_plugin_count) (const factory_t*);
    const descriptor_t* (*get_plugin_descriptor) (const factory_t*, uint32_t);
    const plugin_t* (*create_plugin) (const factory_t*, const host_t*, const char*);
};

struct entry_t
{
    version_t clap_version;
    bool (*init) (const char*);
    void (*deinit)();
    const void* (*get_factory) (const char*);
};

struct host_t
{
    version_t clap_version;
    void* host_data;
    const char *name, *vendor, *url, *version;
    const void* (*get_extension) (const host_t*, const char*);
    void (*request_restart) (const host_t*);
    void (*request_process) (const host_t*);
    void (*request_callback) (const host_t*);
};

struct event_header_t
{
    uint32_t size, time;
    uint16_t space_id, type;
    uint32_t flags;
};

enum : uint16_t
{
    event_param_value = 5,
    event_param_gesture_begin = 7,
    event_param_gesture_end = 8
};

struct event_param_value_t
{
    event_header_t header;
    uint32_t param_id;
    void* cookie;
    int32_t note_id;
    int16_t port_index, channel, key;
    double value;
};

struct event_param_gesture_t
{
    event_header_t header;
    uint32_t param_id;
};

struct input_events_t
{
    void* ctx;
    uint32_t (*size) (const input_events_t*);
    const event_header_t* (*get) (const input_events_t*, uint32_t);
};

struct output_events_t
{
    void* ctx;
    bool (*try_push) (const output_events_t*, const event_header_t*);
};

struct audio_buffer_t
{
    float** data32;
    double** data64;
    uint32_t channel_count, latency;
    uint64_t constant_mask;
};

struct process_t
{
    int64_t steady_time;
    uint32_t frames_count;
    const void* transport;
    const audio_buffer_t* audio_inputs;
    audio_buffer_t* audio_outputs;
    uint32_t audio_inputs_count, audio_outputs_count;
    const input_events_t* in_events;
    const output_events_t* out_events;
};

enum : int32_t
{
    process_error = 0,
    process_continue = 1
};

struct plugin_t
{
    const descriptor_t* desc;
    void* plugin_data;
    bool (*init) (const plugin_t*);
    void (*destroy) (const plugin_t*);
    bool (*activate) (const plugin_t*, double, uint32_t, uint32_t);
    void (*deactivate) (const plugin_t*);
    bool (*start_processing) (const plugin_t*);
    void (*stop_processing) (const plugin_t*);
    void (*reset) (const plugin_t*);
    int32_t (*process) (const plugin_t*, const process_t*);
    const void* (*get_extension) (const plugin_t*, const char*);
    void (*on_main_thread) (const plugin_t*);
};

struct istream_t
{
    void* ctx;
    int64_t (*read) (const istream_t*, void*, uint64_t);
};

struct ostream_t
{
    void* ctx;
    int64_t (*write) (const ostream_t*, const void*, uint64_t);
};

struct audio_port_info_t
{
    uint32_t id;
    char name[256];
    uint32_t flags, channel_count;
    const char* port_type;
    uint32_t in_place_pair;
};

struct plugin_audio_ports_t
{
    uint32_t (*count) (const plugin_t*, bool);
    bool (*get) (const plugin_t*, uint32_t, bool, audio_port_info_t*);
};

struct audio_ports_config_t
{
    uint32_t id;
    char name[256];
    uint32_t input_port_count, output_port_count;
    bool has_main_input;
    uint32_t main_input_channel_count;
    const char* main_input_port_type;
    bool has_main_output;
    uint32_t main_output_channel_count;
    const char* main_output_port_type;
};

struct plugin_audio_ports_config_t
{
    uint32_t (*count) (const plugin_t*);
    bool (*get) (const plugin_t*, uint32_t, audio_ports_config_t*);
    bool (*select) (const plugin_t*, uint32_t);
};

enum : uint32_t
{
    param_is_stepped = 1u << 0,
    param_is_bypass = 1u << 4,
    param_is_automatable = 1u << 5
};

struct param_info_t
{
    uint32_t id, flags;
    void* cookie;
    char name[256];
    char module[1024];
    double min_value, max_value, default_value;
};

struct plugin_params_t
{
    uint32_t (*count) (const plugin_t*);
    bool (*get_info) (const plugin_t*, uint32_t, param_info_t*);
    bool (*get_value) (const plugin_t*, uint32_t, double*);
    bool (*value_to_text) (const plugin_t*, uint32_t, double, char*, uint32_t);
    bool (*text_to_value) (const plugin_t*, uint32_t, const char*, double*);
    void (*flush) (const plugin_t*, const input_events_t*, const output_events_t*);
};

struct host_params_t
{
    void (*rescan) (const host_t*, uint32_t);
    void (*clear) (const host_t*, uint32_t, uint32_t);
    void (*request_flush) (const host_t*);
};

struct plugin_state_t
{
    bool (*save) (const plugin_t*, const ostream_t*);
    bool (*load) (const plugin_t*, const istream_t*);
};

struct plugin_frames_query_t // the latency and the tail extensions share this shape
{
    uint32_t (*get) (const plugin_t*);
};

struct window_t
{
    const char* api;
    union
    {
        unsigned long x11; // 32 bits on Windows, so the handle has a member of its own
        void* win32;
    };
};

struct plugin_gui_t
{
    bool (*is_api_supported) (const plugin_t*, const char*, bool);
    bool (*get_preferred_api) (const plugin_t*, const char**, bool*);
    bool (*create) (const plugin_t*, const char*, bool);
    void (*destroy) (const plugin_t*);
    bool (*set_scale) (const plugin_t*, double);
    bool (*get_size) (const plugin_t*, uint32_t*, uint32_t*);
    bool (*can_resize) (const plugin_t*);
    bool (*get_resize_hints) (const plugin_t*, void*);
    bool (*adjust_size) (const plugin_t*, uint32_t*, uint32_t*);
    bool (*set_size) (const plugin_t*, uint32_t, uint32_t);
    bool (*set_parent) (const plugin_t*, const window_t*);
    bool (*set_transient) (const plugin_t*, const window_t*);
    void (*suggest_title) (const plugin_t*, const char*);
    bool (*show) (const plugin_t*);
    bool (*hide) (const plugin_t*);
};

struct host_gui_t
{
    void (*resize_hints_changed) (const host_t*);
    bool (*request_resize) (const host_t*, uint32_t, uint32_t);
    bool (*request_show) (const host_t*);
    bool (*request_hide) (const host_t*);
    void (*closed) (const host_t*, bool);
};

struct host_timer_support_t
{
    bool (*register_timer) (const host_t*, uint32_t, uint32_t*);
    bool (*unregister_timer) (const host_t*, uint32_t);
};

struct plugin_timer_support_t
{
    void (*on_timer) (const plugin_t*, uint32_t);
};

struct host_posix_fd_support_t
{
    bool (*register_fd) (const host_t*, int, uint32_t);
    bool (*modify_fd) (const host_t*, int, uint32_t);
    bool (*unregister_fd) (const host_t*, int);
};

struct plugin_posix_fd_support_t
{
    void (*on_fd) (const plugin_t*, int, uint32_t);
};

struct host_thread_check_t
{
    bool (*is_main_thread) (const host_t*);
    bool (*is_audio_thread) (const host_t*);
};

// The published sizes on 64-bit targets.
static_assert (sizeof (entry_t) == 40 && sizeof (factory_t) == 24 && sizeof (descriptor_t) == 88);
static_assert (sizeof (host_t) == 88 && sizeof (plugin_t) == 96 && sizeof (process_t) == 64 && sizeof (audio_buffer_t) == 32);
static_assert (sizeof (event_header_t) == 16 && sizeof (event_param_value_t) == 56 && sizeof (event_param_gesture_t) == 20);
static_assert (offsetof (event_param_value_t, value) == 48 && offsetof (process_t, in_events) == 48);
static_assert (sizeof (audio_port_info_t) == 288 && sizeof (audio_ports_config_t) == 304 && sizeof (param_info_t) == 1320);
static_assert (sizeof (plugin_params_t) == 48 && sizeof (host_params_t) == 24 && sizeof (plugin_gui_t) == 120 && sizeof (host_gui_t) == 40);
static_assert (sizeof (window_t) == 16 && offsetof (window_t, win32) == 8 && sizeof (istream_t) == 16 && sizeof (ostream_t) == 16);
} // namespace claphost
