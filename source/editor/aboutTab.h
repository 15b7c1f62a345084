#pragma once

#include "Picture.h"

/** The about panel laid over the meter window: the info picture, the version line and a link to
    the maker's web site. The editor decides when it is visible. */
class aboutTab final : public juce::Component
{
public:
    aboutTab();
    ~aboutTab() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    Picture infoImage;
    std::unique_ptr<juce::HyperlinkButton> webLink;
    std::unique_ptr<juce::TextEditor> versionText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (aboutTab)
};
