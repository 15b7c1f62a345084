#include "ChildProgram.h"
#include "JackLoopback.h"
#include "Zp44PluginProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace
{
constexpr int sampleRate = 48000;
constexpr int period = 256;
constexpr float frequency = 997.0f;
constexpr float amplitude = 0.25f;
// The level is measured over the second half, long after the response's 107 ms and every smoother.
constexpr double seconds = 4.0;
constexpr int serverTimeoutMs = 10000;
constexpr int portsTimeoutMs = 20000;
constexpr int playTimeoutMs = 20000;

double levelDb (const float* samples, size_t count)
{
    double sum = 0.0;

    for (size_t i = 0; i < count; ++i)
        sum += (double) samples[i] * (double) samples[i];

    return 10.0 * std::log10 (sum / (double) count);
}

/** The level of the second half of a recording: the median of its parts' levels, so that a
    period the busy machine's JACK server dropped or played twice does not move it. */
double steadyLevelDb (const std::vector<float>& recorded)
{
    constexpr size_t parts = 8;
    const auto half = recorded.size() / 2;
    const auto partLength = half / parts;
    std::vector<double> levels;

    for (size_t part = 0; part < parts; ++part)
        levels.push_back (levelDb (recorded.data() + half + part * partLength, partLength));

    std::nth_element (levels.begin(), levels.begin() + parts / 2, levels.end());
    return levels[parts / 2];
}

/** The level of each output channel of the processor run here, at its defaults, on the same sine. */
std::array<double, 2> inProcessLevelsDb()
{
    Zp44PluginProcessor processor;
    processor.setPlayConfigDetails (2, 2, sampleRate, period);
    processor.prepareToPlay (sampleRate, period);

    const auto total = (int) (seconds * sampleRate);
    juce::AudioBuffer<float> output (2, total);
    juce::AudioBuffer<float> block (2, period);
    juce::MidiBuffer midi;
    const auto phaseStep = 2.0 * M_PI * (double) frequency / sampleRate;

    for (int start = 0; start < total; start += period)
    {
        for (int i = 0; i < period; ++i)
            for (int channel = 0; channel < 2; ++channel)
                block.setSample (channel, i, amplitude * (float) std::sin (phaseStep * (start + i)));

        processor.processBlock (block, midi);

        for (int channel = 0; channel < 2; ++channel)
            output.copyFrom (channel, start, block, channel, 0, std::min (period, total - start));
    }

    const auto half = (size_t) total / 2;
    return { levelDb (output.getReadPointer (0, (int) half), half), levelDb (output.getReadPointer (1, (int) half), half) };
}

bool waitFor (const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);

    while (! condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;

        std::this_thread::sleep_for (std::chrono::milliseconds (100));
    }

    return true;
}

juce::String outputOf (const juce::StringArray& command)
{
    juce::ChildProcess child;
    return child.start (command) ? child.readAllProcessOutput() : juce::String();
}
} // namespace

/** The built Standalone as a user starts it, in a home folder of its own, on a JACK server of the
    test's own whose name no other run shares. */
class StandaloneJackTest : public testing::Test
{
protected:
    StandaloneJackTest()
        // Named after the build tree: runs from other trees never meet it, and a run here reclaims
        // the name from a server an earlier run could not stop.
        : serverName ("zp44-test-" + juce::String::toHexString (juce::String (ZP44_TEST_LOG_DIR).hashCode64()))
        , home (juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("zp44-standalone-home", "", false))
        , log (juce::File (ZP44_TEST_LOG_DIR).getChildFile (juce::String (testing::UnitTest::GetInstance()->current_test_info()->name()) + ".log"))
    {
        // Every JACK client of this process and its children finds this server, and none starts one of its own.
        setenv ("JACK_DEFAULT_SERVER", serverName.toRawUTF8(), 1);
        setenv ("JACK_NO_START_SERVER", "1", 1);
        setenv ("JACK_NO_AUDIO_RESERVATION", "1", 1);
        home.createDirectory();
        log.getParentDirectory().createDirectory();
        log.deleteFile();
    }

    ~StandaloneJackTest() override
    {
        // A JACK server told to stop while it is still letting a client that died go can hang,
        // so the Standalone goes first and the server a moment after the Standalone's ports.
        if (standalone != nullptr)
        {
            standalone->stop();

            if (server != nullptr && waitFor ([this]
                                              { return portsOf ("ZP44").isEmpty(); },
                                              portsTimeoutMs))
                std::this_thread::sleep_for (std::chrono::seconds (1));
        }

        standalone = nullptr;
        server = nullptr;
        home.deleteRecursively();

        // The sockets, shared memory and semaphores that a JACK server and its clients name after
        // the server outlive them.
        const auto mark = "_" + serverName.toStdString() + "_";
        std::error_code ignored;

        for (const auto& entry : std::filesystem::directory_iterator ("/dev/shm", ignored))
            if (entry.path().filename().string().find (mark) != std::string::npos)
                std::filesystem::remove (entry.path(), ignored);
    }

    /** The settings file as the Standalone's Options leave it when the user picks JACK's
        "system" device and unmutes the input. */
    void writeSettingsChoosingJack()
    {
        const auto file = home.getChildFile (".config").getChildFile ("ZP44.settings");
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithText (
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<PROPERTIES>\n"
            "  <VALUE name=\"audioSetup\">\n"
            "    <DEVICESETUP deviceType=\"JACK\" audioOutputDeviceName=\"system\" audioInputDeviceName=\"system\"\n"
            "                 audioDeviceRate=\"48000.0\" audioDeviceBufferSize=\"256\"/>\n"
            "  </VALUE>\n"
            "  <VALUE name=\"shouldMuteInput\" val=\"0\"/>\n"
            "</PROPERTIES>\n"));
    }

    void startServer()
    {
        server = std::make_unique<ChildProgram> (std::vector<std::string> { ZP44_JACKD, "--no-realtime", "-d", "dummy", "-r", std::to_string (sampleRate), "-p", std::to_string (period), "-C", "2", "-P", "2" },
                                                 std::vector<std::string> {},
                                                 log.getFullPathName().toStdString());
    }

    void startStandalone()
    {
        standalone = std::make_unique<ChildProgram> (std::vector<std::string> { ZP44_STANDALONE },
                                                     std::vector<std::string> { "HOME=" + home.getFullPathName().toStdString() },
                                                     log.getFullPathName().toStdString());
    }

    /** The ports jack_lsp lists that belong to a client. */
    juce::StringArray portsOf (const juce::String& client)
    {
        juce::StringArray ports;
        ports.addLines (outputOf ({ ZP44_JACK_LSP }));
        ports.removeEmptyStrings();

        for (int i = ports.size(); --i >= 0;)
            if (! ports[i].startsWith (client + ":"))
                ports.remove (i);

        return ports;
    }

    juce::String serverName;
    juce::File home;
    juce::File log;
    std::unique_ptr<ChildProgram> server;
    std::unique_ptr<ChildProgram> standalone;
};

TEST_F (StandaloneJackTest, JoinsJackWithTwoInsAndTwoOutsAndSoundsAsTheProcessorDoes)
{
    writeSettingsChoosingJack();
    startServer();
    ASSERT_TRUE (server->started());
    ASSERT_TRUE (waitFor ([]
                          { return JackLoopback ("zp44-wait", 0.0).isOpen(); },
                          serverTimeoutMs))
        << "no JACK server; see " << log.getFullPathName();

    startStandalone();
    ASSERT_TRUE (standalone->started());
    const juce::StringArray expectedPorts ("ZP44:in_1", "ZP44:in_2", "ZP44:out_1", "ZP44:out_2");
    EXPECT_TRUE (waitFor ([&]
                          { return portsOf ("ZP44").size() >= expectedPorts.size() || ! standalone->isRunning(); },
                          portsTimeoutMs));
    auto ports = portsOf ("ZP44");
    ports.sort (false);
    ASSERT_EQ (ports, expectedPorts) << "see " << log.getFullPathName();

    JackLoopback probe ("zp44-probe", seconds);
    ASSERT_TRUE (probe.isOpen());
    ASSERT_EQ (probe.getSampleRate(), sampleRate);
    ASSERT_TRUE (probe.run ({ "ZP44:in_1", "ZP44:in_2" }, { "ZP44:out_1", "ZP44:out_2" }, frequency, amplitude, playTimeoutMs));

    const auto expected = inProcessLevelsDb();

    for (int channel = 0; channel < 2; ++channel)
    {
        SCOPED_TRACE ("channel " + std::to_string (channel));
        const auto level = steadyLevelDb (probe.recorded (channel));
        EXPECT_NEAR (level, expected[(size_t) channel], 0.1);
        // A muted input would leave silence, which no processor setting gives from a sine.
        EXPECT_GT (level, -40.0);
    }

    EXPECT_TRUE (standalone->isRunning());
}

TEST_F (StandaloneJackTest, StartsWithoutAJackServer)
{
    // JUCE opens libjack only when it looks for JACK devices, so the program does not need it to load.
    EXPECT_FALSE (outputOf ({ "readelf", "-d", ZP44_STANDALONE }).contains ("libjack")) << "the Standalone links libjack";

    writeSettingsChoosingJack();
    startStandalone();
    ASSERT_TRUE (standalone->started());
    std::this_thread::sleep_for (std::chrono::seconds (3));
    EXPECT_TRUE (standalone->isRunning()) << "see " << log.getFullPathName();
}
