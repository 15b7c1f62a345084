#pragma once

#include <jack/jack.h>

#include <atomic>
#include <string>
#include <vector>

/** A JACK client of the test's own with two outputs and two inputs: it plays a sine on both
    outputs and records both inputs, so a program patched in between can be measured. */
class JackLoopback final
{
public:
    /** Opens the client on the running server (never starting one); isOpen() says whether that
        worked. seconds of audio are recorded once run starts. */
    JackLoopback (const char* clientName, double seconds);
    ~JackLoopback();

    JackLoopback (const JackLoopback&) = delete;
    JackLoopback& operator= (const JackLoopback&) = delete;

    bool isOpen() const noexcept { return client != nullptr; }
    double getSampleRate() const;

    /** Connects our outputs to inputs and outputs to our inputs, each list left then right, plays
        the sine until the recording is full or timeoutMs passes. False on a failed connection or
        a timeout. */
    bool run (const std::vector<std::string>& inputs, const std::vector<std::string>& outputs, float frequency, float amplitude, int timeoutMs);

    /** What came back on channel 0 or 1. */
    const std::vector<float>& recorded (int channel) const { return recordings[(size_t) channel]; }

private:
    static int process (jack_nframes_t numFrames, void* self);
    void play (jack_nframes_t numFrames);

    jack_client_t* client = nullptr;
    jack_port_t* outputPorts[2] {};
    jack_port_t* inputPorts[2] {};
    std::vector<float> recordings[2];
    std::atomic<size_t> position { 0 };
    std::atomic<bool> playing { false };
    double phaseStep = 0.0;
    float gain = 0.0f;
};
