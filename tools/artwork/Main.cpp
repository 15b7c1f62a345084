// Renders the editor's pictures into a folder (normally resources/). Run by hand after changing the
// artwork; the build embeds the committed files and never runs this program.

#include "KnobArt.h"
#include "Lettering.h"
#include "LogoArt.h"
#include "MeterArt.h"
#include "PanelArt.h"
#include "SwitchArt.h"

#include "../../source/editor/MeterScale.h"
#include "../../source/editor/PictureFrames.h"

#include <iostream>

namespace
{
const char* const defaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

bool writeFile (const juce::File& file, const juce::Image& image, const std::function<bool (juce::OutputStream&)>& write)
{
    // Written beside the picture and moved over it once whole, so a failed or interrupted run
    // leaves the committed picture as it was.
    const juce::TemporaryFile temporary (file);
    auto written = false;

    {
        juce::FileOutputStream stream (temporary.getFile());
        written = stream.openedOk() && write (stream);
        stream.flush();
        written = written && stream.getStatus().wasOk();
    }

    written = written && temporary.overwriteTargetFileWithTemporary();
    std::cout << (written ? "wrote " : "FAILED ") << file.getFullPathName() << " (" << image.getWidth() << " x " << image.getHeight() << ")\n";
    return written;
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    return writeFile (file, image, [&image] (juce::OutputStream& stream)
                      { return juce::PNGImageFormat().writeImageToStream (image, stream); });
}

bool writeFrames (const juce::Image& strip, int frameCount, const juce::File& file)
{
    const auto block = PictureFrames::encode (strip, frameCount);
    return writeFile (file, strip, [&block] (juce::OutputStream& stream)
                      { return stream.write (block.getData(), block.getSize()); });
}

/** Renders every picture with density pixels per unit of the editor's layout: name.png at 1; at 2,
    for screens and window scales above 100 %, name@2x.frames, which decodes frame by frame
    (PictureFrames.h), for every picture the window draws, and name@2x.png for the logo. */
bool renderPictures (const juce::File& folder, const artwork::Lettering& lettering, int density)
{
    const auto fileFor = [&folder, density] (const juce::String& name, const char* extension)
    { return folder.getChildFile (name + (density == 1 ? "" : "@" + juce::String (density) + "x") + extension); };

    const auto write = [&fileFor, density] (const juce::Image& strip, int frameCount, const juce::String& name)
    { return density == 1 ? writePng (strip, fileFor (name, ".png")) : writeFrames (strip, frameCount, fileFor (name, ".frames")); };

    const artwork::MeterArt meter (lettering, density);
    const auto switchBox = zp44::layout::meterSwitch;
    auto ok = true;

    for (const auto& knob : artwork::knobStyles)
        ok = write (artwork::renderKnobStrip (knob, density), zp44::layout::knobFrames, knob.pictureName) && ok;

    ok = write (meter.renderVuStrip(), (int) zp44::meterFrameLevels.size(), "vu") && ok;
    ok = write (artwork::renderSwitchStrip (switchBox.w, switchBox.h, density), zp44::layout::switchFrames, "switch") && ok;
    ok = write (artwork::PanelArt (lettering, meter, density).render(), 1, "background") && ok;
    ok = write (meter.renderAbout(), 1, "info") && ok;
    ok = writePng (artwork::renderLogo (80, density), fileFor ("logo", ".png")) && ok;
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
