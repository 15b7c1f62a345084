/*
 * Plays a sine into a patched JACK program and records what returns. The constructor opens the
 * client and sizes the recordings, run activates and connects it, and JACK's own thread then calls
 * process, which hands over to play. The atomics playing and position link the two threads: run
 * raises the first and polls the second. Neither is reset, so an object serves one run.
 */
#include "JackLoopback.h"

#include <chrono>
#include <cmath>
#include <thread>

JackLoopback::JackLoopback (const char* clientName, double seconds)
{
    jack_status_t status {};
    client = jack_client_open (clientName, JackNoStartServer, &status);

    if (client == nullptr)
        return;

    const char* outputNames[] = { "out_L", "out_R" };
    const char* inputNames[] = { "in_L", "in_R" };

    for (int channel = 0; channel < 2; ++channel)
    {
        outputPorts[channel] = jack_port_register (client, outputNames[channel], JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
        inputPorts[channel] = jack_port_register (client, inputNames[channel], JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        // Sized here so that the callback need not allocate: 4 seconds at 48000 Hz gives 192000
        // samples.
        recordings[channel].assign ((size_t) (seconds * getSampleRate()), 0.0f);
    }

    jack_set_process_callback (client, process, this);
}

JackLoopback::~JackLoopback()
{
    // Closing the client ends the callbacks before the recordings they write to are destroyed.
    if (client != nullptr)
        jack_client_close (client);
}

double JackLoopback::getSampleRate() const
{
    return client != nullptr ? (double) jack_get_sample_rate (client) : 0.0;
}

bool JackLoopback::run (const std::vector<std::string>& inputs, const std::vector<std::string>& outputs, float frequency, float amplitude, int timeoutMs)
{
    // The callback reads phaseStep and gain without a lock, so both are set before activation.
    phaseStep = 2.0 * M_PI * (double) frequency / getSampleRate();
    gain = amplitude;

    if (client == nullptr || jack_activate (client) != 0)
        return false;

    // JACK connects ports only for an active client, so this follows jack_activate.
    for (size_t channel = 0; channel < 2; ++channel)
    {
        if (jack_connect (client, jack_port_name (outputPorts[channel]), inputs[channel].c_str()) != 0
            || jack_connect (client, outputs[channel].c_str(), jack_port_name (inputPorts[channel])) != 0)
            return false;
    }

    // Until now play has sent silence and kept position at 0, so no recording space is spent on
    // the time before the connections exist.
    playing = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);

    while (position.load() < recordings[0].size() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (20));

    // After this the callback no longer runs, so the caller can read the recordings.
    jack_deactivate (client);
    return position.load() >= recordings[0].size();
}

int JackLoopback::process (jack_nframes_t numFrames, void* self)
{
    static_cast<JackLoopback*> (self)->play (numFrames);
    return 0;
}

void JackLoopback::play (jack_nframes_t numFrames)
{
    const auto start = position.load();

    for (int channel = 0; channel < 2; ++channel)
    {
        auto* out = static_cast<float*> (jack_port_get_buffer (outputPorts[channel], numFrames));
        const auto* in = static_cast<const float*> (jack_port_get_buffer (inputPorts[channel], numFrames));
        auto& recording = recordings[channel];

        for (jack_nframes_t i = 0; i < numFrames; ++i)
        {
            const auto n = start + i;
            out[i] = playing ? gain * (float) std::sin (phaseStep * (double) n) : 0.0f;

            // The last period may reach past the end of the recording; the surplus is dropped.
            if (playing && n < recording.size())
                recording[n] = in[i];
        }
    }

    if (playing)
        position = start + numFrames;
}
