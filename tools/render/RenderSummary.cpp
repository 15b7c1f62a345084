#include "RenderSummary.h"

#include "LevelStatistics.h"
#include "NumberText.h"

namespace
{
// The advice leaves this much room below full scale, for the dither's +-1 LSB even at 8 bits.
constexpr double headroomDb = 0.3;

juce::var level (double levelDb)
{
    return std::isfinite (levelDb) ? juce::var (levelDb) : juce::var();
}

juce::String advice (const RenderSummary::Facts& facts)
{
    auto text = "; " + juce::String (facts.clippedSamples) + " samples clipped (the output peaks at " + LevelStatistics::format (facts.rendered.output.getPeakDb())
                + " dBFS): render again with --gain " + NumberText::format (RenderSummary::gainBelowFullScale (facts)) + " or --normalize";

    // A FLAC file holds integers only; WAV and AIFF keep peaks above full scale in floats.
    if (facts.container != FileFormat::Container::flac)
        text << ", or keep the peaks with --bits 32f";

    return text;
}
} // namespace

juce::String RenderSummary::describe (const Facts& facts)
{
    const auto& outcome = facts.rendered;
    const auto audioSeconds = (double) outcome.samplesWritten / facts.sampleRate;
    const auto speed = audioSeconds / juce::jmax (facts.elapsedSeconds, 1.0e-6);

    auto line = "wrote " + facts.output + ": in peak " + LevelStatistics::format (outcome.input.getPeakDb()) + " dBFS, RMS "
                + LevelStatistics::format (outcome.input.getRmsDb()) + " dBFS; out peak " + LevelStatistics::format (outcome.output.getPeakDb()) + " dBFS, RMS "
                + LevelStatistics::format (outcome.output.getRmsDb()) + " dBFS; meter (" + (facts.settings.meterFollowsOutput ? "out" : "in") + ") max "
                + juce::String (outcome.meterMaxDb, 1) + " dB; " + juce::String (audioSeconds, 2) + " s in " + juce::String (facts.elapsedSeconds, 2)
                + " s, " + juce::String (speed, 1) + "x real time";

    if (facts.clippedSamples > 0)
        line << advice (facts);

    return line;
}

double RenderSummary::gainBelowFullScale (const Facts& facts)
{
    return std::floor ((facts.gainDb - facts.rendered.output.getPeakDb() - headroomDb) * 10.0) / 10.0;
}

juce::var RenderSummary::report (const Facts& facts)
{
    static const std::array<const char*, 4> statuses { "done", "bad value", "failed", "interrupted" };
    const auto& outcome = facts.rendered;
    const auto& settings = facts.settings;

    auto* used = new juce::DynamicObject();

    for (const auto& [name, value] : facts.parameterValues)
        used->setProperty (name, value);

    used->setProperty ("meter", settings.meterFollowsOutput ? "out" : "in");
    used->setProperty ("block", settings.blockSize);
    used->setProperty ("state", settings.stateFile.isEmpty() ? juce::var() : juce::var (settings.stateFile));
    used->setProperty ("format", facts.container.has_value() ? juce::var (FileFormat::name (*facts.container)) : juce::var());
    used->setProperty ("bits", facts.format.has_value() ? juce::var (facts.format->option()) : juce::var());
    used->setProperty ("dither", facts.dither ? "tpdf" : "none");
    used->setProperty ("gain_db", facts.gainDb);
    used->setProperty ("normalize_dbfs", settings.normalizeDbfs.has_value() ? juce::var (*settings.normalizeDbfs) : juce::var());
    used->setProperty ("tail", settings.tail);

    auto* object = new juce::DynamicObject();
    object->setProperty ("input", facts.input);
    object->setProperty ("output", facts.output);
    object->setProperty ("status", statuses[(size_t) juce::jlimit (0, 3, facts.status)]);
    object->setProperty ("message", facts.message);
    object->setProperty ("warnings", facts.warnings);
    object->setProperty ("settings", used);
    object->setProperty ("input_peak_dbfs", level (outcome.input.getPeakDb()));
    object->setProperty ("input_rms_dbfs", level (outcome.input.getRmsDb()));
    object->setProperty ("output_peak_dbfs", level (outcome.output.getPeakDb()));
    object->setProperty ("output_rms_dbfs", level (outcome.output.getRmsDb()));
    object->setProperty ("meter_max_db", outcome.meterMaxDb);
    object->setProperty ("clipped_samples", facts.clippedSamples);
    object->setProperty ("seconds", facts.sampleRate > 0.0 ? (double) outcome.samplesWritten / facts.sampleRate : 0.0);
    object->setProperty ("elapsed_seconds", facts.elapsedSeconds);
    return object;
}
