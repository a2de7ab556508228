#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/PopupMenus.h"
#include "widgets/RateSlider.h"
#include "widgets/VuxLabel.h"

class MidiCntrState;

//==============================================================================
/** The latency panel of the MIDI window: the host's sample rate, the send
    delay slider and, under the host whose buffer range is chosen by mode, the
    mode menu. It edits a copy of the controller state's latency settings and
    announces every change; storeInto hands the copy back. Message thread only.
*/
class MIDI_Sync  : public juce::Component,
                   public juce::ChangeListener,
                   public juce::ChangeBroadcaster
{
public:
    MIDI_Sync();
    ~MIDI_Sync() override;

    static constexpr int panelWidth = 310, panelHeight = 80;
    static constexpr int userMode = 400;
    static constexpr int userDelayIndex = 6;

    /** The MIDI window's text, in this panel and around it. */
    static constexpr juce::uint32 textColour = 0xfff3f3f3;

    /** After the window is shown: the host flag, mode, rate and a copy of the
        user delays from the controller state; the widgets follow them. */
    void takeFrom (const MidiCntrState& state);

    /** The panel's choices into the controller state (the delays, and with host
        flag 1 the mode) and into its settings list; the file is not written. */
    void storeInto (MidiCntrState& state) const;

    /** The mode menu's items: id = mode (400-403). */
    static juce::PopupMenu makeModeMenu();

    /** Shows the mode menu and gives the chosen id, 0 when dismissed. Tests
        replace it; by default it shows the menu modally. */
    PopupMenus::Chooser chooseFromMenu = PopupMenus::showAt;

    void paint (juce::Graphics&) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** The word the mode label shows for a mode, empty for any other. */
    static juce::String modeName (int mode);

    /** The text of the rate label for a rate index, empty outside 0-5. */
    static juce::String rateName (int rateIndex);

    //==============================================================================
    std::unique_ptr<VuxLabel> modeLabel;
    std::unique_ptr<VuxLabel> rateLabel;
    std::unique_ptr<RateSlider> delaySlider;
    std::unique_ptr<juce::Label> delayCaption;
    int hostFlag = 0;
    int mode = 0;
    int rateIndex = 0;
    juce::Array<int> userDelays;
    int width = panelWidth, height = panelHeight;

private:
    void chooseMode();
    void sliderMoved();
    void showSlider (bool shouldShow);
    void setUserDelay (int value);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_Sync)
};
