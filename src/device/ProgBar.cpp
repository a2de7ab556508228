// The progress panel: its parts, their places and looks, and its buttons.

#include "ProgBar.h"

#include "controller/MidiCntrState.h"
#include "device/ObjectTypeCode.h"
#include "widgets/Placement.h"

namespace
{
    struct PanelTypeName { int type; const char* name; };

    const PanelTypeName panelTypeNames[] =
    {
        { programObjectType,     "Programs" },
        { multiObjectType,       "Multi" },
        { effectChainObjectType, "FX Chains" }
    };

    juce::String typeName (int type)
    {
        for (auto& entry : panelTypeNames)
            if (entry.type == type)
                return entry.name;

        return {};
    }

    constexpr int receiveMode = 2012, transmitMode = 2013;

    /** START and CANCEL at their own places; the pair keeps this far from
        the right and bottom edges of the room it is kept in. */
    const juce::Rectangle<int> cancelHome { 580, 340, 90, 30 }, startHome { 690, 340, 90, 30 };
    constexpr int buttonMargin = 8, buttonGap = 6;

    void styleLabel (juce::Label& label, const juce::Font& font, juce::Justification justification)
    {
        label.setFont (font);
        label.setJustificationType (justification);
        label.setColour (juce::Label::textColourId, juce::Colours::white);
        label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    }
}

ProgBar::ProgBar (MidiCntrState& c, int width, int height)
    : controller (c),
      mailbox (*c.zt3.transferMailbox)
{
    setBounds (0, 0, width, height);
    buildParts();

    mailbox.addChangeListener (this);
    cancelButton.listeners.addIfNotAlreadyThere (this);
    startButton.listeners.addIfNotAlreadyThere (this);

    // A read-back is armed (and its open request sent) before its panel is
    // built: its reply is waited for from now on.
    if (mailbox.transferActive && ! mailbox.awaits (FIFOclassRequest::Kind::none))
        startTimer (replyTimeout (mailbox.outstanding));
}

ProgBar::~ProgBar()
{
    stopTimer();
    mailbox.removeChangeListener (this);

    // Nobody is left to drive a transfer this panel was showing.
    if (mailbox.transferActive)
        resetEngine();
}

void ProgBar::buildParts()
{
    styleLabel (titleLabel, juce::Font ("Arial", 18.0f, juce::Font::plain), juce::Justification::centredLeft);
    styleLabel (statusLabel, juce::Font ("Arial", 16.0f, juce::Font::plain), juce::Justification::centredLeft);
    styleLabel (fromCaption, juce::Font (16.0f), juce::Justification::centred);
    styleLabel (toCaption, juce::Font (16.0f), juce::Justification::centred);

    titleLabel.setBounds (400, 170, 440, 24);
    statusLabel.setBounds (400, 200, 440, 24);
    fromCaption.setBounds (408, 240, 80, 16);
    toCaption.setBounds (508, 240, 80, 16);

    for (auto* field : { &fromField, &toField })
    {
        field->setMultiLine (false);
        field->setReadOnly (false);
        field->setFont (juce::Font ("Arial", 18.0f, juce::Font::plain));

        // Escape reaches the panel, which presses CANCEL, from a field too.
        field->setEscapeAndReturnKeysConsumed (false);
    }

    fromField.setBounds (408, 260, 80, 24);
    toField.setBounds (508, 260, 80, 24);

    progressTrack.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff767681));
    progressTrack.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff9b9ba6));
    progressTrack.setBounds (400, 300, trackWidth, 24);

    progressFill.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff37a6c8));
    progressFill.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff113f48));
    progressFill.setConnectedEdges (juce::Button::ConnectedOnRight);
    progressFill.setBounds (400, 300, 1, 24);

    showIdleControls();
    focusHolder.setBounds (-417, 264, 150, 24);

    for (auto* part : std::initializer_list<juce::Component*> { &titleLabel, &statusLabel, &fromCaption, &toCaption,
                                                                &fromField, &toField, &progressTrack, &progressFill,
                                                                &cancelButton, &startButton, &focusHolder })
        addAndMakeVisible (part);
}

//==============================================================================
void ProgBar::ShowMe (int objectType, int mode, int, int)
{
    panelType = objectType;
    fromId = DataMBHolderClass::firstUserId;
    toId = DataMBHolderClass::lastUserId;
    panelMode = mode;

    if (mode == receiveMode)
    {
        ValueChangedRec (0);
        titleLabel.setText ("Receive " + typeName (objectType), juce::dontSendNotification);
    }
    else if (mode == transmitMode)
    {
        titleLabel.setText ("Transmit " + typeName (objectType), juce::dontSendNotification);
    }

    fromField.setText (juce::String (DataMBHolderClass::firstUserId), false);
    toField.setText (juce::String (DataMBHolderClass::lastUserId), false);
    showStatus ({});

    // Neither field holds the focus at first.
    focusHolder.setVisible (true);
    focusHolder.toFront (true);
    focusHolder.grabKeyboardFocus();
}

void ProgBar::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0x88000000));
    g.setColour (juce::Colour (0xff050606));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) trackWidth, 24.0f, 10.0f);
}

void ProgBar::Action_Button (VuxBut* button, int)
{
    if (button == &startButton && panelMode == receiveMode)
        Start_Receive();
    else if (button == &cancelButton)
        resetEngine();
}

bool ProgBar::keyPressed (const juce::KeyPress& key)
{
    if (! key.isKeyCode (juce::KeyPress::escapeKey))
        return false;

    cancelButton.press();
    return true;
}

void ProgBar::showIdleControls()
{
    fromField.setEnabled (true);
    toField.setEnabled (true);
    startButton.setVisible (true);
    placeButtons();
}

void ProgBar::resized()
{
    placeButtons();
}

void ProgBar::keepButtonsWithin (juce::Rectangle<int> visible)
{
    buttonRoom = visible;
    placeButtons();
}

// In a window too small for their own places (the window runs on below the
// editor, or the editor is small) START and CANCEL would be out of reach,
// and with the panel modal nothing else closes it. Moved in, they keep clear
// of the texts, the fields and the track.
void ProgBar::placeButtons()
{
    const auto pair = cancelHome.getUnion (startHome);
    const auto room = buttonRoom.isEmpty() ? getLocalBounds() : buttonRoom;
    const auto others = Placement::controlsOf (*this, room, { &cancelButton, &startButton });
    const auto shift = Placement::nearestFreePlace (pair, room, others, buttonMargin, buttonGap).getPosition()
                     - pair.getPosition();

    const auto start = startHome + shift;
    const auto cancel = startButton.isVisible() ? cancelHome + shift : start;
    startButton.SetPosition (start.getX(), start.getY(), start.getWidth(), start.getHeight());
    cancelButton.SetPosition (cancel.getX(), cancel.getY(), cancel.getWidth(), cancel.getHeight());
}

// Label listeners (a window that keeps a log, the tests) learn of every text.
void ProgBar::showStatus (const juce::String& text)
{
    statusLabel.setText (text, juce::sendNotificationSync);
}

void ProgBar::setFillWidth (int width)
{
    progressFill.setBounds (progressFill.getX(), progressFill.getY(), width, 24);
}
