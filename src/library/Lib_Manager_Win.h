#pragma once

#include "library/Lib_Manager_Comp.h"

//==============================================================================
/** The library window: a separate desktop window, 900 x 620, without title
    bar or border, that floats above other windows and shows only its content.
    The main window keeps one and deletes it when the content broadcasts the
    result code 1113. Message thread only. */
class Lib_Manager_Win  : public juce::DocumentWindow
{
public:
    Lib_Manager_Win();
    ~Lib_Manager_Win() override;

    /** Builds the window as the main window opens it, on the PRESET BANK view,
        with `owner` subscribed to the content's broadcasts; shown, centred. */
    static std::unique_ptr<Lib_Manager_Win> open (VareskAudioProcessor& processor, juce::ChangeListener* owner);

    /** Brings an open window to the front as it is. */
    void bringToFront();

    void paint (juce::Graphics&) override {}
    void resized() override {}

    std::unique_ptr<Lib_Manager_Comp> content;

    static constexpr int width = 900, height = 620;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Lib_Manager_Win)
};
