#pragma once

#include "Lettering.h"
#include "MeterArt.h"

namespace artwork
{
/** The editor's background: the brushed front panel with the knob seats, the meter window,
        the switch captions, the logo mark and the product name. The meter art must be drawn at
        the same density. */
class PanelArt final
{
public:
    PanelArt (const Lettering& lettering, const MeterArt& meter, int density);

    /** The whole panel, without alpha, with density pixels per unit of the editor's layout. */
    juce::Image render() const;

private:
    void drawKnobScales (juce::Graphics& g) const;
    void drawCaptions (juce::Graphics& g) const;

    const Lettering& lettering;
    const MeterArt& meterArt;
    const int density;
};
} // namespace artwork
