// The main window's construction, painting, layout and teardown.

#include "MainComp.h"

#include "VareskResources.h"
#include "device/ProgBar.h"
#include "device/RecTrn_VST.h"
#include "library/WinMovCan.h"
#include "mainwindow/AboutPanel.h"
#include "mainwindow/AppBar.h"
#include "mainwindow/AppFoot.h"
#include "mainwindow/ChMixerComp.h"
#include "panels/PrgSelClass.h"
#include "mainwindow/MIDI_Setup.h"
#include "mainwindow/kontrols.h"
#include "panels/VinfoPclass.h"
#include "panels/WriteSnd.h"
#include "plugin/PluginProcessor.h"
#include "widgets/KeyBrd.h"
#include "widgets/PictureList.h"
#include "widgets/Placement.h"
#include "widgets/WheelCnt.h"
#include "widgets/WoodSide.h"

namespace
{
    constexpr int initialWidth = 1028, initialHeight = 730;
    constexpr int woodStripWidth = 16;          // each wood strip
    constexpr int topBarHeight = 64;            // the app bar and the colour panel behind it
    constexpr int footerHeight = 20;
    constexpr int smallestPanelUnderStrip = 60;     // a closing button (36) and its margins
    constexpr float octaveStripScale = 0.7f;
    constexpr int splashLifetimeMs = 2000;

    const juce::Rectangle<int> pitchWheelHome { 86, 45, 31, 112 };
    const juce::Rectangle<int> modWheelHome { 136, 45, 31, 112 };
    const juce::Rectangle<int> velocityHome { 15, 32, 70, 120 };

    /** The octave strip at scale 1: (610, 11, 269, 16) times 0.7, fractions cut;
        the keyboard's layout then centres it. */
    juce::Rectangle<int> octaveStripHome()
    {
        auto cut = [] (float v) { return (int) (v * octaveStripScale); };
        return { cut (610.0f), cut (11.0f), cut (269.0f), cut (16.0f) };
    }
}

//==============================================================================
MainComp::MainComp (VareskAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      processor (p),
      cntrState (p.cntrState),
      editorMode (p.cntrState.dataOper.values[DATA_OPER::modeIndex])
{
    // The look is the editor's: the processor builds none of it.
    cntrState.editorLook();

    logo = PictureList::load (resource_TormRes_tormanix_logo_pix, resource_TormRes_tormanix_logo_pix_size);
    topEdge = PictureList::load (resource_VuxResor_TopEdge_pix, resource_VuxResor_TopEdge_pix_size);
}

MainComp::~MainComp()
{
    // No display update may start once teardown has begun: off the list first,
    // then the update that may already be pending, then the mode timer.
    cntrState.removeStateListener (this);
    cancelPendingUpdate();
    stopTimer();

    // The panels, in this order, each only if present.
    delete mixer;               mixer = nullptr;

    delete controlsPage;        controlsPage = nullptr;

    deleteSelectors();

    delete keyboard;            keyboard = nullptr;

    delete midiWindow;          midiWindow = nullptr;

    if (aboutBox != nullptr)
        aboutBox->exitModalState (0);

    delete aboutBox;            aboutBox = nullptr;

    delete recTrn;              recTrn = nullptr;

    delete writeDialog;         writeDialog = nullptr;

    delete vinfoTable;          vinfoTable = nullptr;

    delete twoButtonBox;        twoButtonBox = nullptr;

    show_Lib (false);

    delete programPanel;        programPanel = nullptr;

    delete leftWood;            leftWood = nullptr;
    delete rightWood;           rightWood = nullptr;

    delete appBar;              appBar = nullptr;
    delete footer;              footer = nullptr;

    doomedChildren.clear();
    topEdge = {};
}

//==============================================================================
void MainComp::Constuct()
{
    // Transfers run only while a panel of an editor shows them: a flag left
    // set by an editor that went away would keep the instrument's replies
    // routed to a mailbox nobody reads.
    cntrState.transferBusy = false;

    leftWood = new WoodSide (false);
    rightWood = new WoodSide (true);
    addAndMakeVisible (leftWood);
    addAndMakeVisible (rightWood);

    buildKeyboard();

    buildAppBar();
    buildFooter();

    setSize (initialWidth, initialHeight);

    // While no editor was open the display queues kept filling; a full queue
    // would drop the poll's off-line event and the identity reply's on-line one.
    cntrState.guiEventQueue.drain ([] (juce::uint32) {});
    cntrState.guiParamQueue.drain ([] (juce::uint64) {});
    cntrState.getPOLL();

    constructed = true;

    buildMixer();

    // The splash shows once per processor, not once per editor.
    if (! cntrState.splashShown)
        showAboutBox (true, splashLifetimeMs);

    cntrState.splashShown = true;

    Display_FXPatch();
    SHOW_PANEL (mixerPanel, true, 0, 0, 0);

    // The creator registers this component as a listener only after Constuct
    // returns, so the poll's off-line event is shown through this one update:
    // a silent instrument still shows OFF-LINE.
    triggerAsyncUpdate();
}

void MainComp::buildAppBar()
{
    appBar = new AppBar (cntrState);
    addAndMakeVisible (appBar);
    appBar->setBounds (woodStripWidth, 0, initialWidth, topBarHeight);
    appBar->addChangeListener (this);
    appBar->windowControl->addWinToolListener (this);
}

void MainComp::buildFooter()
{
    footer = new AppFoot (cntrState);
    addAndMakeVisible (footer);
    footer->addChangeListener (this);
}

void MainComp::buildKeyboard()
{
    keyboard = new KeyBrd (cntrState, 1.0f);
    keyboard->setOpaque (true);

    auto& velocity = *keyboard->velocityIndicator;
    velocity.layoutBounds = velocityHome;
    velocity.setBounds (velocityHome);

    if (velocity.shownVelocity != cntrState.keyboardVelocity)
        cntrState.keyboardVelocity = velocity.shownVelocity;

    // The strip shows the octave the keys play; an octave the strip cannot
    // show is brought into its range for both.
    auto& strip = *keyboard->octaveStrip;
    strip.octave = juce::jlimit (0, 6, cntrState.keyboardOctave);
    strip.baseNote = 12 * strip.octave;
    cntrState.keyboardOctave = strip.octave;
    strip.setBounds (octaveStripHome());

    keyboard->setWheels (std::make_unique<WheelCnt> (64, 1, 0, false),
                         std::make_unique<WheelCnt> (0, 0, 0, false));

    addChildComponent (keyboard);
    keyboard->setVisible (cntrState.keyboardShown);

    keyboard->addChangeListener (this);
    keyboard->addMouseListener (this, false);
    strip.addChangeListener (this);
    modWheel()->addChangeListener (this);
    pitchWheel()->addChangeListener (this);

    keyboard->setPosition (initialHeight - keyboardHeight, initialWidth - 2 * woodStripWidth, keyboardHeight, 0);
}

WheelCnt* MainComp::pitchWheel() const noexcept
{
    return keyboard != nullptr ? static_cast<WheelCnt*> (keyboard->pitchWheel.get()) : nullptr;
}

WheelCnt* MainComp::modWheel() const noexcept
{
    return keyboard != nullptr ? static_cast<WheelCnt*> (keyboard->modWheel.get()) : nullptr;
}

//==============================================================================
void MainComp::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff191919));

    auto& look = cntrState.feelAndLook;
    look.Make_QV6_ColorPanel (g, 0, 0, getWidth(), topBarHeight, look.mainPanelColour, false);

    const int logoW = logo.getWidth() / 2, logoH = logo.getHeight() / 2;
    g.setOpacity (1.0f);
    g.drawImage (logo, getWidth() - logoW - 36, 18, logoW, logoH, 0, 0, logo.getWidth(), logo.getHeight());
}

void MainComp::resized()
{
    if (! constructed)
        return;

    ResizePanels();

    auto& settings = cntrState.iniSettings;

    while (settings.size() <= MidiCntrState::editorHeightSlot)
        settings.add ({});

    settings.set (MidiCntrState::editorWidthSlot, juce::String (getWidth()));
    settings.set (MidiCntrState::editorHeightSlot, juce::String (getHeight()));

    if (! aboutShown)
        placeWoodStrips();
}

void MainComp::placeWoodStrips()
{
    if (leftWood == nullptr || rightWood == nullptr)
        return;

    leftWood->setBounds (0, 0, woodStripWidth, getHeight());
    rightWood->setBounds (getWidth() - woodStripWidth, 0, woodStripWidth, getHeight());
}

juce::Rectangle<int> MainComp::workArea (bool underMixerStrip) const
{
    // The shown keyboard covers the panels' bottom rows: they are laid out in
    // the part above it, so their closing buttons stay in reach.
    const int top = topBarHeight + (underMixerStrip ? mixerStripHeight : 0);
    const int keyboardTop = cntrState.keyboardShown ? juce::jmax (topBarHeight, getHeight() - keyboardHeight) : getHeight();
    const int bottom = juce::jmin (getHeight() - footerHeight, keyboardTop);
    return { woodStripWidth, top, getWidth() - 2 * woodStripWidth, juce::jmax (0, bottom - top) };
}

juce::Rectangle<int> MainComp::areaUnderMixerStrip() const
{
    const auto underStrip = workArea (true);
    return underStrip.getHeight() >= smallestPanelUnderStrip ? underStrip : workArea();
}

void MainComp::ResizePanels()
{
    // Each panel's line keeps a line of its own, so the panels' layouts can be
    // added one by one.

    const int w = getWidth(), h = getHeight();

    if (appBar != nullptr)
        appBar->setBounds (woodStripWidth, 0, w, topBarHeight);   // runs on under the right wood strip

    if (mixerShown && mixer != nullptr)
    {
        if (mixerIsStripAboveProgramPanel())
            placeMixerStrip();
        else
            placeMixer();

        // Only the panel in front: one shown behind it recorded now would
        // become the panel a selector in front brings back at its close.
        if (panelAskedFor == mixer)
            cntrState.recordCurrentPanel (ChMixerComp::panelCode);
    }

    // controls page
    if (controlsPageShown && controlsPage != nullptr)
    {
        const auto area = workArea();
        controlsPage->SetPosition (area.getX(), area.getY(), area.getWidth(), area.getHeight());

        if (panelAskedFor == controlsPage)
            cntrState.recordCurrentPanel (kontrols::panelCode);
        controlsPage->setVisible (true);
    }

    // algorithm, keymap, intonation-table, shift-pattern, velocity-pattern
    // and song selectors, the effect-chain selector and the multi selector
    layOutSelectors();

    layoutProgramPanel();

    if (vinfoTableShown && vinfoTable != nullptr)
        vinfoTable->setBounds (workArea());

    // MIDI window: over the whole window at every size, as at its opening; it
    // scrolls its layout below the app bar's strip where that is too small.
    if (midiWindowShown && midiWindow != nullptr)
        midiWindow->setBounds (getLocalBounds());

    if (recTrnShown && recTrn != nullptr)
        placeReceiveWindow();

    if (footer != nullptr)
        footer->setBounds (woodStripWidth, h - 24, w - 2 * woodStripWidth, footerHeight);

    layoutKeyboard();

    // The write dialog covers the whole window, the keyboard included.
    if (writeDialogShown && writeDialog != nullptr)
        writeDialog->placeIn (w, h);

    if (aboutShown && aboutBox != nullptr)
        aboutBox->setBounds (0, 0, w, h);

    stackChildren();
}

//==============================================================================
/*  The one place that orders the window's children, back to front: the app
    bar, the work-area panels (the one asked for last in front of any that a
    closing panel brought back, such as the mixer behind the controls page
    when the program panel closed in program mode), the footer and the wood strips, the MIDI window and the
    receive/transmit panel, the keyboard while shown (or pulled up by the
    footer), then the write dialog, the about box and the splash. An overlay
    comes in front of the keyboard only while one of its closing controls
    would otherwise lie under it: at a small size the keyboard would leave no
    way out of it. */
void MainComp::stackChildren()
{
    std::vector<juce::Component*> order { appBar };

    for (auto& row : panelRows())
        if (auto* panel = row.panel (*this); panel != panelAskedFor.getComponent())
            order.push_back (panel);

    order.push_back (panelAskedFor.getComponent());

    order.insert (order.end(), { footer, leftWood, rightWood, midiWindow, recTrn });

    if (keyboard != nullptr && keyboard->isVisible())
    {
        order.push_back (keyboard);

        for (auto* overlay : { (juce::Component*) midiWindow, (juce::Component*) recTrn })
            if (closingControlUnderKeyboard (overlay))
                order.push_back (overlay);
    }

    order.insert (order.end(), { writeDialog, aboutBox });

    for (auto* child : order)
        if (child != nullptr && child->getParentComponent() == this)
            Placement::bringToFront (*child);
}

// A click on the keyboard's frame brings it in front of everything, and a
// drag by its band moves it: the order is made again once the keyboard has
// done so, and again where the drag left it.
void MainComp::mouseDown (const juce::MouseEvent& e)
{
    if (e.eventComponent == keyboard)
        stackChildren();
}

void MainComp::mouseUp (const juce::MouseEvent& e)
{
    if (e.eventComponent == keyboard)
        stackChildren();
}

bool MainComp::closingControlUnderKeyboard (juce::Component* overlay) const
{
    if (overlay == nullptr || keyboard == nullptr || ! keyboard->isVisible())
        return false;

    std::vector<juce::Component*> closers;

    if (overlay == midiWindow)
        closers = { midiWindow->okButton.get(), midiWindow->receiveButton.get() };
    else if (overlay == recTrn)
        closers = { recTrn->typeButtons[RecTrn::exitEntry],
                    recTrn->progressPanel != nullptr ? &recTrn->progressPanel->cancelButton : nullptr };

    for (auto* closer : closers)
        if (closer != nullptr && closer->isVisible()
             && getLocalArea (closer, closer->getLocalBounds()).intersects (keyboard->getBounds()))
            return true;

    return false;
}

void MainComp::placeReceiveWindow()
{
    // It covers the window below the bar at every size, and runs on below it.
    recTrn->setBounds (0, topBarHeight, getWidth(), getHeight());
    recTrn->keepControlsWithin ({ 0, 0, getWidth(), getHeight() - topBarHeight });
}

void MainComp::layoutKeyboard()
{
    if (keyboard == nullptr)
        return;

    // Back to scale 1.0 first: the footer's drag may have moved and resized it.
    keyboard->setBounds ((int) keyboard->posX, (int) keyboard->posY, (int) keyboard->posW, (int) keyboard->posH);
    keyboard->octaveStrip->setBounds (octaveStripHome());
    pitchWheel()->setBounds (pitchWheelHome);
    modWheel()->setBounds (modWheelHome);
    keyboard->pad->ScaleMe (1.0f);
    keyboard->velocityIndicator->setBounds (keyboard->velocityIndicator->layoutBounds);

    if (cntrState.keyboardShown)
        placeKeyboardAtBottom();
}

void MainComp::placeKeyboardAtBottom()
{
    placeKeyboard (getHeight() - keyboardHeight, keyboardHeight);
}

void MainComp::placeKeyboard (int top, int height)
{
    // Never over the app bar: its KEYS button hides the keyboard again, and
    // the app bar is the only way to other panels at a small size.
    keyboard->setPosition (juce::jmax (topBarHeight, top), getWidth() - 2 * woodStripWidth, height, 0);
}
