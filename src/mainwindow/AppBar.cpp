/*
 * Builds the buttons from one table and funnels each kind of input into report(). Button presses
 * arrive through Action_Button, the three-bar button through its own change broadcast, and drags
 * through the bar's mouse callbacks. Since sendChangeMessage is asynchronous and merges pending
 * calls, a listener sees the latest reportedId and lastDrag, not one callback per report.
 */
#include "AppBar.h"

#include "controller/MidiCntrState.h"
#include "library/WinMovCan.h"
#include "mainwindow/AppSetBarBut.h"
#include "widgets/VuxBut_ZT4.h"

// Row order must follow the index enum in the header: the constructor pairs buttons[i] with
// buttonRows[i], and programIndex and multiIndex pick the buttons with an LED. Order on screen is
// free, so MIXER at x 252 sits left of MIDI at 477.
const AppBar::ButtonRow AppBar::buttonRows[7] =
{
    { "PROGRAM",  appBarProgram,  {  42, 12, 96, 33 } },
    { "MULTI",    appBarMulti,    { 143, 12, 96, 33 } },
    { "MIDI",     appBarMidi,     { 477, 12, 60, 33 } },
    { "KEYS",     appBarKeys,     { 542, 12, 60, 33 } },
    { "MIXER",    appBarMixer,    { 252, 12, 90, 33 } },
    { "CONTROLS", appBarControls, { 347, 12, 90, 33 } },
    { "ABOUT",    appBarAbout,    { 607, 12, 60, 33 } },
};

AppBar::AppBar (MidiCntrState& state)
    : cntrState (state)
{
    menuButton = std::make_unique<AppSetBarBut> (state);
    addAndMakeVisible (*menuButton);
    menuButton->setBounds (0, 20, 36, 36);
    menuButton->addChangeListener (this);

    for (auto& row : buttonRows)
        addChildComponent (buttons.add (new VuxBut (row.text, row.id, 11, true, 12.0f, 20)));

    for (int i = 0; i < buttons.size(); ++i)
    {
        auto* b = buttons[i];
        const auto& r = buttonRows[i].bounds;
        b->fontHeight = 12.0f;
        b->textColour = 0xffeeeeee;
        b->hasLed = (i == programIndex || i == multiIndex);   // lit by the main window after the mode
        b->setVisible (true);
        b->listeners.addIfNotAlreadyThere (this);
        b->homeX = r.getX();
        b->homeY = r.getY();
        b->SetPosition (r);
    }

    windowControl = std::make_unique<WinMovCan> (true, true, true, false);
    addChildComponent (*windowControl);

    // setSize calls resized() at once, and that uses windowControl, so the control has to exist by
    // now.
    setSize (1024, 64);
}

AppBar::~AppBar()
{
    menuButton->removeChangeListener (this);

    // Members are destroyed after this body, so the buttons still exist here.
    for (auto* b : buttons)
        b->listeners.removeFirstMatchingValue (this);
}

void AppBar::report (int id)
{
    reportedId = id;
    sendChangeMessage();
}

void AppBar::Action_Button (VuxBut* b, int)
{
    if (buttons.contains (b))
        report (b->id);
}

void AppBar::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == menuButton.get())
        report (menuButton->reportedId);
}

void AppBar::mouseDown (const juce::MouseEvent& e)
{
    lastMouseDown = e.getPosition();
}

void AppBar::mouseDrag (const juce::MouseEvent& e)
{
    lastDrag = e.getPosition();
    report (appBarDragged);
}

void AppBar::paint (juce::Graphics& g)
{
    auto& look = cntrState.feelAndLook;
    look.Make_QV6_ColorPanel (g, 0, 0, getWidth(), getHeight(), look.barPanelColour, true);

    for (auto* b : buttons)
        b->DropShadow (g, 0);
}

void AppBar::resized()
{
    windowControl->setBounds (2, 1, 54, 22);
}
