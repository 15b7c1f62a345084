// Renders the editor's pictures into a folder (normally resources/). Run by hand after changing the
// artwork; the build embeds the committed PNG files and never runs this program.

#include "KnobArt.h"
#include "Lettering.h"
#include "LogoArt.h"
#include "MeterArt.h"
#include "PanelArt.h"
#include "SwitchArt.h"

#include <iostream>

namespace
{
const char* const defaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

bool writePng (const juce::Image& image, const juce::File& file)
{
    // FileOutputStream appends, so an older picture must go first or the bytes would differ.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    const auto written = stream.openedOk() && png.writeImageToStream (image, stream);
    std::cout << (written ? "wrote " : "FAILED ") << file.getFullPathName() << " (" << image.getWidth() << " x " << image.getHeight() << ")\n";
    return written;
}

/** Renders every picture with density pixels per unit of the editor's layout: name.png at 1,
    name@2x.png at 2, for screens and window scales above 100 %. */
bool renderPictures (const juce::File& folder, const artwork::Lettering& lettering, int density)
{
    const auto fileFor = [&folder, density] (const juce::String& name)
    { return folder.getChildFile (name + (density == 1 ? "" : "@" + juce::String (density) + "x") + ".png"); };

    const artwork::MeterArt meter (lettering, density);
    const auto switchBox = zp44::layout::meterSwitch;
    auto ok = true;

    for (const auto& knob : artwork::knobStyles)
        ok = writePng (artwork::renderKnobStrip (knob, density), fileFor (knob.pictureName)) && ok;

    ok = writePng (meter.renderVuStrip(), fileFor ("vu")) && ok;
    ok = writePng (artwork::renderSwitchStrip (switchBox.w, switchBox.h, density), fileFor ("switch")) && ok;
    ok = writePng (artwork::PanelArt (lettering, meter, density).render(), fileFor ("background")) && ok;
    ok = writePng (meter.renderAbout(), fileFor ("info")) && ok;
    ok = writePng (artwork::renderLogo (80, density), fileFor ("logo")) && ok;
    return ok;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc < 2 || argc > 3)
    {
        std::cerr << "usage: zp44-artwork OUTPUT_FOLDER [FONT_FILE]\n"
                  << "  FONT_FILE defaults to " << defaultFont << " (Debian package fonts-dejavu-core)\n";
        return 2;
    }

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    const artwork::Lettering lettering (juce::File (argc == 3 ? argv[2] : defaultFont));

    if (! lettering.isValid() || ! folder.createDirectory())
    {
        std::cerr << "cannot read the font file or create " << folder.getFullPathName() << "\n";
        return 1;
    }

    const auto normal = renderPictures (folder, lettering, 1);
    return renderPictures (folder, lettering, 2) && normal ? 0 : 1;
}
