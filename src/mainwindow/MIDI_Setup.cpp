/*
 * Shows the MIDI port choice, two options, the latency panel and the computer-key help in a window
 * laid over the main one. The window decides little itself: buttons, check boxes and port menus
 * end in report(), which hands a code and a value to the listeners. takeFrom() fills it from the
 * state, and choosePort() is the path back that changes a port and saves it. The layout is kept in
 * fixed coordinates and shifted by layoutOrigin, which resized() stores and which painting, clicks
 * and repaints must all apply alike. A listener may delete the window during report(), so nothing
 * here may touch a member after it.
 */
#include "MIDI_Setup.h"

#include "controller/MIDI_PORTS_Control.h"
#include "controller/MidiCntrState.h"
#include "widgets/ControlFaces.h"
#include "widgets/Placement.h"

namespace
{
    constexpr int windowClosingMargin = 8;      // OK and RECEIVE DATA keep this far from the right and bottom edges
    constexpr int windowClosingGap = 6;         // and this far from the window's other controls
    constexpr int appBarHeight = 64;
    constexpr int receiveWidth = 120, closingHeight = 18;
    constexpr ScrolledPage::Column closingColumn { receiveWidth, windowClosingMargin, windowClosingGap };
    constexpr juce::uint32 bandFill = 0xff282626, bandOutline = 0xfffbffff,
                           indicatorOn = 0xffff0000, indicatorOff = 0xff432d24, keyFill = 0xff7d7d7d;

    // The bands' rows within the panel (exclusive bounds), in the order they are tried.
    struct Band { int which, top; };
    // The tops are repeated as plain numbers where paintLayout() paints the bands; a band moved in
    // one place only would no longer open where it is seen.
    const Band bands[] = { { MIDI_Setup::inputBand, 60 }, { MIDI_Setup::thirdBand, 160 }, { MIDI_Setup::outputBand, 110 } };
    constexpr int bandLeft = 20, bandRight = 310, bandHeight = 24;

    // The computer-key help: the footer's note player's keys.
    struct HelpKey { int x; bool upper; const char* letter; const char* caption; };
    // Used for painting and for measuring the layout only: a changed entry alters the picture, not
    // what a key plays. The first entry's x also serves usedByLayout() as the left edge of the
    // title, which is drawn at 2, so it has to stay at 2. Lower keys are 31 apart and 30 wide,
    // which leaves a one pixel gap.
    const HelpKey helpKeys[] =
    {
        { 2,   false, "Z", "C" },    { 17,  true,  "S", "C#" },   { 33,  false, "X", "D" },
        { 48,  true,  "D", "D#" },   { 64,  false, "C", "E" },    { 95,  false, "V", "F" },
        { 110, true,  "G", "F#" },   { 126, false, "B", "G" },    { 141, true,  "H", "G#" },
        { 157, false, "N", "A" },    { 172, true,  "J", "A#" },   { 188, false, "M", "B" },
        { 252, true,  "U", "Vel-" }, { 283, true,  "I", "Vel+" }, { 314, true,  "O", "Oct-" },
        { 345, true,  "P", "Oct+" }
    };
    constexpr int keyW = 30, keyH = 32, lowerRowTop = 75, upperRowTop = 42;
    constexpr int keyHelpTitleWidth = 300;

    std::unique_ptr<Check_But> makeBox (const char* caption, float size)
    {
        auto box = std::make_unique<Check_But>();
        box->caption = caption;
        box->captionColour = 0xffffffff;
        box->fontHeight = size;
        return box;
    }
}

MIDI_Setup::MIDI_Setup()
{
    okButton = ControlFaces::windowButton.make ("OK", 1111);
    pollButton = ControlFaces::windowButton.make ("POLL", 999);
    receiveButton = ControlFaces::windowButton.make ("RECEIVE DATA", 999);
    transmitButton = ControlFaces::windowButton.make ("TRANSMIT DATA", 999);

    for (auto* button : { okButton.get(), pollButton.get(), receiveButton.get(), transmitButton.get() })
    {
        // Added without being shown, so a button stays hidden until it is made visible by name
        // below.
        addChildComponent (button);
        button->listeners.addIfNotAlreadyThere (this);
    }

    // POLL and TRANSMIT DATA exist but nothing shows them.
    okButton->setVisible (true);
    receiveButton->setVisible (true);

    statusLabel = std::make_unique<VuxLabel>();
    statusLabel->text = "------";
    statusLabel->fontName = "Arial";
    statusLabel->fontHeight = 13.0f;
    statusLabel->textColour = 0xffffffff;
    statusLabel->justification = juce::Justification::centred;
    addAndMakeVisible (*statusLabel);

    clockBox = makeBox ("Clock ON/OFF", 14.0f);
    programChangeBox = makeBox ("Control Program Change with Automation", 13.0f);

    for (auto* box : { clockBox.get(), programChangeBox.get() })
    {
        addAndMakeVisible (box);
        box->addChangeListener (this);
    }

    latencyPanel = std::make_unique<MIDI_Sync>();
    addAndMakeVisible (*latencyPanel);

    const int x = panel.getX(), y = panel.getY(), h = panel.getHeight();
    // The places within the unscrolled layout, all derived from the panel. resized() adds the same
    // origin to each, so the widgets keep their distances however the content is shifted. OK and
    // RECEIVE DATA are left out because they must stay reachable while the content scrolls.
    homes = { { statusLabel.get(), { x, y + 6, 400, 14 } },
              { programChangeBox.get(), { x + 354, y + 40, 300, 18 } },
              { clockBox.get(), { x + 20, y + 150, 300, 18 } },
              { latencyPanel.get(), { x, y + 170, MIDI_Sync::panelWidth, MIDI_Sync::panelHeight } },
              { pollButton.get(), { x + 646, y + h - 60, 50, 18 } },
              { transmitButton.get(), { x + 646, y + h + 170, 120, 18 } } };

    // The page shows the main window through the veil, as the window does.
    scrolledArea.content.setOpaque (false);
    scrolledArea.paintContent = [this] (juce::Graphics& g) { paintLayout (g); };
    // The content covers the painted bands and would receive their clicks itself; this passes them
    // to mouseDown(). With false, clicks on the content's own children, such as the check boxes,
    // are not passed on and cannot open a port menu.
    scrolledArea.content.addMouseListener (this, false);
    addAndMakeVisible (scrolledArea);
    // Behind OK and RECEIVE DATA, which would otherwise be covered by the page.
    scrolledArea.toBack();

    // Adding a component to a new parent takes it from the old one, so these move from the window
    // to the scrolled content.
    for (auto& [child, home] : homes)
        scrolledArea.content.addChildComponent (child);

    for (auto* child : std::initializer_list<juce::Component*> { statusLabel.get(), programChangeBox.get(), clockBox.get(), latencyPanel.get() })
        child->setVisible (true);

    resized();
}

MIDI_Setup::~MIDI_Setup()
{
    // Detaches the window's direct children while the members that own them still exist.
    removeAllChildren();
}

std::unique_ptr<MIDI_Setup> MIDI_Setup::buildAsMainWindowShowsIt (MidiCntrState& state, int mainWidth, int mainHeight)
{
    auto window = std::make_unique<MIDI_Setup>();
    // Filled before it is sized and shown, so the first paint already has the port names and
    // options. The latency panel is not covered by this call and takes its own values below.
    window->takeFrom (state);
    window->setBounds (0, 0, mainWidth, mainHeight);
    window->setVisible (true);
    window->latencyPanel->takeFrom (state);
    return window;
}

juce::Rectangle<int> MIDI_Setup::okBounds() const
{
    // Where the button stands now, which differs from okHome() once the layout is shifted or the
    // buttons have a column of their own.
    return okButton->getBounds();
}

juce::Rectangle<int> MIDI_Setup::okHome() const
{
    // Shares its row with receiveHome(): RECEIVE DATA spans 400-520 from the panel's left edge and
    // OK 646-696, both ending 12 pixels above the panel's bottom.
    return { panel.getX() + 646, panel.getBottom() - 30, 50, closingHeight };
}

juce::Rectangle<int> MIDI_Setup::receiveHome() const
{
    return { panel.getX() + 400, panel.getBottom() - 30, receiveWidth, closingHeight };
}

// The panel, the computer-key help painted under it and every widget shown.
juce::Rectangle<int> MIDI_Setup::usedByLayout() const
{
    // The help lies outside the widgets' homes, so its title and keys are added by hand; without
    // them the content could end before the last key row.
    auto used = panel.getUnion ({ keyHelpX + helpKeys[0].x, keyHelpY, keyHelpTitleWidth, 22 });

    for (auto& key : helpKeys)
        used = used.getUnion ({ keyHelpX + key.x, keyHelpY + (key.upper ? upperRowTop : lowerRowTop), keyW, keyH });

    // Hidden widgets do not count: TRANSMIT DATA's home is 170 pixels below the panel and would
    // make the content scroll for a button that is not shown.
    for (auto& [child, home] : homes)
        if (child->isVisible())
            used = used.getUnion (home);

    return used;
}

// Below the app bar's strip, whose clicks go through to the bar. OK and
// RECEIVE DATA stand in one row with the layout where nothing scrolls; beside
// a layout that scrolls they stand in a column of their own, RECEIVE DATA
// above OK, at the bottom of the room.
void MIDI_Setup::resized()
{
    // Without a size there is no room to divide; JUCE calls this again when the bounds change.
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    const int okWidth = okHome().getWidth();
    ScrolledPage::Layout layout;
    layout.used = usedByLayout();
    layout.origin = ScrolledPage::Origin::placed;
    // Leaves at least one pixel of height: a window 50 high is trimmed by 49, not by 64.
    layout.room = getLocalBounds().withTrimmedTop (juce::jmin (appBarHeight, getHeight() - 1));
    layout.column = closingColumn;
    // The last point is the button's place within the column. OK goes to 120 - 50 = 70 across and
    // 18 + 6 = 24 down, so it stands below RECEIVE DATA with their right edges in line.
    layout.closing = { { receiveButton.get(), receiveHome(), {} },
                       { okButton.get(), okHome(), { receiveWidth - okWidth, closingHeight + windowClosingGap } } };
    layout.whileFits = ScrolledPage::WhileFits::atHome;
    layout.columnFromBottom = true;
    layout.arrange = [this] (juce::Point<int> origin)
    {
        for (auto& [child, home] : homes)
            child->setBounds (home + origin);
    };

    // Kept because the bands are painted and not components: paintLayout(), mouseDown() and
    // choosePort() need the same shift that the widgets got.
    layoutOrigin = scrolledArea.hold (layout);
}

// The window covers the app bar, yet any app-bar button closes it and writes
// the port file: clicks in the bar's strip go through to the bar. Only a
// closing button that a short window had to move into the strip keeps its
// clicks there.
bool MIDI_Setup::hitTest (int x, int y)
{
    if (y >= appBarHeight)
        return true;

    // JUCE asks the parent before its children, so a button in the strip gets no click unless the
    // window claims the point here.
    for (auto* button : { okButton.get(), receiveButton.get() })
        if (button->isVisible() && button->getBounds().contains (x, y))
            return true;

    return false;
}

void MIDI_Setup::addListener (MIDI_SetupListener* listener)       { listeners.addIfNotAlreadyThere (listener); }
void MIDI_Setup::removeListener (MIDI_SetupListener* listener)    { listeners.removeFirstMatchingValue (listener); }

//==============================================================================
void MIDI_Setup::takeFrom (MidiCntrState& state)
{
    auto& ports = *state.midiPorts;
    // The lists are renewed before the names are copied, so the menus offer the devices present
    // now.
    ports.Make_Input_Devices();
    ports.Make_Output_Devices();
    SetPortNames (ports.inputNames, ports.outputNames);

    // A closed port shows "NONE": closing one keeps its index.
    selectedOutput = ports.outputOpen ? ports.outputIndex + 1 : 0;
    // One more than the port's index, as position 0 of the shown names is "NONE": input 2 is shown
    // as entry 3.
    selectedInput = ports.inputOpen ? ports.inputIndex + 1 : 0;
    thirdIndex = 0;
    inputOpen = ports.inputOpen ? 1 : 0;
    outputOpen = ports.outputOpen ? 1 : 0;

    // Set directly on the boxes, not through a click, so each needs its own repaint.
    clockBox->checked = state.clockOption;
    programChangeBox->checked = state.programChangeOption;
    clockBox->repaint();
    programChangeBox->repaint();
}

void MIDI_Setup::SetPortNames (juce::StringArray inputs, juce::StringArray outputs)
{
    // Expects plain device lists and puts the "no port" name in front of its own copies; the
    // caller's lists stay as they were. Every index into the shown names is therefore the port's
    // index plus one.
    inputs.insert (0, MidiCntrState::noPortName);
    outputs.insert (0, MidiCntrState::noPortName);
    inputNames = inputs;
    outputNames = outputs;
}

void MIDI_Setup::choosePort (MidiCntrState& state, bool isInput, int index)
{
    const auto& names = isInput ? inputNames : outputNames;

    // By the name the band showed: a device plugged in or removed since the
    // list was made moves the positions, never the names.
    state.choosePortNamed (isInput, names[index]);

    // The open flags are read back after the choice instead of being assumed: if the port did not
    // open, the band shows the chosen name with the indicator in its off colour.
    auto& ports = *state.midiPorts;
    (isInput ? selectedInput : selectedOutput) = index;
    (isInput ? inputOpen : outputOpen) = (isInput ? ports.inputOpen.load() : ports.outputOpen.load()) ? 1 : 0;
    // The panel is in layout coordinates and the content is not, hence the shift.
    scrolledArea.content.repaint (panel + layoutOrigin);

    // Written at once: the editor may close with the window still open.
    state.ReadWritePorts (1);
}

void MIDI_Setup::setStatusText (const juce::String& text)
{
    statusLabel->text = text;
    statusLabel->repaint();
}

//==============================================================================
void MIDI_Setup::report (int code, int value)
{
    // OK, RECEIVE DATA and TRANSMIT DATA close and delete the window.
    callLastFirst (*this, listeners, [code, value] (MIDI_SetupListener& l) { l.MidiSetupChanged (code, value); });
}

void MIDI_Setup::Action_Button (VuxBut* button, int)
{
    // The else chain matters: once a report has deleted the window, no further button member is
    // compared.
    if (button == okButton.get())               report (okCode, 0);
    else if (button == pollButton.get())        report (pollCode, 0);
    else if (button == receiveButton.get())     report (receiveCode, 0);
    else if (button == transmitButton.get())    report (transmitCode, 0);
}

void MIDI_Setup::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == clockBox.get())
        report (clockCode, clockBox->checked ? 1 : 0);
    else if (source == programChangeBox.get())
        report (programChangeCode, programChangeBox->checked ? 1 : 0);
}

// Takes a point in layout coordinates and returns the band's code, or 0 for none, so no band may
// have the code 0. The edges do not count: the input band, with top 60 and height 24, answers to
// 61-83 below the panel's top, and across to 21-309.
int MIDI_Setup::bandAt (juce::Point<int> p) const
{
    const int x = panel.getX(), y = panel.getY();

    if (! (p.x > x + bandLeft && p.x < x + bandRight))
        return 0;

    for (auto& band : bands)
        if (p.y > y + band.top && p.y < y + band.top + bandHeight)
            return band.which;

    return 0;
}

void MIDI_Setup::mouseDown (const juce::MouseEvent& e)
{
    // The bands are painted on the scrolled content: a click counts where the
    // content is in view.
    auto& content = scrolledArea.content;
    // The event may come from the content or from the window itself, so its point is first brought
    // into the content's coordinates.
    const auto inContent = content.getLocalPoint (e.eventComponent, e.getPosition());
    const auto inView = scrolledArea.getLocalPoint (&content, inContent);

    // Scrolled content reaches beyond the visible page; a band outside the view must not react to
    // a click on the window around it.
    if (! scrolledArea.getLocalBounds().contains (inView))
        return;

    // Undoes the layout's shift: with an origin of (0, -40), content point (100, 30) is layout
    // point (100, 70).
    if (const int which = bandAt (inContent - layoutOrigin))
        PopPorts (which);
}

juce::PopupMenu MIDI_Setup::makePortMenu (int which) const
{
    const auto& names = which == outputBand ? outputNames : inputNames;
    juce::PopupMenu menu;

    for (int i = 0; i < names.size(); ++i)
        menu.addItem (i + 1, names[i]);

    return menu;
}

void MIDI_Setup::PopPorts (int which)
{
    const auto& names = which == outputBand ? outputNames : inputNames;

    // Only "NONE": there is nothing to choose.
    if (names.size() < 2)
        return;

    // The window can be deleted while the menu is open. The pointer then turns null, and both this
    // and the names reference above would be dangling.
    juce::Component::SafePointer<MIDI_Setup> self (this);
    auto menu = makePortMenu (which);
    const int chosen = chooseFromMenu (menu, nullptr);

    // The test for null has to come first, as the second one reads the names. A dismissed menu
    // leaves the selection as it was.
    if (self == nullptr || ! juce::isPositiveAndNotGreaterThan (chosen, names.size()) || chosen == 0)
        return;

    // From item id back to list position: the third item has id 3 and position 2, which is port 1
    // behind "NONE".
    const int index = chosen - 1;

    if (which == inputBand)         selectedInput = index;
    else if (which == thirdBand)    thirdIndex = index;
    else                            selectedOutput = index;

    // Only the choice has been noted so far; no port is opened here. The band's code doubles as
    // the report's code.
    report (which, index);
}

//==============================================================================
juce::String MIDI_Setup::shownPortName (int band) const
{
    // A position beyond the list gives an empty text, as StringArray returns an empty string for
    // it.
    return band == outputBand ? outputNames[selectedOutput] : inputNames[selectedInput];
}

void MIDI_Setup::paintBand (juce::Graphics& g, int top, int band, bool open)
{
    const int x = panel.getX(), y = panel.getY();

    g.setColour (juce::Colour (bandFill));
    g.fillRect (x + bandLeft, y + top, bandRight - bandLeft, bandHeight);
    g.setColour (juce::Colour (bandOutline));
    g.drawRect (x + bandLeft, y + top, bandRight - bandLeft, bandHeight, 1);

    g.setColour (juce::Colours::white);
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    // The y given is the text's baseline, not its top: 16 down in a band 24 high.
    g.drawSingleLineText (shownPortName (band), x + 24, y + top + 16);

    const juce::Rectangle<float> indicator ((float) (x + 290), (float) (y + top + 8), 10.0f, 8.0f);
    g.setColour (juce::Colour (open ? indicatorOn : indicatorOff));
    g.fillRect (indicator);
    g.setColour (open ? juce::Colour (indicatorOff) : juce::Colours::black);
    g.drawRoundedRectangle (indicator, 2.0f, 1.0f);
}

void MIDI_Setup::paint (juce::Graphics& g)
{
    // A translucent veil, so the main window stays visible but darkened behind the panel.
    g.fillAll (juce::Colour (0x66000000));
}

// On the page's content, whose children the check boxes are: their captions
// in its coordinates, the rest in the layout's.
void MIDI_Setup::paintLayout (juce::Graphics& g)
{
    juce::Graphics::ScopedSaveState inLayout (g);
    // setOrigin() adds to the present origin, and the saved state puts it back at the end of the
    // function.
    g.setOrigin (layoutOrigin);

    const auto area = panel.toFloat();
    g.setColour (juce::Colour (0xdd15222a));
    g.fillRoundedRectangle (area, 10.0f);
    g.setColour (juce::Colour (0xdd457089));
    g.drawRoundedRectangle (area, 10.0f, 3.0f);

    const int x = panel.getX(), y = panel.getY();
    g.setColour (juce::Colour (ControlFaces::windowTextColour));
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    g.drawSingleLineText ("MIDI In Port", x + 20, y + 54);
    g.drawSingleLineText ("MIDI Out Port", x + 20, y + 104);

    {
        juce::Graphics::ScopedSaveState inContent (g);
        // Cancels the shift for the captions alone: the boxes' bounds already contain the origin,
        // which would otherwise be added twice. The inner scope ends before the bands, which need
        // the shift again.
        g.setOrigin (-layoutOrigin);

        for (auto* box : { clockBox.get(), programChangeBox.get() })
            if (box->isVisible())
                box->PrintOver (g);
    }

    paintBand (g, 60, inputBand, inputOpen == 1);
    paintBand (g, 110, outputBand, outputOpen == 1);
    Make_Keyboard (g);
}

void MIDI_Setup::Make_Keyboard (juce::Graphics& g)
{
    const int a = keyHelpX, b = keyHelpY;

    g.setColour (juce::Colours::white);
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    g.drawText ("Computer Key Assignment (Shift+):", a + 2, b, 300, 22, juce::Justification::centredLeft, true);

    const auto keyArea = [&] (const HelpKey& key)
    {
        // The same sums as in usedByLayout(); a key placed differently here could fall outside the
        // measured content.
        return juce::Rectangle<int> (a + key.x, b + (key.upper ? upperRowTop : lowerRowTop), keyW, keyH);
    };

    g.setColour (juce::Colour (keyFill));
    for (auto& key : helpKeys)
        g.fillRect (keyArea (key));

    g.setColour (juce::Colours::white);
    for (auto& key : helpKeys)
        g.drawRect (keyArea (key), 1);

    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));

    for (auto& key : helpKeys)
    {
        const auto r = keyArea (key);
        g.setColour (juce::Colours::black);
        // The letter takes 2-14 and the caption 16-28 of the key's 32 pixels, so the two texts do
        // not touch.
        g.drawText (key.letter, r.getX(), r.getY() + 2, keyW, 12, juce::Justification::centred, false);
        g.setColour (juce::Colours::white);
        g.drawText (key.caption, r.getX(), r.getY() + 16, keyW, 12, juce::Justification::centred, false);
    }
}
