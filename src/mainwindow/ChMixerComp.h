#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "controller/DATA_OPER.h"
#include "mainwindow/MixButt.h"
#include "mainwindow/Mixer_Channel_FRT.h"
#include "panels/PanelCode.h"
#include "widgets/ScrolledPage.h"
#include "widgets/SelectionMessage.h"
#include "widgets/VuxContListener.h"

class FeelAndLook;

class VareskAudioProcessor;
class DATA_OPER;

//==============================================================================
/** The 16-channel mixer: a header row of program slots above sixteen strips.

    It shows the per-channel host parameters 0-255 (channel × 16 + slot, the
    slot being the strip control's index) and turns every change the user makes
    on a strip into VareskAudioProcessor::PARAM_CHANGE; it never sends MIDI.

    Words it queues for its owner (then a change broadcast):
      12 << 48 | 11 << 20 | channel << 16     a program slot was clicked
      12 << 48 | slot << 20 | channel << 16   an effect-chain slot (0, 3, 6) reported a step
      effectSlotClickedKind << 48 | slot << 20 | channel << 16 | chain
                                              an effect-chain slot was clicked

    The header row and the strips scroll where the panel cannot hold their
    controls: with the look's scroll bars and the wheel, or, in the header
    row's form above the program panel, with the wheel alone, as a bar would
    cover the program slots.

    Built once with the main window; message thread only. The parameter values
    it reads may be written on other threads (each is an atomic).
*/
class ChMixerComp  : public juce::Component,
                     public VuxContListener,
                     public juce::ChangeListener,
                     public juce::ChangeBroadcaster
{
public:
    explicit ChMixerComp (VareskAudioProcessor* processor);
    ~ChMixerComp() override;

    void paint (juce::Graphics& g) override    { scrolledArea.paintBehind (g); }
    void resized() override {}
    void Value_SC_Changed (VuxCont* control, juce::uint64 eventWord) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** The effect-chain slots report a click through this, not through the control. */
    void mouseUp (const juce::MouseEvent&) override;

    /** Places the panel; the strips sit centred at y 88 under the header row.
        At height 88 only the header row shows. Where the panel is too small
        for the strips' controls (or, at height 88, for the row's slots), the
        content scrolls and keeps the whole layout. */
    void SetPosition (int x, int y, int width, int height);

    /** Places the panel in the header row's form that the program panel
        shows above itself: the row alone, 88 high, scrolled sideways by the
        wheel where the panel is narrower than the slots. */
    void placeHeaderRowOnly (int x, int y, int width);

    /** Shows a channel's program (the channel's slot 11 and the program id):
        program slot, category label and every control of that strip. */
    void Program_Changing (int parameter, int value);

    /** Shows one parameter's value on the control of its slot. */
    void Parameter_Changing (int parameter, int value);

    /** A word from another panel, applied as if a strip control had reported
        it: kinds 1 and 7, only when apply is set; nothing is queued. */
    void Action (juce::uint64 word, bool apply);

    //==============================================================================
    /** What the mixer shows of a host parameter; callers (this panel and the
        main window's display and dispatch paths) decide through this alone. */
    enum class Route { none, program, control };
    static Route routeOf (const DATA_OPER& map, int parameter);

    /** Shows a parameter by its route: Program_Changing, Parameter_Changing or nothing. */
    void showParameter (int parameter, int value);

    /** A note-on on a channel (0-15) lights that strip's meter. */
    void showNote (int channel, int velocity);

    /** The header row repaints, e.g. after the current MIDI channel changed. */
    void showCurrentChannel();

    //==============================================================================
    VareskAudioProcessor* processor;
    bool shown = false;
    juce::Rectangle<int> savedBounds;
    WidgetEventQueue widgetEvents;
    ScrolledPage scrolledArea;                  // holds the header row and the strips
    std::unique_ptr<MixButt> header;
    juce::OwnedArray<Mixer_Channel> strips;
    int controlCount = 0;
    int horizontalOffset = 0;
    int lastY = 0, lastWidth = 0, lastHeight = 0;

    static constexpr int panelCode = mixerPanel;
    static constexpr int panelWidth = 944, panelHeight = 682;
    static constexpr int backdropWidth = 984;
    static constexpr int stripPitch = 61;
    static constexpr int stripTop = 88;

    static constexpr int slotStepKind = 12;
    static constexpr int effectSlotClickedKind = 22;

    static constexpr int numChannels = 16;
    static constexpr int numMixerRows = numChannels * DATA_OPER::slotsPerChannel;

    /** How wide the sixteen strips are side by side, and how far below the
        lowest control of a strip the content reaches before it scrolls. */
    static constexpr int stripsWidth = stripPitch * (numChannels - 1) + Mixer_Channel::stripWidth;
    static constexpr int controlsMargin = 4;

    static bool isEffectSlot (int slot) noexcept     { return slot == DATA_OPER::insertChainSlot || slot == DATA_OPER::aux1ChainSlot || slot == DATA_OPER::aux2ChainSlot; }

    /** Draws the whole backdrop under the strips (backdropWidth x panelHeight). */
    static void paintBackdrop (juce::Graphics& g, FeelAndLook& look);

    /** Where a channel's strip stands on the panel (and on the backdrop). */
    static juce::Point<int> stripOrigin (int channel) noexcept     { return { stripPitch * channel, stripTop }; }

private:
    static void drawStripLabels (juce::Graphics& g);
    juce::Image stripBackdrop (int channel) const;
    void addHeaderRow();
    void addStrips();
    void listenToControls();

    bool headerRowOnly = false;

    void place (int x, int y, int width, int height);

    /** The content's size that the panel's present size calls for. */
    juce::Point<int> contentNeeds() const;
    void paintPanel (juce::Graphics& g, juce::Rectangle<int> area);

    /** The strip control a word names after its checks, or nullptr. */
    VuxCont* controlOf (int parameter) const;

    /** Shows and applies a change of a strip control's parameter, clamped to its range. */
    void applyChange (int slot, int channel, int value);

    /** Where a control is: strip and slot; false for a control of no strip. */
    bool locate (const juce::Component* control, int& channel, int& slot) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChMixerComp)
};
