/*
 * Runs a page of knobs and switches for one shown channel, beside a button and a small view for
 * each channel. bindControls ties the controls to the shown channel's parameters, so ChangeChannel
 * rebinds them before reading their values. Values coming in go through Kontrol_Change, which only
 * updates what is displayed; values set on the controls arrive as words in Action, which also
 * hands them to the processor. The wheels are split the same way between showWheel and the two
 * moved handlers. SetPosition places everything by one horizontal offset, which paintContent also
 * uses for the backdrop.
 */
#include "kontrols.h"

#include "plugin/PluginProcessor.h"
#include "widgets/ControlFaces.h"

namespace
{
    // Construction rectangles: knob k and switch k in row k / 5, column k % 5.
    constexpr int knobX0 = 60, knobY0 = 28, switchX0 = 75, switchY0 = 102, columnStep = 90, rowStep = 112;
    constexpr int knobW = 80, knobH = 56, switchW = 50, switchH = 26;

    constexpr int channelButtonStyle = 23, channelButtonW = 50, channelButtonH = 36;
    constexpr int channelButtonX = 620, channelButtonY = 38, channelButtonStepX = 60, channelButtonStepY = 50;

    constexpr int viewX = -8, viewY = 372, viewStepX = 244, viewStepY = 82, viewW = 240, viewH = 79;

    // The views reach 8 pixels left of the backdrop and 14 right of it (the
    // content centres the backdrop), and end 697 pixels down.
    constexpr int viewsMargin = 4;
    // Works out to a right edge of -8 + 732 + 240 = 964 and a bottom of 372 + 246 + 79 = 697;
    // neededSize builds on both.
    constexpr int lastViewRight = viewX + 3 * viewStepX + viewW, lastViewBottom = viewY + 3 * viewStepY + viewH;

    constexpr juce::uint32 backdropColour = 0xff202328, titleBarColour = 0xff191a1e,
                           panelEdgeColour = 0xffd9d9d9, titleCaptionColour = 0xffbbbbbb;
    constexpr int channelPanelHeight = 210;

    const char* const switchCaptions[kontrols::numControls] =
    {
        "ZN1 VOL / P1",   "ZN2 VOL / P2",   "ZN3 VOL / P3", "ZN4 VOL / P4",   "ZN5 VOL / P5",
        "FILTER 1 / DB1", "FILTER 2 / DB2", "ATTACK / DB3", "RELEASE / DB4",  "MOTION / DB5",
        "FX 1 / DB6",     "FX 2 / DB7",     "DELAY /DB8 ",  "REVERB / DB9",   "DLY FB / P6"
    };

    // Control 7 is row 1, column 2: its knob starts at 240, 140 and its switch at 255, 214.
    juce::Rectangle<int> knobPlace (int k)     { return { knobX0 + columnStep * (k % 5), knobY0 + rowStep * (k / 5), knobW, knobH }; }
    juce::Rectangle<int> switchHome (int k)    { return { switchX0 + columnStep * (k % 5), switchY0 + rowStep * (k / 5), switchW, switchH }; }

    void drawTitle (juce::Graphics& g, juce::Rectangle<int> area)
    {
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font ("Arial", 12.0f, juce::Font::bold));
        g.drawText ("CONTROL", area, juce::Justification::centred, true);
    }

    // Admits the block of 128 numbers per channel that starts at 256. Kontrol_Change and Action
    // test this before they look the number up or pass it on.
    bool isControllerParameter (int parameter) noexcept
    {
        return parameter >= 256 && parameter < 256 + kontrols::numChannels * 128;
    }
}

kontrols::kontrols (VareskAudioProcessor* p)
    : processor (p)
{
    scrolledArea.paintContent = [this] (juce::Graphics& g) { paintContent (g); };
    addAndMakeVisible (scrolledArea);

    buildWheels();
    buildControls();

    captionLabel = std::make_unique<VuxLabel>();
    captionLabel->fontName = "Arial";
    captionLabel->fontHeight = 12.0f;
    captionLabel->textColour = titleCaptionColour;
    captionLabel->justification = juce::Justification::centred;
    scrolledArea.content.addAndMakeVisible (*captionLabel);

    for (auto* group : { &knobs, &switches })
        for (auto* control : *group)
        {
            control->hoverReports = true;
            control->listeners.addIfNotAlreadyThere (this);
            scrolledArea.content.addAndMakeVisible (control);
        }

    bindControls();
    buildChannelButtons();
    buildChannelViews();

    backdrop = juce::Image (juce::Image::ARGB, backdropWidth, backdropHeight, true);
    {
        juce::Graphics g (backdrop);
        Back_Drop (g, 0, 0);
    }

    // Back_Drop drew at 0, 0 from the same rectangles the controls were built with, so picture and
    // controls still share one coordinate system here. SetPosition later shifts the controls by
    // offsetX and top, and paintContent shifts the picture equally.
    for (auto* group : { &knobs, &switches })
        for (auto* control : *group)
            control->SetBackground (backdrop);
}

kontrols::~kontrols()
{
    scrolledArea.content.removeAllChildren();
    removeAllChildren();
}

// With the backdrop centred, the space on its right has to hold the views' overhang plus the
// margin, and the left side gets as much. For a backdrop 950 wide that is 2 * (964 + 4) - 950 =
// 986, which puts the backdrop at 18 and its right limit at 18 + 968 = 986.
juce::Point<int> kontrols::neededSize() noexcept
{
    return { 2 * (lastViewRight + viewsMargin) - backdropWidth, lastViewBottom + viewsMargin };
}

std::unique_ptr<kontrols> kontrols::buildAsMainWindowShowsIt (VareskAudioProcessor& processor,
                                                              int mainWidth, int mainHeight)
{
    auto page = std::make_unique<kontrols> (&processor);
    page->setVisible (false);
    // Leaves 16 pixels at each side, 64 above and 20 below: a 1000 × 800 window gives a page of
    // 968 × 716.
    page->showInWorkArea ({ 16, 64, mainWidth - 32, mainHeight - 84 });
    return page;
}

void kontrols::showInWorkArea (juce::Rectangle<int> workArea)
{
    // The channel is chosen first, so the controls are bound before Get_GUI replays the stored
    // values. That replay also fills the channel views, which ChangeChannel does not touch, and
    // replaces the plain numbers it wrote with described values.
    ChangeChannel (0);
    SetPosition (workArea.getX(), workArea.getY(), workArea.getWidth(), workArea.getHeight());
    setVisible (true);
    Get_GUI();
}

//==============================================================================
void kontrols::buildWheels()
{
    pitchWheel = std::make_unique<WheelCnt> (64, 1, 0, false);
    pitchWheel->setBounds (-100, 90, 33, 130);
    modWheel = std::make_unique<WheelCnt> (0, 0, 0, false);
    modWheel->setBounds (-150, 90, 33, 130);

    // Placed left of the content and never shown: only their values follow
    // what arrives for the shown channel.
    for (auto* wheel : { pitchWheel.get(), modWheel.get() })
    {
        scrolledArea.content.addChildComponent (wheel);
        wheel->addChangeListener (this);
    }
}

void kontrols::buildControls()
{
    for (int k = 0; k < numControls; ++k)
    {
        const auto knobArea = knobPlace (k);
        auto* knob = knobs.add (new VuxCont (processor));
        knob->InitializeMe (0, {}, knobArea.getX(), knobArea.getY(), knobW, knobH, 0, 127, ControlFaces::knobStyle);

        const auto switchArea = switchHome (k);
        auto* button = switches.add (new VuxCont (processor));
        button->InitializeMe (0, {}, switchArea.getX(), switchArea.getY(), switchW, switchH, 0, 127, ControlFaces::switchStyle);
        button->faceLabel = juce::String (k % 5 + 1);
    }
}

void kontrols::buildChannelButtons()
{
    for (int i = 0; i < numChannels; ++i)
    {
        // The position in this array is the channel: Action_Button looks a clicked button up here,
        // so the buttons must be added in channel order.
        auto* button = channelButtons.add (new VuxBut (juce::String (i + 1), 0, channelButtonStyle, false, 12.0f, 20));
        button->textColour = 0xffffffff;
        button->homeX = channelButtonStepX * (i % 4);
        button->homeY = channelButtonStepY * (i / 4);
        button->listeners.addIfNotAlreadyThere (this);
        scrolledArea.content.addAndMakeVisible (button);
    }
}

void kontrols::buildChannelViews()
{
    for (int i = 0; i < numChannels; ++i)
    {
        auto* view = channelViews.add (new ChannelCntrClass (processor, i));
        view->scale = viewScaleBase;
        scrolledArea.content.addAndMakeVisible (view);
        view->addChangeListener (this);
    }
}

// Derives each control's id and channel from shownChannel, so it has to run again whenever that
// changes; otherwise the knobs would go on addressing the previous channel. Without a processor
// the group falls back to 0.
void kontrols::bindControls()
{
    const auto* map = processor != nullptr ? &processor->cntrState.dataOper : nullptr;

    const auto bind = [&] (VuxCont& control, int controller)
    {
        control.id = parameterFor (shownChannel, controller);
        control.channel = shownChannel;
        control.objType = map != nullptr ? map->parameterGroup[control.id] : 0;
    };

    for (int k = 0; k < numControls; ++k)
    {
        bind (*knobs[k], knobControllers[k]);
        bind (*switches[k], switchControllers[k]);
    }
}

int kontrols::currentValue (int parameter) const
{
    return processor != nullptr ? processor->cntrState.dataOper.values[parameter] : 0;
}

//==============================================================================
// The page's fixed rectangles, laid out at the content's size: the page's own
// where everything fits, larger where the page scrolls.
void kontrols::SetPosition (int x, int y, int width, int height)
{
    setBounds (x, y, width, height);
    scrolledArea.fit (getLocalBounds(), neededSize());

    // The content can be wider than the page once it scrolls, so the offset comes from the
    // content's width after fit and not from the width passed in.
    offsetX = offsetForWidth (scrolledArea.content.getWidth());
    top = 4;
    pageWidth = width;
    pageHeight = height;

    for (int k = 0; k < numControls; ++k)
    {
        // Placed from the construction rectangles and not from the current bounds, so repeated
        // calls do not add up the shift.
        knobs[k]->setBounds (knobPlace (k).translated (offsetX, top));
        switches[k]->setBounds (switchHome (k).translated (offsetX, top));
    }

    for (int i = 0; i < numChannels; ++i)
        channelButtons[i]->SetPosition (offsetX + channelButtonX + channelButtonStepX * (i % 4),
                                        channelButtonY + channelButtonStepY * (i / 4),
                                        channelButtonW, channelButtonH);

    pitchWheel->setBounds (offsetX - 100, 94, 33, 130);
    modWheel->setBounds (offsetX - 150, 94, 33, 130);

    for (int i = 0; i < numChannels; ++i)
    {
        channelViews[i]->scale = viewScaleBase * 0.5f;
        // View 5 is column 1, row 1: x = offsetX + 236, y = 454.
        channelViews[i]->setBounds (offsetX + viewX + viewStepX * (i % 4), viewY + viewStepY * (i / 4), viewW, viewH);
    }

    captionLabel->setBounds (offsetX + 730, 300, 160, 24);
}

juce::Rectangle<int> kontrols::channelButtonPanel() const
{
    // Read from the buttons' current bounds, so the panel follows SetPosition. With the first row
    // of buttons running from 620 to 850, the panel starts at 600 and is 230 + 40 = 270 wide.
    const int bx = channelButtons[0]->getX(), by = channelButtons[0]->getY();
    const int gw = channelButtons[3]->getRight() - bx;
    return { bx - 20, by - 10, gw + 40, channelPanelHeight };
}

// Only the corner between two scroll bars and the bars' tracks show the page
// itself; the content is opaque.
void kontrols::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backdropColour));
}

void kontrols::paintContent (juce::Graphics& g)
{
    auto* look = processor != nullptr ? &processor->cntrState.feelAndLook : nullptr;
    const auto& content = scrolledArea.content;

    if (look != nullptr)
        look->Make_QV6_ColorPanel (g, 0, 0, content.getWidth(), content.getHeight(), look->selectorPanelColour, true);

    // Drawn over the base panel and at the shift given to the knobs and switches, so the wells
    // painted in the picture stay beneath them.
    g.drawImageAt (backdrop, offsetX, top);

    const auto panel = channelButtonPanel();

    if (look != nullptr)
        look->Make_QV6_ColorPanel (g, panel.getX(), panel.getY(), panel.getWidth(), panel.getHeight(),
                                   look->controlsPanelColour, false);

    g.setColour (juce::Colour (panelEdgeColour));
    g.fillRoundedRectangle ((float) panel.getX(), (float) panel.getY(), 3.0f, (float) channelPanelHeight, 2.0f);
    g.fillRoundedRectangle ((float) panel.getRight(), (float) panel.getY(), 3.0f, (float) channelPanelHeight, 2.0f);

    g.setColour (juce::Colour (titleBarColour));
    g.fillRect (panel.getX(), top + 2, panel.getWidth(), 18);
    drawTitle (g, { panel.getX(), top, panel.getWidth(), 22 });
}

void kontrols::Back_Drop (juce::Graphics& g, int x, int y)
{
    auto* look = processor != nullptr ? &processor->cntrState.feelAndLook : nullptr;
    const auto wellColour = look != nullptr ? look->controlsPanelColour : 0xff141414;

    if (look != nullptr)
        look->Make_QV6_ColorPanel (g, x, y, backdropWidth, backdropHeight, backdropColour, true);
    else
        g.fillAll (juce::Colour (backdropColour));

    g.setColour (juce::Colour (wellColour));
    // Each well starts 4 pixels above its knob and is 106 high, 24 to 130 in the first row, which
    // takes in the knob, the caption and the switch ending at 128. The next row starts at 136,
    // leaving a gap of 6.
    for (int k = 0; k < numControls; ++k)
        g.fillRect (knobPlace (k).translated (x, y).withY (y + knobPlace (k).getY() - 4).withHeight (106));

    // Painted after the wells, which would otherwise cover these areas behind the knobs.
    g.setColour (juce::Colour (backdropColour));
    for (int k = 0; k < numControls; ++k)
        g.fillRect (knobPlace (k).translated (x + 8, y + 2).withSize (64, 54));

    const int titleX = x + knobX0, titleW = knobPlace (4).getRight() - knobX0;
    g.setColour (juce::Colour (wellColour));
    g.fillRect (titleX, y + 2, titleW, 18);
    drawTitle (g, { titleX, y, titleW, 22 });

    g.setColour (juce::Colours::white);
    g.setFont (juce::Font ("Arial", 11.0f, juce::Font::plain));

    for (int k = 0; k < numControls; ++k)
        g.drawText (switchCaptions[k], x + knobPlace (k).getX(), y + switchHome (k).getY() - 18, 80, 20,
                    juce::Justification::centred, true);
}

//==============================================================================
void kontrols::ChangeChannel (int channel)
{
    // A channel out of range leaves the page as it is; the shown channel itself is accepted and
    // has its values read again.
    if (! juce::isPositiveAndBelow (channel, numChannels))
        return;

    auto* previous = channelButtons[shownChannel];
    if (previous->lit)
    {
        previous->lit = false;
        previous->repaint();
    }

    shownChannel = channel;

    auto* current = channelButtons[shownChannel];
    if (! current->lit)
    {
        current->lit = true;
        current->repaint();
    }

    // Comes before the loop below because currentValue is asked for each control's new id.
    bindControls();

    for (auto* group : { &knobs, &switches })
        for (auto* control : *group)
        {
            const auto value = currentValue (control->id);
            control->ValueHasChanged (value, juce::String (value));
        }
}

// Shows a value without storing or sending it. The channel comes from the map, and subtracting
// that channel's first parameter number gives the controller. Matching entries in the channel's
// view are updated in any case, the page's knobs and switches only when the channel is shown.
void kontrols::Kontrol_Change (int parameter, int value)
{
    if (processor == nullptr || ! isControllerParameter (parameter))
        return;

    const auto& map = processor->cntrState.dataOper;
    const int channel = map.channel[parameter];
    const int controller = parameter - parameterFor (channel, 0);

    if (! juce::isPositiveAndBelow (channel, numChannels) || ! juce::isPositiveAndBelow (controller, 128))
        return;

    auto* view = channelViews[channel];
    const bool shown = channel == shownChannel;
    // Called only for a control on the page, so Get_GUI's pass over the other channels makes no
    // texts.
    const auto text = [&] { return processor->cntrState.zt3.GetParDes (map.displayCode[parameter], value); };

    // A controller with a knob and a switch (14-16) moves both, on the page
    // and in the channel's view, whether the channel is shown or not.
    for (int k = 0; k < numControls; ++k)
    {
        if (knobControllers[k] == controller)
        {
            if (shown)
                knobs[k]->ValueHasChanged (value, text());

            view->ChanCnt_QV6_Change (k, value);
        }

        if (switchControllers[k] == controller)
        {
            if (shown)
                switches[k]->ValueHasChanged (value, text());

            view->ChanCnt_QV6_Change (ChannelCntrClass::firstSwitchIndex + k, value);
        }
    }
}

// Replays the stored value of each listed controller on each channel through Kontrol_Change. One
// that is in both tables is replayed twice with the same value.
void kontrols::Get_GUI()
{
    for (int channel = 0; channel < numChannels; ++channel)
        for (auto* controllers : { knobControllers, switchControllers })
            for (int k = 0; k < numControls; ++k)
            {
                const auto parameter = parameterFor (channel, controllers[k]);
                Kontrol_Change (parameter, currentValue (parameter));
            }
}

// Shows an incoming wheel value: on the page's wheel only for the shown channel and limited to its
// range, on the channel's view in either case and as passed. The page wheel's field is set
// directly and no change message is sent from here, so the value does not go out again through
// changeListenerCallback.
void kontrols::showWheel (WheelCnt& pageWheel, void (ChannelCntrClass::*setViewWheel) (int), int channel, int value)
{
    if (! juce::isPositiveAndBelow (channel, numChannels))
        return;

    if (channel == shownChannel)
    {
        const auto v = juce::jlimit (pageWheel.minValue, pageWheel.maxValue, (float) value);

        if (v != pageWheel.value)
        {
            pageWheel.value = v;
            pageWheel.repaint();
        }
    }

    (channelViews[channel]->*setViewWheel) (value);
}

void kontrols::Wheel_Pb_Change (int channel, int value)
{
    showWheel (*pitchWheel, &ChannelCntrClass::setPitchWheel, channel, value);
}

void kontrols::Wheel_Md_Change (int channel, int value)
{
    showWheel (*modWheel, &ChannelCntrClass::setModWheel, channel, value);
}

//==============================================================================
void kontrols::Value_SC_Changed (VuxCont*, juce::uint64 word)
{
    Action (word);
}

void kontrols::Action (juce::uint64 word)
{
    const int kind = SelectionMessage::kind (word);
    const int parameter = SelectionMessage::extra (word);
    const int channel = SelectionMessage::channel (word);
    const int value = SelectionMessage::value (word);

    if (processor == nullptr || ! isControllerParameter (parameter))
        return;

    switch (kind)
    {
        case 1:
        case 6:
            // For the shown channel the display follows first, so a controller with both a knob
            // and a switch moves them together; PARAM_CHANGE runs for the other channels too.
            if (channel == shownChannel)
                Kontrol_Change (parameter, value);

            processor->PARAM_CHANGE (parameter, value);
            break;

        case 2:
            captionLabel->text = processor->cntrState.GetCapDescription (parameter);
            captionLabel->repaint();
            break;

        case 3:
            captionLabel->text = {};
            captionLabel->repaint();
            break;

        default:
            break;
    }
}

void kontrols::Action_Button (VuxBut* button, int)
{
    // indexOf gives -1 for a button that is not a channel button, and the click is then ignored.
    const auto channel = channelButtons.indexOf (button);

    if (channel >= 0)
        ChangeChannel (channel);
}

void kontrols::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    for (int i = 0; i < numChannels; ++i)
        if (source == channelViews[i])
        {
            ChangeChannel (i);
            return;
        }

    // A change message carries no value, so the wheel's present position is read.
    if (source == pitchWheel.get())
        pitchWheelMoved ((int) pitchWheel->value);
    else if (source == modWheel.get())
        modWheelMoved ((int) modWheel->value);
}

// Turns the wheel's 0-127 into a 14 bit bend by multiplying by 128: 64 gives 8192, the centre, and
// 127 gives 16256. The event word's value << 7 is the same product.
void kontrols::pitchWheelMoved (int value)
{
    if (processor == nullptr)
        return;

    auto& state = processor->cntrState;
    // The MIDI message counts channels from 1 and the event word from 0, so shown channel 0 goes
    // out as 1 here but as 0 in the word.
    const auto midiChannel = shownChannel + 1;
    value = juce::jlimit (0, 127, value);

    state.Send_PchBn_Message (midiChannel, value * 128, false);
    state.SendH_Message (juce::MidiMessage::pitchWheel (midiChannel, value * 128));
    state.Update_GUI_32_as (DisplayWords::eventWord (DisplayWords::pitchBendEvent, shownChannel, 0, value << 7));
}

// Unlike the bend, the limited value goes out unscaled. The channel is again counted from 1 in the
// message and from 0 in the event word.
void kontrols::modWheelMoved (int value)
{
    if (processor == nullptr)
        return;

    auto& state = processor->cntrState;
    value = juce::jlimit (0, 127, value);

    state.Send_cc_Message (shownChannel + 1, value);
    state.Update_GUI_32_as (DisplayWords::eventWord (DisplayWords::controllerEvent, shownChannel, 1, value));   // controller 1: the modulation wheel
}
