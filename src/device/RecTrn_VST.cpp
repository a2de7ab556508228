// The receive and transmit window: its buttons, the progress panel it opens
// over itself and the delayed close of that panel.

#include "RecTrn_VST.h"

#include "controller/MidiCntrState.h"
#include "device/ObjectTypeCode.h"
#include "widgets/ControlFaces.h"
#include "widgets/Placement.h"

namespace
{
    /** The window's buttons in the order of typeButtons: EXIT stands at the y
        of the last type button; the type buttons stand 40 px apart. */
    struct WindowButton { const char* text; int id; int x, y, w, h; };

    const WindowButton windowButtons[] =
    {
        { "EXIT",      RecTrn::exitAction,    400, 110, 100, 20 },
        { "Programs",  programObjectType,     100, 30,  140, 20 },
        { "Multi",     multiObjectType,       100, 70,  140, 20 },
        { "FX Chains", effectChainObjectType, 100, 110, 140, 20 }
    };

    /** The window sits below the main window's app bar. */
    constexpr int windowTop = 64;

    /** EXIT's least distance from the edges of the part the user sees, and
        from the type buttons. */
    const ScrolledPage::Column exitColumn { windowButtons[0].w, 8, 6 };

    juce::Rectangle<int> homeOf (const WindowButton& b)     { return { b.x, b.y, b.w, b.h }; }
}

RecTrn::RecTrn (MidiCntrState& c)
    : controller (c)
{
    typePage.paintContent = [] (juce::Graphics& g) { g.fillAll (juce::Colour (0xff191919)); };
    addAndMakeVisible (typePage);
}

RecTrn::~RecTrn()
{
    stopTimer();

    // Closed with its panel open (the editor went away mid-transfer): the
    // device messages must reach the object models again.
    if (progressPanel != nullptr)
        closeProgressBar();
}

std::unique_ptr<RecTrn> RecTrn::buildAsMainWindowShowsIt (MidiCntrState& controller, int mode,
                                                          int mainWidth, int mainHeight)
{
    auto window = std::make_unique<RecTrn> (controller);

    for (auto& spec : windowButtons)
    {
        auto* button = window->typeButtons.add (ControlFaces::windowButton.make (spec.text, spec.id).release());
        button->homeX = spec.x;
        button->homeY = spec.y;
        button->SetPosition (spec.x, spec.y, spec.w, spec.h);
        button->listeners.addIfNotAlreadyThere (window.get());

        // EXIT lies over the window, not in the page, so that scrolling never takes it out of reach.
        auto& parent = spec.id == exitAction ? static_cast<juce::Component&> (*window) : window->typePage.content;
        parent.addAndMakeVisible (button);
    }

    window->windowMode = mode;
    window->setBounds (0, windowTop, mainWidth, mainHeight);
    return window;
}

void RecTrn::keepControlsWithin (juce::Rectangle<int> visible)
{
    visibleArea = visible;
    layOut();
}

void RecTrn::resized()
{
    layOut();
}

// The buttons keep their places where the part of the window the user sees
// holds them (moved in only as far as its edges need); else the type buttons
// scroll and EXIT stands at the bottom of its own column.
void RecTrn::layOut()
{
    ScrolledPage::Layout layout;
    layout.used = homeOf (windowButtons[exitEntry]);

    for (auto& spec : windowButtons)
        layout.used = layout.used.getUnion (homeOf (spec));

    layout.origin = ScrolledPage::Origin::placed;
    layout.room = visibleArea.isEmpty() ? getLocalBounds() : visibleArea.getIntersection (getLocalBounds());
    layout.column = exitColumn;
    layout.closing = { { typeButtons[exitEntry], homeOf (windowButtons[exitEntry]), {} } };
    layout.arrange = [this] (juce::Point<int> origin)
    {
        for (int i = 0; i < typeButtons.size(); ++i)
            if (i != exitEntry)
                typeButtons[i]->SetPosition (homeOf (windowButtons[i]) + origin);
    };

    typePage.hold (layout);
    layOutProgressPanel();
}

void RecTrn::layOutProgressPanel()
{
    if (progressPanel == nullptr)
        return;

    progressPanel->setBounds (getLocalBounds());
    progressPanel->keepButtonsWithin (visibleArea);
}

//==============================================================================
void RecTrn::Action_Button (VuxBut* button, int)
{
    // The panel's CANCEL, pressed by the user or by the engine at the end of a
    // transfer: the panel goes once every listener has had the press.
    if (progressPanel != nullptr && button == &progressPanel->cancelButton)
    {
        startOneShot (closeDelayMs);
        return;
    }

    const auto entry = typeButtons.indexOf (button);

    if (entry == exitEntry)
    {
        windowAction = exitAction;
        sendChangeMessage();
    }
    else if (entry > exitEntry)
    {
        showProgressBar (button->id, windowMode);
    }
}

void RecTrn::showProgressBar (int objectType, int mode)
{
    if (progressPanel == nullptr)
    {
        progressPanel = new ProgBar (controller, getWidth(), getHeight());
        addAndMakeVisible (progressPanel);
        layOutProgressPanel();
    }

    controller.transferBusy = true;

    auto& fill = progressPanel->progressFill;
    fill.setBounds (fill.getX(), fill.getY(), 1, fill.getHeight());

    Placement::bringToFront (*progressPanel);
    progressPanel->cancelButton.listeners.addIfNotAlreadyThere (this);
    progressPanel->enterModalState (true);
    progressPanel->ShowMe (objectType, mode, 0);

    if (auto* exitButton = typeButtons[exitEntry])
        exitButton->setVisible (false);
}

void RecTrn::whenDue()
{
    closeProgressBar();
}

void RecTrn::closeProgressBar()
{
    controller.transferBusy = false;

    if (auto* exitButton = typeButtons[exitEntry])
        exitButton->setVisible (true);

    if (progressPanel != nullptr)
    {
        std::unique_ptr<ProgBar> panel (progressPanel);
        progressPanel = nullptr;
        panel->exitModalState (0);
    }
}

void RecTrn::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff191919));
}
