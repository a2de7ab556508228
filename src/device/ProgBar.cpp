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

    /** The parts' own places, whatever the panel's size. */
    const juce::Rectangle<int> titleHome { 400, 170, 440, 24 }, statusHome { 400, 200, 440, 24 },
                               fromCaptionHome { 408, 240, 80, 16 }, toCaptionHome { 508, 240, 80, 16 },
                               fromFieldHome { 408, 260, 80, 24 }, toFieldHome { 508, 260, 80, 24 },
                               trackHome { 400, 300, ProgBar::trackWidth, 24 };

    /** START and CANCEL at their own places; the parts keep this far from the
        edges of the room they are kept in, START and CANCEL this far from the
        other parts. */
    const juce::Rectangle<int> cancelHome { 580, 340, 90, 30 }, startHome { 690, 340, 90, 30 };
    constexpr int buttonMargin = 8, buttonGap = 6;
    const ScrolledPage::Column buttonColumn { startHome.getWidth(), buttonMargin, buttonGap };

    /** What the parts cover at their own places: the texts count only as far
        as the controls reach, their labels being wider than any text they show. */
    juce::Rectangle<int> usedByParts()
    {
        auto used = cancelHome.getUnion (startHome);

        for (auto r : { fromCaptionHome, toCaptionHome, fromFieldHome, toFieldHome, trackHome })
            used = used.getUnion (r);

        return used.getUnion (titleHome.withRight (used.getRight())).getUnion (statusHome.withRight (used.getRight()));
    }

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

    for (auto* field : { &fromField, &toField })
    {
        field->setMultiLine (false);
        field->setReadOnly (false);
        field->setFont (juce::Font ("Arial", 18.0f, juce::Font::plain));

        // Escape reaches the panel, which presses CANCEL, from a field too.
        field->setEscapeAndReturnKeysConsumed (false);
    }

    progressTrack.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff767681));
    progressTrack.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff9b9ba6));

    progressFill.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff37a6c8));
    progressFill.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff113f48));
    progressFill.setConnectedEdges (juce::Button::ConnectedOnRight);
    progressFill.setSize (1, 24);

    // The page paints nothing: the panel's veil lies behind it.
    partsPage.content.setOpaque (false);
    addAndMakeVisible (partsPage);

    for (auto* part : std::initializer_list<juce::Component*> { &titleLabel, &statusLabel, &fromCaption, &toCaption,
                                                                &fromField, &toField, &progressTrack, &progressFill })
        partsPage.content.addAndMakeVisible (part);

    focusHolder.setBounds (-417, 264, 150, 24);

    for (auto* part : std::initializer_list<juce::Component*> { &cancelButton, &startButton, &focusHolder })
        addAndMakeVisible (part);

    showIdleControls();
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
    layOut();
}

void ProgBar::resized()
{
    layOut();
}

void ProgBar::keepButtonsWithin (juce::Rectangle<int> visible)
{
    buttonRoom = visible;
    layOut();
}

// In a window too small for their own places (the window runs on below the
// editor, or the editor is small) the parts would be out of reach, and with
// the panel modal nothing else closes it. Moved in, or scrolled, they keep
// their places to one another; START and CANCEL stay in sight: at their own
// places, or beside parts that scroll at the top of their column, START above
// CANCEL (during a transfer CANCEL alone, in START's place).
void ProgBar::layOut()
{
    // The pair's place in the column is kept while START is hidden.
    const bool starts = startButton.isVisible();
    const juce::Point<int> below { 0, startHome.getHeight() + buttonGap };
    ScrolledPage::Layout layout;
    layout.used = usedByParts();
    layout.origin = ScrolledPage::Origin::placed;
    layout.room = buttonRoom.isEmpty() ? getLocalBounds() : buttonRoom.getIntersection (getLocalBounds());
    layout.column = buttonColumn;
    layout.closing = { { &startButton, startHome, {} }, { &cancelButton, starts ? cancelHome : startHome, starts ? below : juce::Point<int>() } };

    if (! starts)
        layout.closing.push_back ({ nullptr, startHome, below });
    layout.whileFits = ScrolledPage::WhileFits::atHome;
    layout.arrange = [this] (juce::Point<int> origin)
    {
        const std::pair<juce::Component*, juce::Rectangle<int>> parts[] =
        {
            { &titleLabel, titleHome }, { &statusLabel, statusHome }, { &fromCaption, fromCaptionHome },
            { &toCaption, toCaptionHome }, { &fromField, fromFieldHome }, { &toField, toFieldHome },
            { &progressTrack, trackHome }
        };

        for (auto [part, home] : parts)
            part->setBounds (home + origin);

        progressFill.setTopLeftPosition (trackHome.getPosition() + origin);
    };

    partsPage.hold (layout);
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
