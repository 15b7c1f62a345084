// Writes the LV2 bundle's description (manifest.ttl, dsp.ttl, ui.ttl and presets.ttl) from the
// adapter's port table and the factory bank, so that what hosts read and what the library does come
// from one place. The build runs it:
//   zp44_lv2_turtle BUNDLE_FOLDER PLUGIN_URI BINARY_NAME NAME MAKER HOMEPAGE VERSION

#include "FactoryBank.h"
#include "Lv2Ports.h"

#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace
{
struct Identity
{
    std::string uri, binary, name, maker, homepage, version;
};

const char* prefixes = "@prefix atom:  <http://lv2plug.in/ns/ext/atom#> .\n"
                       "@prefix doap:  <http://usefulinc.com/ns/doap#> .\n"
                       "@prefix foaf:  <http://xmlns.com/foaf/0.1/> .\n"
                       "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
                       "@prefix opts:  <http://lv2plug.in/ns/ext/options#> .\n"
                       "@prefix bufs:  <http://lv2plug.in/ns/ext/buf-size#> .\n"
                       "@prefix patch: <http://lv2plug.in/ns/ext/patch#> .\n"
                       "@prefix pg:    <http://lv2plug.in/ns/ext/port-groups#> .\n"
                       "@prefix pprop: <http://lv2plug.in/ns/ext/port-props#> .\n"
                       "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
                       "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
                       "@prefix ui:    <http://lv2plug.in/ns/extensions/ui#> .\n"
                       "@prefix units: <http://lv2plug.in/ns/extensions/units#> .\n"
                       "@prefix urid:  <http://lv2plug.in/ns/ext/urid#> .\n\n";

std::string number (float value)
{
    std::ostringstream text;
    text.precision (9);
    text << value;
    const auto result = text.str();
    // Turtle reads a number without a point or an exponent as an integer.
    return result.find_first_of (".e") == std::string::npos ? result + ".0" : result;
}

void writePort (std::ostream& out, Lv2Ports::Index index, const std::string& classes, const std::string& symbol, const std::string& name, const std::string& body)
{
    out << (index == 0 ? "\tlv2:port [\n" : " , [\n")
        << "\t\ta " << classes << " ;\n"
        << "\t\tlv2:index " << index << " ;\n"
        << "\t\tlv2:symbol \"" << symbol << "\" ;\n"
        << "\t\tlv2:name \"" << name << "\" ;\n"
        << body << "\t]";
}

std::string range (float minimum, float maximum, float defaultValue)
{
    return "\t\tlv2:default " + number (defaultValue) + " ;\n\t\tlv2:minimum " + number (minimum) + " ;\n\t\tlv2:maximum " + number (maximum) + " ;\n";
}

void writePorts (std::ostream& out, const Identity& identity)
{
    const std::string left = "\t\tlv2:designation pg:left ;\n", right = "\t\tlv2:designation pg:right ;\n";
    const char* optional = "\t\tlv2:portProperty lv2:connectionOptional ;\n";
    const auto inGroup = "\t\tpg:group <" + identity.uri + "#input> ;\n" + optional;
    const auto outGroup = "\t\tpg:group <" + identity.uri + "#output> ;\n" + optional;
    writePort (out, Lv2Ports::audioIn1, "lv2:InputPort , lv2:AudioPort", "audio_in_1", "Audio In 1", inGroup + left);
    writePort (out, Lv2Ports::audioIn2, "lv2:InputPort , lv2:AudioPort", "audio_in_2", "Audio In 2", inGroup + right);
    writePort (out, Lv2Ports::audioOut1, "lv2:OutputPort , lv2:AudioPort", "audio_out_1", "Audio Out 1", outGroup + left);
    writePort (out, Lv2Ports::audioOut2, "lv2:OutputPort , lv2:AudioPort", "audio_out_2", "Audio Out 2", outGroup + right);
    writePort (out, Lv2Ports::atomIn, "lv2:InputPort , atom:AtomPort", "in", "In", "\t\tatom:bufferType atom:Sequence ;\n\t\tatom:supports patch:Message ;\n\t\tlv2:designation lv2:control ;\n" + std::string (optional));
    writePort (out, Lv2Ports::atomOut, "lv2:OutputPort , atom:AtomPort", "out", "Out", "\t\tatom:bufferType atom:Sequence ;\n\t\tatom:supports patch:Message ;\n\t\tlv2:designation lv2:control ;\n" + std::string (optional));
    writePort (out, Lv2Ports::latency, "lv2:OutputPort , lv2:ControlPort", "latency", "Latency", "\t\tlv2:designation lv2:latency ;\n\t\tlv2:portProperty lv2:reportsLatency , lv2:integer , lv2:connectionOptional , pprop:notOnGUI ;\n\t\tunits:unit units:frame ;\n");
    writePort (out, Lv2Ports::freeWheeling, "lv2:InputPort , lv2:ControlPort", "freeWheeling", "Free Wheeling", "\t\tlv2:designation lv2:freeWheeling ;\n" + range (0.0f, 1.0f, 0.0f) + "\t\tlv2:portProperty lv2:toggled , lv2:connectionOptional , pprop:notOnGUI ;\n");
    writePort (out, Lv2Ports::enabled, "lv2:InputPort , lv2:ControlPort", "enabled", "Enabled", "\t\tlv2:designation lv2:enabled ;\n" + range (0.0f, 1.0f, 1.0f) + "\t\tlv2:portProperty lv2:toggled , lv2:connectionOptional , pprop:notOnGUI ;\n");

    for (size_t index = 0; index < Lv2Ports::parameters.size(); ++index)
    {
        const auto& entry = ParameterTable::entries[index];
        const auto logarithmic = entry.law == ParameterTable::Law::logarithmic ? " , pprop:logarithmic" : "";
        writePort (out, (Lv2Ports::Index) (Lv2Ports::firstParameter + index), "lv2:InputPort , lv2:ControlPort", Lv2Ports::parameters[index].symbol, entry.hostName, range ((float) entry.minimum, (float) entry.maximum, (float) entry.defaultValue) + "\t\tlv2:portProperty lv2:connectionOptional" + logarithmic + " ;\n" + "\t\tunits:unit units:" + Lv2Ports::parameters[index].unit + " ;\n");
    }

    writePort (out, Lv2Ports::meter, "lv2:OutputPort , lv2:ControlPort", "meter", "Meter", range (Lv2Ports::meterFloorDb, Lv2Ports::meterCeilingDb, Lv2Ports::meterFloorDb) + "\t\tlv2:portProperty lv2:connectionOptional ;\n\t\tunits:unit units:db ;\n");
    out << " ;\n";
}

// Hosts that group ports into buses (JUCE's among them) see one stereo input and one stereo output.
void writeGroups (std::ostream& out, const Identity& identity)
{
    out << "<" << identity.uri << "#input>\n\ta pg:InputGroup , pg:StereoGroup ;\n\tlv2:name \"Input\" ;\n\tlv2:symbol \"input\" .\n\n"
        << "<" << identity.uri << "#output>\n\ta pg:OutputGroup , pg:StereoGroup ;\n\tlv2:name \"Output\" ;\n\tlv2:symbol \"output\" .\n\n";
}

void writePlugin (std::ostream& out, const Identity& identity)
{
    out << prefixes;
    writeGroups (out, identity);
    out << "<" << identity.uri << ">\n"
        << "\ta lv2:Plugin , lv2:SimulatorPlugin , doap:Project ;\n"
        << "\tdoap:name \"" << identity.name << "\" ;\n"
        << "\tdoap:maintainer [\n\t\tfoaf:name \"" << identity.maker << "\" ;\n\t\tfoaf:homepage <" << identity.homepage << "> ;\n\t] ;\n"
        << "\tdoap:release [ doap:revision \"" << identity.version << "\" ] ;\n"
        << "\tlv2:optionalFeature lv2:hardRTCapable , urid:map , opts:options , bufs:boundedBlockLength ;\n"
        << "\topts:supportedOption bufs:maxBlockLength , bufs:nominalBlockLength ;\n"
        << "\tlv2:extensionData state:interface ;\n"
        << "\tui:ui <" << identity.uri << ":UI> ;\n"
        << "\tpg:mainInput <" << identity.uri << "#input> ;\n"
        << "\tpg:mainOutput <" << identity.uri << "#output> ;\n";
    writePorts (out, identity);
    out << "\t.\n";
}

// The bank's texts go into Turtle strings as they are.
constexpr bool isPlainText (const char* text)
{
    for (; *text != 0; ++text)
        if (*text == '"' || *text == '\\' || *text == '\n')
            return false;

    return true;
}

constexpr bool bankIsPlainText()
{
    for (const auto& preset : FactoryBank::presets)
        if (! isPlainText (preset.name) || ! isPlainText (preset.description))
            return false;

    return true;
}

static_assert (bankIsPlainText(), "a factory preset's name or description needs escaping in Turtle");

// A preset's URI keeps its name, so a host's reference to it survives a change of the bank's order.
std::string presetUri (const Identity& identity, const FactoryBank::Preset& preset)
{
    std::string slug;

    for (const char* c = preset.name; *c != 0; ++c)
        slug += *c == ' ' ? '-' : (char) std::tolower ((unsigned char) *c);

    return identity.uri + "#preset-" + slug;
}

// Each factory preset sets the control ports in their real units, as a host's own presets do.
void writePresets (std::ostream& out, const Identity& identity)
{
    out << "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
        << "@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .\n"
        << "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n";

    for (const auto& preset : FactoryBank::presets)
    {
        out << "\n<" << presetUri (identity, preset) << ">\n"
            << "\ta pset:Preset ;\n"
            << "\tlv2:appliesTo <" << identity.uri << "> ;\n"
            << "\trdfs:label \"" << preset.name << "\" ;\n"
            << "\trdfs:comment \"" << preset.description << "\" ;\n";

        for (size_t index = 0; index < Lv2Ports::parameters.size(); ++index)
            out << (index == 0 ? "\tlv2:port [\n" : " , [\n") << "\t\tlv2:symbol \"" << Lv2Ports::parameters[index].symbol << "\" ;\n"
                << "\t\tpset:value " << number ((float) preset.values[index]) << " ;\n\t]";

        out << " .\n";
    }
}

void writeManifest (std::ostream& out, const Identity& identity)
{
    out << "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
        << "@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .\n"
        << "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
        << "@prefix ui:    <http://lv2plug.in/ns/extensions/ui#> .\n\n"
        << "<" << identity.uri << ">\n"
        << "\ta lv2:Plugin ;\n"
        << "\tlv2:binary <" << identity.binary << "> ;\n"
        << "\trdfs:seeAlso <dsp.ttl> .\n\n"
        << "<" << identity.uri << ":UI>\n"
        << "\ta ui:X11UI ;\n"
        << "\tlv2:binary <" << identity.binary << "> ;\n"
        << "\trdfs:seeAlso <ui.ttl> .\n";

    for (const auto& preset : FactoryBank::presets)
        out << "\n<" << presetUri (identity, preset) << ">\n"
            << "\ta pset:Preset ;\n"
            << "\tlv2:appliesTo <" << identity.uri << "> ;\n"
            << "\trdfs:seeAlso <presets.ttl> .\n";
}

// The window: in the plug-in's process only (instance-access), in the host's window.
void writeUi (std::ostream& out, const Identity& identity)
{
    out << "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
        << "@prefix opts:  <http://lv2plug.in/ns/ext/options#> .\n"
        << "@prefix ui:    <http://lv2plug.in/ns/extensions/ui#> .\n"
        << "@prefix urid:  <http://lv2plug.in/ns/ext/urid#> .\n\n"
        << "<" << identity.uri << ":UI>\n"
        << "\tlv2:requiredFeature ui:parent , ui:idleInterface , <http://lv2plug.in/ns/ext/instance-access> ;\n"
        << "\tlv2:optionalFeature ui:resize , ui:noUserResize , ui:touch , opts:options , urid:map ;\n"
        << "\tlv2:extensionData ui:idleInterface , ui:resize ;\n"
        << "\topts:supportedOption ui:scaleFactor .\n";
}

bool writeFile (const std::string& path, void (*write) (std::ostream&, const Identity&), const Identity& identity)
{
    std::ofstream file (path, std::ios::binary);
    write (file, identity);
    return file.good();
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 8)
    {
        std::cerr << "usage: zp44_lv2_turtle BUNDLE_FOLDER PLUGIN_URI BINARY_NAME NAME MAKER HOMEPAGE VERSION\n";
        return 2;
    }

    const std::string folder = argv[1];
    const Identity identity { argv[2], argv[3], argv[4], argv[5], argv[6], argv[7] };

    if (! writeFile (folder + "/manifest.ttl", writeManifest, identity) || ! writeFile (folder + "/dsp.ttl", writePlugin, identity)
        || ! writeFile (folder + "/ui.ttl", writeUi, identity) || ! writeFile (folder + "/presets.ttl", writePresets, identity))
    {
        std::cerr << "cannot write the description into " << folder << "\n";
        return 1;
    }

    return 0;
}
