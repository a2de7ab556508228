#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "mainwindow/ChannelCntrClass.h"
#include "panels/PanelCode.h"
#include "widgets/ScrolledPage.h"
#include "widgets/SelectionMessage.h"
#include "widgets/TormRes.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/VuxCont.h"
#include "widgets/VuxContListener.h"
#include "widgets/VuxLabel.h"
#include "widgets/WheelCnt.h"
#include "widgets/vuxbutListener.h"

class VareskAudioProcessor;

//==============================================================================
/** The controls page: 15 knobs and 15 switches that send fixed controllers
    to the shown channel, 16 channel buttons and 16 small views of where every
    channel's controls stand. A move goes to the host parameter of the
    controller (256 + channel * 128 + controller) through PARAM_CHANGE, which
    sends it to the instrument; values that arrive come back through
    Kontrol_Change and the wheel changes. Message thread only.
*/
class kontrols  : public juce::Component,
                  public VuxContListener,
                  public vuxbutListener,
                  public juce::ChangeListener,
                  public juce::ChangeBroadcaster
{
public:
    explicit kontrols (VareskAudioProcessor* processor);
    ~kontrols() override;

    static constexpr int numControls = 15;
    static constexpr int numChannels = 16;
    static constexpr int backdropWidth = 950, backdropHeight = 358;

    /** The content's least size: every channel view whole, with a margin as
        wide as the top one beside and below the views. A smaller page scrolls. */
    static juce::Point<int> neededSize() noexcept;
    static constexpr int panelCode = controlsPagePanel;

    /** The controller each knob and each switch sends, by index k (row k / 5,
        column k % 5). Controllers 14-16 have a knob and a switch. */
    static constexpr int knobControllers[numControls]   = { 19, 20, 21, 22, 23, 4, 5, 6, 7, 14, 15, 16, 17, 18, 24 };
    static constexpr int switchControllers[numControls] = { 31, 32, 33, 34, 36, 8, 9, 10, 11, 12, 13, 14, 15, 16, 37 };

    /** The host parameter of a controller on a channel (0-15). */
    static int parameterFor (int channel, int controller) noexcept    { return 256 + channel * 128 + controller; }

    /** Makes the page as the main window shows it in a window of that size,
        on channel 1 with every view up to date. */
    static std::unique_ptr<kontrols> buildAsMainWindowShowsIt (VareskAudioProcessor& processor,
                                                               int mainWidth, int mainHeight);

    /** What showing the page does to the page: channel 1, placed in the
        main window's work area, visible, every view refreshed. */
    void showInWorkArea (juce::Rectangle<int> workArea);

    void SetPosition (int x, int y, int width, int height);
    void ChangeChannel (int channel);
    void Kontrol_Change (int parameter, int value);
    void Get_GUI();
    void Wheel_Pb_Change (int channel, int value);
    void Wheel_Md_Change (int channel, int value);
    void Action (juce::uint64 word);

    /** Paints the page's fixed artwork; drawn once into backdrop at construction. */
    void Back_Drop (juce::Graphics& g, int x, int y);

    /** Paints the scrolled content: the panel, the backdrop and the channel buttons' panel. */
    void paintContent (juce::Graphics&);

    void paint (juce::Graphics&) override;
    void resized() override {}
    void Value_SC_Changed (VuxCont* control, juce::uint64 word) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void Action_Button (VuxBut* button, int id) override;

    //==============================================================================
    VareskAudioProcessor* processor;
    juce::Rectangle<int> savedBounds;                   // kept while the page is parked
    WidgetEventQueue eventQueue;                        // part of the panel protocol; the page posts nothing
    std::unique_ptr<WheelCnt> modWheel;                 // child, hidden
    std::unique_ptr<WheelCnt> pitchWheel;               // child, hidden
    std::unique_ptr<VuxLabel> captionLabel;             // child: the caption of the control under the mouse
    int shownChannel = 0;
    float viewScaleBase = 1.0f;
    int offsetX = 0, top = 4, pageWidth = 0, pageHeight = 0;
    juce::OwnedArray<ChannelCntrClass> channelViews;
    juce::OwnedArray<VuxBut> channelButtons;
    juce::OwnedArray<VuxCont> knobs;
    juce::OwnedArray<VuxCont> switches;
    juce::Image backdrop;

    /** The page's holder of the look filed under this name: never added as a
        child, so it draws nothing; the pictures filed under it are loaded by
        the widgets that show them. */
    TormRes tormRes;

    /** Holds every child but the hidden wheels, laid out at the content's
        size; it scrolls where the page is smaller than the content needs. */
    ScrolledPage scrolledArea;

private:
    static int offsetForWidth (int width) noexcept     { return (width - backdropWidth) / 2; }

    void buildWheels();
    void buildControls();
    void buildChannelButtons();
    void buildChannelViews();
    void bindControls();

    /** A wheel value that arrived for a channel: the page's wheel when the
        channel is shown, and the channel's view. */
    void showWheel (WheelCnt& pageWheel, void (ChannelCntrClass::*setViewWheel) (int), int channel, int value);

    /** Sends a wheel's move from the page and tells every display. */
    void pitchWheelMoved (int value);
    void modWheelMoved (int value);

    int currentValue (int parameter) const;
    juce::Rectangle<int> channelButtonPanel() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (kontrols)
};
