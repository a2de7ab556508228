#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/** The application-wide look: it makes every "Arial" caption (and the
    framework's default sans-serif text) render with the embedded Liberation
    Sans, which has Arial's metrics.

    Text in a juce::Graphics is resolved through the framework's default look,
    not the component's, so this look installs itself as the default for as
    long as it exists. One instance is shared by every controller state
    (hold it through juce::SharedResourcePointer).
*/
class QV6_LookAndFeel  : public juce::LookAndFeel_V4
{
public:
    QV6_LookAndFeel();
    ~QV6_LookAndFeel() override;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    /** Whether a family name is one the embedded font stands in for. */
    static bool isMappedFamily (const juce::String& typefaceName);

    juce::Typeface::Ptr regularFace, boldFace;

private:
    void makeDefault();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QV6_LookAndFeel)
};
