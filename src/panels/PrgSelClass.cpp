/*
 * Shows one channel's program as a front panel of bound controls, with a program list that can
 * cover it. DisplayMePrgSel is the centre: it reads the program's record, fills the LCD, arranges
 * the organ or the synthesizer face, and then loads the current values. The controls are a fixed
 * pool: an arrangement records rectangles with setLayout, bindControl ties them to parameters, and
 * activeCount tells how many are in use. Requests to show a program wait on a one-shot timer, so
 * the channel must already be set when they come due. The controls, the list and the chain
 * selector report back in message words, which become parameter changes, redisplays or calls to
 * the listeners.
 */
#include "PrgSelClass.h"

#include "device/BoundedBytes.h"
#include "panels/FxcSelClass.h"
#include "panels/PanelParking.h"
#include "plugin/PluginProcessor.h"
#include "widgets/ControlFaces.h"
#include "widgets/PictureList.h"
#include "widgets/Placement.h"
#include "widgets/SelectionMessage.h"

namespace
{
    // What the panel reads of a program record.
    constexpr int minimumProgramBytes = 50;
    constexpr int categoryByte = 30, subTypeByte = 31, engineByte = 157;
    constexpr int organEngineMarker = 120;

    // A click on a value box reports its release.
    constexpr int valueBoxReleasedKind = 4;
    // Numbers outside this range are not looked up at all: readProgram answers them with default
    // facts.
    constexpr int firstProgram = 1, lastProgram = 8191;

    // The controllers whose controls are two-state buttons; every other one is a knob.
    constexpr int buttonControllers[] = { 29, 64, 66, 80, 81, 82, 83, 85, 86, 87, 89, 90 };
    constexpr int drawbarStyle = 77;
    // Replaces the knob's height when a listed controller turns out to be a two-state button.
    constexpr int switchHeight = 50;

    // The organ front panel leaves these out of its controller lists: its own
    // switches, and controllers its face already stands for.
    constexpr int organOwnControllers[] = { 12, 13, 22, 23, 24, 25, 26, 27, 28,
                                            80, 81, 82, 83, 85, 86, 87, 89, 90 };

    constexpr int firstHoverIndex = 7;              // the mix controls show no caption
    constexpr int numMixControls = 7;
    // The organ divides the pool by index: 0-6 mix controls, 7-15 drawbars, 16-24 switches, 25-30
    // top knobs, and from 31 on the low knobs. The ranges must stay adjacent, because
    // placeControllerLists goes on from the highest index bound so far. The synthesizer has only
    // the mix controls in fixed places, so its knobs start at 7.
    constexpr int firstDrawbarIndex = 7, firstSwitchIndexOrgan = 16, firstTopKnobIndex = 25;
    constexpr int numTopKnobs = 6;
    // The organ's controls below the FrontPanelTables::drawbars: eight to a row (the last ends
    // at x 946), so a program's usual set fits in the one row that the panel
    // has room for at the default size; a ninth starts a second row.
    constexpr int lowKnobX = 312, lowKnobY = 416, lowKnobStepX = 80, lowKnobStepY = 86, lowKnobLastX = 872;
    constexpr int synthKnobX = 10, synthKnobY = 230, synthKnobW = 88, synthKnobH = 80;
    // The step is used twice: as the height from one row to the next, which leaves 10 pixels under
    // a knob 80 high, and as the width one knob counts for when the knobs per row are worked out.
    constexpr int synthRowStep = 90, synthRowMargin = 20;

    // The front panel's content keeps this much room right of and below its
    // last control, as the faces keep left of their first.
    constexpr int faceContentMargin = 10;

    constexpr juce::uint32 organFill = 0xff131313, footageColour = 0xff2cadd3;
    constexpr juce::uint32 panelCaptionColour = 0xffe6c86c;
    // Holds only until GetPositions or the list gives the LCD its place.
    constexpr int lcdBuildX = 50, lcdBuildY = 34;

    // VP TABLE stands where its face has no control at any width. The organ:
    // in the top band right of the LCD (to x 290), above the top knobs (from
    // y 36), as far right as the panel allows. The synthesizer: at the left
    // below the LCD's caption (to y 190), above the knob rows (from y 230).
    constexpr int openerW = 100, openerH = 22, openerMargin = 8;
    constexpr int organOpenerX = 375, organOpenerLeftmost = 292, organOpenerY = 4;
    constexpr int synthOpenerX = 10, synthOpenerY = 200;

    // Indexed by the cap number of each entry in FrontPanelTables::drawbars, so the order here
    // must match those numbers.
    const char* const drawbarCaps[] = { "VuxResor_drawbar_brown", "VuxResor_drawbar_white", "VuxResor_drawbar_black" };
    const char* const organFaceName = "PrgSelClass_hx9_panel_w_shadow";
    const char* const synthFaceName = "PrgSelClass_piano_panel_w_shadow";

    template <typename Table>
    bool tableHolds (const Table& table, int value)
    {
        return std::find (std::begin (table), std::end (table), value) != std::end (table);
    }
}

//==============================================================================
PrgSelClass::PrgSelClass (VareskAudioProcessor* p)
    : processor (p)
{
    // An opaque component must cover its whole area in paint(), which is why paint() fills
    // everything.
    setOpaque (true);
    auto& state = processor->cntrState;

    // The callbacks run whenever the front panel paints or its content changes size, so what they
    // call has to cope with a panel that has no program yet.
    frontPanel.paintContent = [this] (juce::Graphics& g) { paintFrontPanel (g); };
    frontPanel.contentResized = [this] { frontPanelResized(); };
    addAndMakeVisible (frontPanel);

    programList = std::make_unique<ProgPanel> (state);
    addChildComponent (*programList);
    programList->park();

    // The list's buttons report to this panel, not to the list: Action_Button below sorts them
    // into banks, categories, exit and keypad.
    for (auto* button : programList->allButtons())
        button->listeners.addIfNotAlreadyThere (this);

    programList->list->addChangeListener (this);

    lcd = std::make_unique<LCD_Comp> (0, lcdWidth, lcdHeight);
    lcd->scale = 1.0f;
    lcd->setBounds (lcdBuildX, lcdBuildY, lcdWidth, lcdHeight);
    frontPanel.content.addAndMakeVisible (*lcd);
    lcd->repaint();
    lcd->addChangeListener (this);

    // Filled with zeros to full length first, because juce::Array::set appends when the index lies
    // past the end: setting index 25 in an empty column would put the value at index 0.
    for (auto* column : { &layoutX, &layoutY, &layoutW, &layoutH })
        column->insertMultiple (0, 0, numControls);

    // All controls are built once and stay hidden until bound. Changing programs only binds them
    // anew, so pointers to them and their listeners stay valid for the panel's life.
    for (int i = 0; i < numControls; ++i)
    {
        auto* control = controls.add (new VuxCont (processor));
        frontPanel.content.addChildComponent (control);
        control->listeners.addIfNotAlreadyThere (this);
        control->hoverReports = i >= firstHoverIndex;
    }

    // Worked out once for the controllers 0-127, so that arranging needs only an index. The index
    // must be checked before use, as placeControllerLists does.
    for (int n = 0; n < 128; ++n)
        controllerStyles[n] = (juce::uint8) (tableHolds (buttonControllers, n) ? ControlFaces::switchStyle
                                                                              : ControlFaces::knobStyle);

    captionLabel = std::make_unique<VuxLabel>();
    captionLabel->fontName = "Arial";
    captionLabel->fontHeight = 12.0f;
    captionLabel->textColour = panelCaptionColour;
    captionLabel->justification = juce::Justification::centred;
    captionLabel->setBounds (50, 176, 200, 14);
    frontPanel.content.addAndMakeVisible (*captionLabel);

    vinfoOpener = std::make_unique<VuxBut> ("VP TABLE", vinfoOpenerId, 7, false, 11.0f, 20);
    vinfoOpener->imageLook = false;
    vinfoOpener->textColour = 0xffffffff;
    vinfoOpener->listeners.addIfNotAlreadyThere (this);
    frontPanel.content.addAndMakeVisible (*vinfoOpener);
    placeVinfoOpener();
}

PrgSelClass::~PrgSelClass()
{
    // The timer stops first, so that no waiting redisplay can reach controls that are being taken
    // down.
    stopTimer();
    frontPanel.content.removeAllChildren();
    removeAllChildren();
    chainSelector.reset();
}

std::unique_ptr<PrgSelClass> PrgSelClass::buildAsMainWindowShowsIt (VareskAudioProcessor& p)
{
    auto panel = std::make_unique<PrgSelClass> (&p);
    panel->setVisible (false);
    return panel;
}

void PrgSelClass::addPrgSelListener (PrgSelListener* listener)
{
    // A listener added twice is still told once.
    prgSelListeners.addIfNotAlreadyThere (listener);
}

//==============================================================================
void PrgSelClass::showForChannel (int newChannel, int newProgram, juce::Rectangle<int> area)
{
    // The list is set to show everything, the same filter the ALL button applies, before the
    // program is selected: a filter left from an earlier use could hide its row.
    auto& list = *programList->list;
    list.channel = newChannel;
    list.selectionType = selectionType;
    programList->applyFilter (4, 0);
    list.SelectItem (newProgram, false);

    // Sets the channel before the redisplay is requested. DisplayMePrgSel drops a request whose
    // channel is not the current one.
    ShowMePrgSel (newChannel, area.getX(), area.getY(), area.getWidth(), area.getHeight());

    // The highlight word makes the main window redisplay too, but only for a
    // program the list holds: without this, a missing program would leave the
    // controls bound to the channel shown before.
    requestRedisplay (newChannel, newProgram);
}

// Parking shrinks the panel to 50 x 50, and resized() still fits the front panel to that size;
// dropping the request keeps the arrangement itself out of it. A panel that is already hidden
// keeps the bounds it saved before.
void PrgSelClass::hideAndPark()
{
    // A redisplay after this would lay the controls out for the parked size.
    pending = false;
    stopTimer();
    PanelParking::park (*this, shown, savedBounds, { parkedX, parkedY });
}

// Places the panel and makes it current, but binds no controls: until DisplayMePrgSel runs they
// still belong to whatever was shown before. The size is also kept in panelWidth and panelHeight,
// from which the list is laid out whenever it opens.
void PrgSelClass::ShowMePrgSel (int newChannel, int x, int y, int w, int h)
{
    channel = newChannel;
    shown = true;
    setVisible (true);
    processor->cntrState.recordCurrentPanel (panelCode);

    panelWidth = w;
    panelHeight = h;
    setBounds (x, y, w, h);

    // The list mode outlasts hiding and showing. When the list was open it has to be laid out
    // again for the new size and brought back over the panel.
    if (listMode)
    {
        programList->PrgShowMe (channel, panelWidth, panelHeight);
        bringListToFront();
    }
}

//==============================================================================
PrgSelClass::ProgramFacts PrgSelClass::readProgram (int programNumber) const
{
    // A number out of range, or a record that is missing or shorter than minimumProgramBytes,
    // leaves the facts at their defaults, so the caller gets a usable answer for any number.
    ProgramFacts facts;

    if (programNumber < firstProgram || programNumber > lastProgram)
        return facts;

    const auto record = processor->cntrState.zt3.programBank->store.recordPayload (programNumber);
    const BoundedBytes bytes (record);

    if (bytes.size < minimumProgramBytes)
        return facts;

    facts.category = bytes.s8 (categoryByte);
    facts.subType = bytes.s8 (subTypeByte);
    facts.organ = bytes.u8 (engineByte) == organEngineMarker;
    return facts;
}

// Puts a program on the panel: the LCD first, then the face and its bindings, then the values. It
// also runs while the list is open, so the front panel is up to date when the list closes.
void PrgSelClass::DisplayMePrgSel (int newChannel, int newProgram)
{
    // A delayed request may come due after the panel has moved to another channel; it must not
    // bind the controls back to the old one.
    if (newChannel != channel)
        return;

    // The selector was opened on a slot of the program shown until now.
    if (chainSelectorShown)
        closeChainSelector();

    const auto facts = readProgram (newProgram);
    // Channels count from 0 inside and from 1 on the LCD: channel 0 reads "Ch. 1".
    lcd->Set_LCD (newProgram, facts.category, facts.subType,
                  processor->cntrState.zt3.programBank->GETNAME (newProgram),
                  DataMBHolderClass::CategoryPrg_M (facts.category),
                  "Ch. " + juce::String (newChannel + 1),
                  facts.organ ? "HX9" : "VORQ");

    channel = newChannel;
    program = newProgram;

    // The kind passed here decides whether the backdrop is painted anew. The organ has a kind of
    // its own; any other program uses its category, so two programs of one category share the same
    // backdrop.
    if (facts.organ)
        arrangeFrontPanel (organBackdrop, &PrgSelClass::Arrange_HX9);
    else
        arrangeFrontPanel (facts.category, &PrgSelClass::Arrange_VORQ);

    // Must follow the arrangement, which decides which parameter each control stands for.
    showCurrentValues();

    // With the list open, the LCD lies on the list and has to stay there.
    if (! listMode)
        GetPositions();

    repaint();
}

// On the front panel the LCD scrolls with the controls, over the list with
// the list.
void PrgSelClass::GetPositions()
{
    if (lcd->getParentComponent() != &frontPanel.content)
        frontPanel.content.addAndMakeVisible (*lcd);

    lcd->setTopLeftPosition (lcdFrontX, lcdFrontY);
}

// A later request overwrites an earlier one that is still waiting: after requests for programs 5,
// 6 and 7 in quick succession, 7 is the one displayed.
void PrgSelClass::requestRedisplay (int newChannel, int newProgram)
{
    pendingChannel = newChannel;
    pendingProgram = newProgram;
    pending = true;
    // The wait is a promise to the user that a burst of changes is arranged once.
    startOneShot (redisplayDelayMs);
}

void PrgSelClass::whenDue()
{
    // Cleared before the display, so that a request made while it runs is not wiped out
    // afterwards.
    pending = false;
    DisplayMePrgSel (pendingChannel, pendingProgram);
}

//==============================================================================
bool PrgSelClass::HX9ControlExist (int controller)
{
    // True means the organ face leaves the controller out of the lists: 80 is skipped, while 64 is
    // not in the table and gets a button there.
    return tableHolds (organOwnControllers, controller);
}

// Only records the rectangle. The control moves when bindControl next reads it, so a change of
// layout made after binding has no effect until the control is bound again.
void PrgSelClass::setLayout (int index, int x, int y, int w, int h)
{
    layoutX.set (index, x);
    layoutY.set (index, y);
    layoutW.set (index, w);
    layoutH.set (index, h);
}

// Every arrangement needs this before its first binding: bindControl only ever raises activeCount,
// and controls the new program doesn't use would otherwise stay in view.
void PrgSelClass::hideAllControls()
{
    for (auto* control : controls)
        control->setVisible (false);

    activeCount = 0;
}

// Ties a pooled control to a parameter at the rectangle recorded for its index. Call setLayout and
// SetBackdrop first, since both the rectangle and the background are taken here. A caller that
// wants a face label must set it afterwards, because whatever the last program left on the control
// is cleared.
VuxCont& PrgSelClass::bindControl (int index, int parameter, const juce::String& caption, int min, int max, int style)
{
    auto& map = processor->cntrState.dataOper;
    auto& control = *controls[index];

    control.InitializeMe (parameter, caption, layoutX[index], layoutY[index], layoutW[index], layoutH[index],
                          min, max, style);
    control.objType = map.parameterGroup[parameter];
    control.channel = channel;
    control.faceLabel.clear();
    control.valueNames.clear();
    control.SetBackground (backdrop);
    control.setVisible (true);

    // Binding index 24 makes the count 25, so the next free control is always at activeCount. This
    // holds only while indexes are bound without gaps, as the arrangements do.
    activeCount = juce::jmax (activeCount, index + 1);
    return control;
}

void PrgSelClass::placeMixControls (const FrontPanelTables::MixControl (&table)[7])
{
    auto& map = processor->cntrState.dataOper;

    for (int k = 0; k < numMixControls; ++k)
    {
        const auto& mix = table[k];
        // Each channel owns 16 consecutive parameters, one per slot: slot 3 of channel 2 is
        // parameter 35.
        const int parameter = channel * 16 + mix.slot;
        setLayout (k, mix.x, mix.y, mix.w, mix.h);
        bindControl (k, parameter, mix.caption, map.minimum[parameter], map.maximum[parameter], mix.style);

        // The places are found by slot, not by position, so the two mix tables may list the slots
        // in different orders.
        if (mix.slot == 0) insertIndex = k;
        if (mix.slot == 3) aux1FxIndex = k;
        if (mix.slot == 6) aux2FxIndex = k;
    }
}

void PrgSelClass::Arrange_HX9()
{
    // The picture has to be loaded before SetBackdrop, which paints from it.
    face = PictureList::load (organFaceName);
    hideAllControls();
    SetBackdrop();
    placeMixControls (FrontPanelTables::organMix);

    // Each channel has a block of 128 controllers; channel 2 starts 256 after firstController.
    const int controllerBase = DATA_OPER::firstController + channel * 128;

    for (int i = 0; i < 9; ++i)
    {
        const int index = firstDrawbarIndex + i;
        setLayout (index, FrontPanelTables::drawbarX (i), FrontPanelTables::drawbarY, FrontPanelTables::drawbarW, FrontPanelTables::drawbarH);
        auto& drawbar = bindControl (index, controllerBase + FrontPanelTables::drawbars[i].controller, {}, 0, 127, drawbarStyle);
        drawbar.images[0] = PictureList::load (drawbarCaps[FrontPanelTables::drawbars[i].cap]);
    }

    firstSwitchIndex = firstSwitchIndexOrgan;

    for (int i = 0; i < 9; ++i)
    {
        const int index = firstSwitchIndex + i;
        setLayout (index, FrontPanelTables::switchX (i), FrontPanelTables::switchY, FrontPanelTables::switchW, FrontPanelTables::switchH);

        // A switch is too low for a caption above its button: the caption goes on the button.
        auto& organSwitch = bindControl (index, controllerBase + FrontPanelTables::organSwitches[i].controller, {}, 0, 127, ControlFaces::switchStyle);
        // Set after bindControl, which clears the label.
        organSwitch.faceLabel = FrontPanelTables::organSwitches[i].caption;
    }

    // Places only. placeControllerLists binds as many of these, and of the low knobs after them,
    // as the program's lists call for, so the top knobs fill up first.
    for (int k = 0; k < numTopKnobs; ++k)
        setLayout (firstTopKnobIndex + k, FrontPanelTables::topKnobX (k), FrontPanelTables::topKnobY, FrontPanelTables::knobW, FrontPanelTables::knobH);

    // Indexes 31-38 stand at x 312, 392 and so on to 872. The knob at 872 ends the row, so index
    // 39 starts again at x 312, one step down at y 502.
    for (int index = firstTopKnobIndex + numTopKnobs, x = lowKnobX, y = lowKnobY; index < numControls; ++index)
    {
        setLayout (index, x, y, FrontPanelTables::knobW, FrontPanelTables::knobH);

        if (x >= lowKnobLastX)
        {
            x = lowKnobX;
            y += lowKnobStepY;
        }
        else
        {
            x += lowKnobStepX;
        }
    }

    placeControllerLists (true);
}

void PrgSelClass::Arrange_VORQ()
{
    face = PictureList::load (synthFaceName);
    SetBackdrop();
    hideAllControls();
    placeMixControls (FrontPanelTables::synthMix);

    // A width of 950 gives (950 - 20) / 90 = 10 knobs to a row. They advance by 88, not 90, so the
    // tenth ends at x 890, well inside the content.
    const int perRow = (arrangedWidth - synthRowMargin) / synthRowStep;

    for (int index = numMixControls, placed = 1, x = synthKnobX, y = synthKnobY; index < numControls; ++index, ++placed)
    {
        setLayout (index, x, y, synthKnobW, synthKnobH);

        // The count starts at 1, so with ten to a row the knob at index 16 ends the first row and
        // index 17 starts the second. In a width too small for a single knob each one gets its own
        // row, and testing that first avoids dividing by zero.
        if (perRow <= 0 || placed % perRow == 0)
        {
            x = synthKnobX;
            y += synthRowStep;
        }
        else
        {
            x += synthKnobW;
        }
    }

    placeControllerLists (false);
}

// Binds the controllers of the channel's lists, in list order, to the controls after the fixed
// ones: from index 25 on the organ and from 7 on the synthesizer. It stops without a word when the
// pool is used up.
void PrgSelClass::placeControllerLists (bool leaveOutOrganControls)
{
    auto& map = processor->cntrState.dataOper;
    const auto lists = processor->cntrState.vpHolder.getChannelLists (channel);

    for (int list = 0; list < VP_HolderClass::numLists; ++list)
    {
        // The count is held to the length of the list, so a bad one can't run past its entries.
        const int count = juce::jlimit (0, (int) VP_HolderClass::maxEntries, lists.counts[list]);

        for (int entry = 0; entry < count; ++entry)
        {
            if (activeCount >= numControls)
                return;

            const int controller = lists.controllers[list][entry];

            // A larger number would read past controllerStyles and reach into the next channel's
            // block of parameters. A skipped entry leaves no gap on the panel, because the next
            // one takes the same control.
            if (controller > 127 || (leaveOutOrganControls && HX9ControlExist (controller)))
                continue;

            const int k = activeCount;
            const int style = controllerStyles[controller];

            // Must come before bindControl, which reads the height. The next arrangement sets the
            // full height again.
            if (style == ControlFaces::switchStyle)
                layoutH.set (k, switchHeight);

            const int parameter = DATA_OPER::firstController + channel * 128 + controller;
            bindControl (k, parameter, map.getCaption (parameter), 0, 127, style);
        }
    }
}

void PrgSelClass::showCurrentValues()
{
    auto& state = processor->cntrState;

    // Every control below activeCount is bound, so its id is a parameter number.
    for (int i = 0; i < activeCount; ++i)
    {
        const int parameter = controls[i]->id;
        const int value = state.dataOper.values[parameter];
        controls[i]->ValueHasChanged (value, state.zt3.GetParDes (state.dataOper.displayCode[parameter], value));
    }
}

//==============================================================================
void PrgSelClass::SetBackdrop()
{
    // An arrangement of the same kind reuses the image. A change of size is not noticed here:
    // frontPanelResized resets drawnBackdropKind to force a new one.
    if (backdropKind == drawnBackdropKind)
        return;

    drawnBackdropKind = backdropKind;
    // At least one pixel each way, because the content may have no size yet and an image can't be
    // empty.
    backdrop = juce::Image (juce::Image::ARGB, juce::jmax (1, frontPanel.content.getWidth()),
                            juce::jmax (1, frontPanel.content.getHeight()), true);
    juce::Graphics g (backdrop);
    paintBackdrop (g);
}

void PrgSelClass::paintBackdrop (juce::Graphics& g)
{
    if (backdropKind == organBackdrop)
        paintOrganBackdrop (g);
    else
        paintSynthBackdrop (g);
}

void PrgSelClass::paintOrganBackdrop (juce::Graphics& g)
{
    g.fillAll (juce::Colour (organFill));
    // Source and destination have the same size in these two calls, so the cheek and the face are
    // drawn unscaled.
    g.drawImage (face, 0, FrontPanelTables::organFaceY, FrontPanelTables::organCheekW, FrontPanelTables::organFaceH, 0, 0, FrontPanelTables::organCheekW, FrontPanelTables::organFaceH);
    g.drawImage (face, FrontPanelTables::organFaceX, FrontPanelTables::organFaceY, FrontPanelTables::organFaceW, FrontPanelTables::organFaceH, 0, 0, FrontPanelTables::organFaceW, FrontPanelTables::organFaceH);

    g.setFont (juce::Font ("Arial", 13.0f, juce::Font::plain));
    g.setColour (juce::Colour (footageColour));

    for (int i = 0; i < 9; ++i)
        g.drawText (FrontPanelTables::drawbars[i].footage, FrontPanelTables::drawbarX (i) - 2, FrontPanelTables::footageY, FrontPanelTables::drawbarW, FrontPanelTables::footageH, juce::Justification::centred);

    const auto centre = [] (int switchIndex) { return (float) (FrontPanelTables::switchX (switchIndex) + FrontPanelTables::switchW / 2); };
    const auto foot = (float) (FrontPanelTables::drawbarY - FrontPanelTables::bracketFoot);

    // Each bracket joins two switch centres: a line down at either end, then a short piece of
    // length reach inward along the foot, with the title centred between the ends.
    for (auto& bracket : FrontPanelTables::switchBrackets)
    {
        const float c1 = centre (bracket.first), c2 = centre (bracket.last);
        const auto top = (float) (FrontPanelTables::drawbarY - bracket.rise);
        g.drawLine (c1, top, c1, foot);
        g.drawLine (c2, top, c2, foot);
        g.drawLine (c1, foot, c1 + (float) bracket.reach, foot);
        g.drawLine (c2 - (float) bracket.reach, foot, c2, foot);
        g.drawText (bracket.title, (int) c1, FrontPanelTables::drawbarY - 24, (int) (c2 - c1), 12, juce::Justification::centred);
    }

    const int width = frontPanel.content.getWidth();

    // Past the face's own width, a strip of the picture is stretched over the remainder. At or
    // below that width there is nothing left to cover.
    if (width > FrontPanelTables::organFaceW)
        g.drawImage (face, FrontPanelTables::organFaceX + FrontPanelTables::organFaceW, FrontPanelTables::organFaceY, width - FrontPanelTables::organFaceW, FrontPanelTables::organFaceH,
                     FrontPanelTables::organStretchX, 0, FrontPanelTables::organStretchW, FrontPanelTables::organFaceH);
}

void PrgSelClass::paintSynthBackdrop (juce::Graphics& g)
{
    auto& look = processor->cntrState.feelAndLook;
    const auto& content = frontPanel.content;
    look.Make_QV6_ColorPanel (g, 0, 0, content.getWidth(), content.getHeight(), look.selectorPanelColour, false);
    g.drawImage (face, 0, FrontPanelTables::synthDividerY, content.getWidth(), FrontPanelTables::synthDividerH, FrontPanelTables::synthStripX, FrontPanelTables::synthStripY, FrontPanelTables::synthStripW, FrontPanelTables::synthStripH);
}

// The front panel's content covers the panel but for its scroll bars, and
// the list covers it all: the panel itself shows only under the bars.
void PrgSelClass::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (organFill));
}

void PrgSelClass::paintFrontPanel (juce::Graphics& g)
{
    // Before the first arrangement, or while the image is of another size, the image would leave
    // part of the content unpainted.
    if (backdrop.getBounds() != frontPanel.content.getLocalBounds())
        g.fillAll (juce::Colour (organFill));

    g.drawImageAt (backdrop, 0, 0);
}

void PrgSelClass::resized()
{
    // Only fits the scrolled area. The synthesizer's rows keep the width they were arranged for
    // until the next DisplayMePrgSel.
    fitFrontPanel();

    if (chainSelectorShown)
        chainSelector->FxcShowMe (channel, chainSelector->slot, 0, 0, getWidth(), getHeight(), chainSelector->currentChain);
}

// The backdrop is painted at the content's size, and the controls keep a
// copy of what lies under them.
void PrgSelClass::frontPanelResized()
{
    // No longer matches the current kind, so SetBackdrop paints at the new size instead of
    // returning early.
    drawnBackdropKind = -1;
    SetBackdrop();
    placeVinfoOpener();

    for (int i = 0; i < activeCount; ++i)
        controls[i]->SetBackground (backdrop);
}

juce::Point<int> PrgSelClass::frontPanelNeeds() const
{
    // Only visible children count, so unused controls of the pool claim no room. On the organ, a
    // low-knob row ending at x 946 asks for a width of 956.
    juce::Rectangle<int> used;

    for (auto* child : frontPanel.content.getChildren())
        if (child->isVisible())
            used = used.getUnion (child->getBounds());

    return { used.getRight() + faceContentMargin, used.getBottom() + faceContentMargin };
}

void PrgSelClass::fitFrontPanel()
{
    frontPanel.fit (getLocalBounds(), frontPanelNeeds());
}

// The synthesizer's rows follow the content's width, and the content's size
// follows the rows: where the rows call for a vertical scroll bar, it narrows
// the content, and they are arranged once more at that width. A program
// shown again at an unchanged size is arranged once and paints nothing anew.
void PrgSelClass::arrangeFrontPanel (int kind, void (PrgSelClass::*arrange)())
{
    // Set before anything is arranged, because SetBackdrop compares it and paints by it.
    backdropKind = kind;
    frontPanel.setBounds (getLocalBounds());
    // A first guess that asks for no height, so no vertical scroll bar is allowed for yet.
    arrangedWidth = frontPanel.contentSizeFor ({ leastSynthWidth(), 0 }).x;
    (this->*arrange)();

    // The width can change the number of knobs per row: 920 holds ten, 908 only nine, so the tenth
    // moves down. The organ's places don't depend on the width and need no second pass.
    if (const int narrowed = frontPanel.contentSizeFor (frontPanelNeeds()).x;
        kind != organBackdrop && narrowed != arrangedWidth)
    {
        arrangedWidth = narrowed;
        (this->*arrange)();
    }

    fitFrontPanel();
    // Needed even when the fit changed no size: the kind may have changed, and the button's place
    // depends on it.
    placeVinfoOpener();
}

// The synthesizer's mix controls have fixed places, so the content may not get narrower than their
// right edge plus the margin, while the knob rows adapt to any width.
int PrgSelClass::leastSynthWidth()
{
    int right = 0;

    for (auto& mix : FrontPanelTables::synthMix)
        right = juce::jmax (right, mix.x + mix.w);

    return right + faceContentMargin;
}

void PrgSelClass::placeVinfoOpener()
{
    if (vinfoOpener == nullptr)
        return;

    const bool organ = backdropKind == organBackdrop;
    const int width = frontPanel.content.getWidth();
    // A content 950 wide gives 375; 420 wide gives 420 - 100 - 8 = 312; at 380 the result would be
    // 272, so it stays at 292, clear of the LCD.
    const int x = organ ? juce::jmax (organOpenerLeftmost, juce::jmin (organOpenerX, width - openerW - openerMargin))
                        : synthOpenerX;
    const int y = organ ? organOpenerY : synthOpenerY;
    vinfoOpener->homeX = x;
    vinfoOpener->homeY = y;
    vinfoOpener->SetPosition (x, y, openerW, openerH);
}

//==============================================================================
void PrgSelClass::openChainSelector (int slot)
{
    // Built at each opening, since closing gives the old one away. It starts on the chain the slot
    // holds now.
    if (chainSelector == nullptr)
    {
        chainSelector = std::make_unique<FxcSelClass> (processor->cntrState);
        addChildComponent (*chainSelector);
        chainSelector->addChangeListener (this);
    }

    chainSelectorShown = true;
    chainSelector->showFor (slot, channel, processor->cntrState.dataOper.values[channel * 16 + slot], getLocalBounds());
    Placement::bringToFront (*chainSelector);
}

// The list covers the panel's controls; the LCD, moved beside the list, lies
// on it and scrolls with it.
void PrgSelClass::bringListToFront()
{
    Placement::bringToFront (*programList);
    // After the list has come to the front, so that the LCD ends up above it.
    programList->holdOverList (*lcd, { lcdListX, lcdListY });
}

void PrgSelClass::closeChainSelector()
{
    // While the flag is set, resized() uses the selector without checking for null, so it must be
    // cleared before the selector goes.
    chainSelectorShown = false;

    if (chainSelector == nullptr)
        return;

    // The retired selector lives on for a while, and its change messages must no longer reach this
    // panel.
    chainSelector->removeChangeListener (this);

    // The panel is the current one again: a panel opened from here and closed
    // must bring the program panel back, not the selector that is gone.
    processor->cntrState.recordCurrentPanel (panelCode);

    // EXIT closes it from within its own call.
    closedChainSelectors.retire (std::move (chainSelector));
}

void PrgSelClass::takeChainSelectorWords()
{
    // Out of the queue first: EXIT closes the selector.
    const auto words = WidgetEvents::take (chainSelector->queue);

    // Words that arrive after closing are taken out of the queue and dropped.
    if (! chainSelectorShown)
        return;

    for (auto word : words)
    {
        const int kind = SelectionMessage::kind (word);

        if (kind == WordKind::close)
        {
            // Closing ends the loop too, because any words after it belong to a selector that is
            // gone.
            closeChainSelector();
            DisplayMePrgSel (channel, program);
            return;
        }

        if (kind != WordKind::chosen && kind != WordKind::highlighted)
            continue;

        // In these words the selection type field carries the effect slot and the value field the
        // chain.
        const int slot = SelectionMessage::selectionType (word), wordChannel = SelectionMessage::channel (word);
        const int chain = SelectionMessage::value (word), parameter = wordChannel * 16 + slot;

        if (FrontPanelTables::isEffectChainSlot (slot))
        {
            // A highlight only shows the chain, as in the main window's selector;
            // a choice sets the slot's host parameter.
            if (wordChannel == channel)
                Prg_Parameter_Changed (parameter, chain);

            if (kind == WordKind::chosen)
                processor->PARAM_CHANGE (parameter, chain);
        }

        // Checked again, because closing leaves chainSelector null and setting the parameter may
        // have led to that.
        if (chainSelectorShown)
            chainSelector->UpdateMe (wordChannel, slot, chain);
    }
}

//==============================================================================
void PrgSelClass::Prg_Parameter_Changed (int parameter, int value)
{
    // Brings the controls in line with a parameter's new value without setting the parameter
    // itself, so it can be called for a change made elsewhere.
    if (! DATA_OPER::isValidIndex (parameter))
        return;

    auto& state = processor->cntrState;
    auto& map = state.dataOper;

    if (map.channel[parameter] != channel)
        return;

    // A new program on this channel means other controls, so the whole panel is arranged again
    // after the delay.
    if (map.sendKind[parameter] == DATA_OPER::channelProgram)
        requestRedisplay (channel, value);

    // The loop goes on after a match: a controller that stands in more than one list has a control
    // for each.
    for (int i = 0; i < activeCount; ++i)
        if (controls[i]->id == parameter)
            controls[i]->ValueHasChanged (value, state.zt3.GetParDes (map.displayCode[parameter], value));
}

void PrgSelClass::Value_SC_Changed (VuxCont*, juce::uint64 word)
{
    Action (word);
}

// Turns a control's message word into a parameter change, a caption or an opened chain selector.
// The parameter comes from the word and is checked before it indexes any table.
void PrgSelClass::Action (juce::uint64 word)
{
    const int parameter = SelectionMessage::extra (word);

    if (! DATA_OPER::isValidIndex (parameter))
        return;

    auto& state = processor->cntrState;
    auto& map = state.dataOper;

    // The effect boxes only show the channel's chains; a click on one opens
    // the effect-chain selector on its chain.
    if (map.parameterGroup[parameter] == DATA_OPER::channelGroup && FrontPanelTables::isEffectChainSlot (map.subIndex[parameter]))
    {
        // Waits for the release, and returns for every other kind as well, so an effect box never
        // sets its parameter from here.
        if (SelectionMessage::kind (word) == valueBoxReleasedKind && map.channel[parameter] == channel)
            openChainSelector (map.subIndex[parameter]);

        return;
    }

    switch (SelectionMessage::kind (word))
    {
        case 1:
        case 6:
        case 7:
        {
            const int value = SelectionMessage::value (word);

            // The panel's controls follow only for the channel on show, but the parameter is set
            // either way.
            if (SelectionMessage::channel (word) == channel)
                Prg_Parameter_Changed (parameter, value);

            processor->PARAM_CHANGE (parameter, value);
            break;
        }

        // Kind 2 puts the parameter's description in the caption line and kind 3 empties it again.
        case 2:
            captionLabel->text = state.GetCapDescription (parameter);
            captionLabel->repaint();
            break;

        case 3:
            captionLabel->text.clear();
            captionLabel->repaint();
            break;

        default:
            break;
    }
}

//==============================================================================
void PrgSelClass::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // The LCD reports both the press and the release. Only the press counts, otherwise one click
    // would open the list and close it again.
    if (chainSelector != nullptr && source == chainSelector.get())
        takeChainSelectorWords();
    else if (source == programList->list.get())
        forwardListWords();
    else if (source == lcd.get() && lcd->actionCode != LCD_Comp::released)
        handleLcdPress();
}

void PrgSelClass::forwardListWords()
{
    // Take the words out first: a listener may show or hide panels.
    const auto words = WidgetEvents::take (programList->list->eventQueue);

    // A listener may also delete this panel. The safe pointer then turns null, and the loop leaves
    // before touching a member.
    juce::Component::SafePointer<PrgSelClass> self (this);

    for (auto word : words)
    {
        tellListeners (word);

        if (self == nullptr)
            return;
    }
}

void PrgSelClass::tellListeners (juce::uint64 word)
{
    callLastFirst (*this, prgSelListeners, [word] (PrgSelListener& l) { l.PrgSelMessage (word); });
}

void PrgSelClass::handleLcdPress()
{
    if (listMode)
        leaveListMode();
    else
        enterListMode();
}

void PrgSelClass::enterListMode()
{
    listMode = true;
    // Hides all the controls at once, since they are children of its content. The LCD stays in
    // view because it moves onto the list.
    frontPanel.setVisible (false);
    programList->PrgShowMe (channel, panelWidth, panelHeight);
    bringListToFront();
    vinfoOpener->setVisible (false);
}

void PrgSelClass::leaveListMode()
{
    // The controls need no new arrangement here, since DisplayMePrgSel kept them current; only the
    // LCD has to come back from the list.
    listMode = false;
    programList->park();
    frontPanel.setVisible (true);
    vinfoOpener->setVisible (true);
    GetPositions();
    repaint();
}

//==============================================================================
void PrgSelClass::Action_Button (VuxBut* button, int)
{
    if (button == vinfoOpener.get())
    {
        // Opens nothing itself: the listeners get the channel and program and decide what to show.
        tellListeners (SelectionMessage::build (WordKind::openVinfo, 0, selectionType, channel, program));
        return;
    }

    auto& list = *programList;

    if (const int i = list.bankButtons.indexOf (button); i >= 0)
    {
        list.lightBankButton (i);

        // A bank button's id is itself the filter's argument, and the ALL button lifts the filter.
        // The light moves in either case.
        if (button->id <= 99)
            list.applyFilter (1, button->id);
        else if (button->id == ProgPanel::allBanksId)
            list.applyFilter (4, 0);

        return;
    }

    if (const int i = list.categoryButtons.indexOf (button); i >= 0)
    {
        list.lightCategoryButton (i);
        // Category ids start at firstCategoryId, so the fourth category passes argument 3.
        list.applyFilter (2, button->id - ProgPanel::firstCategoryId);
        return;
    }

    if (button == list.exitButton.get())
    {
        leaveListMode();
        return;
    }

    // The keypad works on the LCD and the list together; the callback lets it lift the filter.
    if (list.keypad.contains (button))
        SelectorKeypad::press (button->id, *lcd, *list.list, [&list] { list.applyFilter (4, 0); });
}
