/*
 * Swaps two views in one window and turns button presses into calls on the view shown or its list.
 * A press reaches LibBut_Clicked, which picks the handler by button group; a view's status report
 * comes back in KEEP_LIB_STATUS or KEEP_PBM_STATUS, which set that view's row of buttons and its
 * preview from the list. Showing one view deletes the other, so at most one exists. The
 * constructor builds nothing: buildContent has to be called, once, to fill the window.
 */
#include "Lib_Manager_Comp.h"

#include "library/FileMan.h"
#include "library/LibClass.h"
#include "library/LibFileDialog.h"
#include "library/Lib_Manager_Win.h"
#include "library/Plugin_Bank.h"
#include "library/WinMovCan.h"
#include "plugin/PluginProcessor.h"
#include "widgets/KeyPlayClass.h"
#include "widgets/Placement.h"

namespace
{
    /** When a view's button is shown, read from its list at that moment. */
    enum class ShownWhen { viewShown, listHasRows, entrySelected };

    // One button's label, id, left edge and rule for being shown. Buttons are created in table
    // order and later matched to their rows by index, so both must keep the same order.
    struct ButtonRow
    {
        const char* text;
        int id;
        int x;
        ShownWhen shownWhen;
    };

    constexpr int rowButtonY = 22;
    constexpr int titleStripHeight = 20;

    // Left to right: CLEAR ALL, LOAD, SAVE, ADD CURRENT, APPLY, RENAME, DELETE.
    constexpr ButtonRow libraryRow[] =
    {
        { "ADD CURRENT", Lib_Manager_Comp::addCurrentId, 342, ShownWhen::viewShown },
        { "APPLY",       Lib_Manager_Comp::applyId,      448, ShownWhen::entrySelected },
        { "LOAD",        Lib_Manager_Comp::loadId,       126, ShownWhen::viewShown },
        { "SAVE",        Lib_Manager_Comp::saveId,       232, ShownWhen::listHasRows },
        { "RENAME",      Lib_Manager_Comp::renameId,     558, ShownWhen::entrySelected },
        { "DELETE",      Lib_Manager_Comp::deleteId,     664, ShownWhen::entrySelected },
        { "CLEAR ALL",   Lib_Manager_Comp::clearAllId,    20, ShownWhen::listHasRows },
    };

    // Left to right: LOAD BANK, SAVE BANK, LOAD PRESET, SAVE PRESET, SET CURRENT, APPLY, RENAME.
    constexpr ButtonRow bankRow[] =
    {
        { "SET CURRENT", Lib_Manager_Comp::setCurrentId, 452, ShownWhen::entrySelected },
        { "APPLY",       Lib_Manager_Comp::applyId,      558, ShownWhen::entrySelected },
        { "RENAME",      Lib_Manager_Comp::renameId,     664, ShownWhen::entrySelected },
        { "LOAD BANK",   Lib_Manager_Comp::loadId,        20, ShownWhen::viewShown },
        { "SAVE BANK",   Lib_Manager_Comp::saveId,       126, ShownWhen::listHasRows },
        { "LOAD PRESET", Lib_Manager_Comp::loadPresetId, 234, ShownWhen::entrySelected },
        { "SAVE PRESET", Lib_Manager_Comp::savePresetId, 340, ShownWhen::entrySelected },
    };

    // A selection counts only while there are rows, so an index left over from an emptied list
    // shows no button.
    bool wanted (ShownWhen when, const LibListBase& list)
    {
        switch (when)
        {
            case ShownWhen::listHasRows:    return list.rowCount > 0;
            case ShownWhen::entrySelected:  return list.rowCount > 0 && list.selectedEntry >= 0;
            case ShownWhen::viewShown:
            default:                        return true;
        }
    }

    /** Shows the buttons of a row that apply to the list, touching only those that change. */
    template <size_t N>
    void showButtonsFor (const juce::OwnedArray<LibBut>& buttons, const ButtonRow (&rows)[N], const LibListBase& list)
    {
        // Visibility is flipped only where it differs from the wanted state. OwnedArray gives
        // nullptr for an index past its end, so a group not yet filled is passed over.
        for (size_t i = 0; i < N; ++i)
            if (auto* button = buttons[(int) i]; button != nullptr && button->isVisible() != wanted (rows[i].shownWhen, list))
                button->setVisible (! button->isVisible());
    }

    // Needed before a view is deleted: without its view the status handler returns early and would
    // leave the row showing.
    void hideAll (const juce::OwnedArray<LibBut>& buttons)
    {
        for (auto* button : buttons)
            button->setVisible (false);
    }
}

//==============================================================================
Lib_Manager_Comp::Lib_Manager_Comp (VareskAudioProcessor& p)
    : processor (p)
{
}

// The buttons go first, then the window control, the note player and the
// view; the library view writes the library file as it goes.
Lib_Manager_Comp::~Lib_Manager_Comp()
{
    windowButtons.clear();
    libraryButtons.clear();
    bankButtons.clear();
    windowControl.reset();
    keyPlayer.reset();
    deleteBankView();
    deleteLibraryView();
}

// The button groups must be filled before the view is made, because laying out the view makes it
// report its status, and the handler then sets those buttons. A second call would add every button
// again.
void Lib_Manager_Comp::buildContent()
{
    auto addButtons = [this] (juce::OwnedArray<LibBut>& group, auto&& rows)
    {
        for (auto& row : rows)
        {
            // The group owns the button; the component only parents it. It starts hidden, and the
            // two view rows stay so until a status report shows them.
            auto* button = group.add (new LibBut (row.text, row.id, 12.0f));
            addChildComponent (button);
            button->listeners.addIfNotAlreadyThere (this);
        }
    };

    // These three get their places from layOutWindowButtons, not from the x column.
    constexpr ButtonRow windowRow[] = { { "DONE", doneId, 0, ShownWhen::viewShown },
                                        { "PRESET BANK", presetBankId, 0, ShownWhen::viewShown },
                                        { "LIBRARY", libraryId, 0, ShownWhen::viewShown } };
    addButtons (windowButtons, windowRow);
    addButtons (libraryButtons, libraryRow);
    addButtons (bankButtons, bankRow);

    // Both views can be reached: PRESET BANK and LIBRARY stand above DONE.
    for (auto* button : windowButtons)
        button->setVisible (true);

    for (size_t i = 0; i < std::size (libraryRow); ++i)
        libraryButtons[(int) i]->setBounds (libraryRow[i].x, rowButtonY, LibButSize::width, LibButSize::height);

    for (size_t i = 0; i < std::size (bankRow); ++i)
        bankButtons[(int) i]->setBounds (bankRow[i].x, rowButtonY, LibButSize::width, LibButSize::height);

    makeWindowControl();
    // This runs resized while neither view exists, one reason why resized tests each pointer.
    setSize (500, 620);

    // Opens the bank view the way a press would. The button was added above, so the lookup cannot
    // give nullptr here.
    findButton (windowButtons, presetBankId)->reportPress();

    keyPlayer = std::make_unique<KeyPlayClass> (processor.cntrState);
    addAndMakeVisible (*keyPlayer);
    keyPlayer->backgroundColour = 0x000a0a0a;
    keyPlayer->textColour = 0xffffffff;
    keyPlayer->setBounds (100, 4, 200, 20);

    // The player lies in the title strip: a press on it must still drag the window.
    keyPlayer->addMouseListener (this, false);
}

// The library window's control is the single close button.
void Lib_Manager_Comp::makeWindowControl()
{
    auto control = std::make_unique<WinMovCan> (false, false, false, false);
    control->addWinToolListener (this);
    addAndMakeVisible (*control);
    windowControl = std::move (control);
}

LibBut* Lib_Manager_Comp::findButton (const juce::OwnedArray<LibBut>& group, int id)
{
    // An id is unique only within its group: APPLY, LOAD, SAVE and RENAME have the same ids in
    // both views' rows.
    for (auto* button : group)
        if (button->id == id)
            return button;

    return nullptr;
}

//==============================================================================
void Lib_Manager_Comp::showBankView()
{
    // When the bank view is already shown, neither block runs and only the layout is repeated.
    if (libraryView != nullptr)
    {
        hideAll (libraryButtons);
        deleteLibraryView();
    }

    if (bankView == nullptr)
    {
        bankView = std::make_unique<Plugin_Bank> (processor, FileMan().ObjectLib().getFullPathName());
        // Registered before the layout below, so that the view's first status report arrives here
        // and shows its buttons.
        bankView->listeners.addIfNotAlreadyThere (this);
        addAndMakeVisible (*bankView);
        viewName = "PRESET BANK";
        repaint();
    }

    // A new view has no size yet; this places it and raises the window buttons above it.
    resized();
}

void Lib_Manager_Comp::showLibraryView()
{
    if (bankView != nullptr)
    {
        hideAll (bankButtons);
        deleteBankView();
    }

    if (libraryView == nullptr)
    {
        libraryView = std::make_unique<LibClass> (processor, FileMan().ObjectLib().getFullPathName());
        libraryView->listeners.addIfNotAlreadyThere (this);
        addAndMakeVisible (*libraryView);
        viewName = "LIBRARY";
        repaint();
    }

    resized();
}

// Unregisters before the view goes, so that nothing it reports while being destroyed comes back
// here.
void Lib_Manager_Comp::deleteBankView()
{
    if (bankView != nullptr)
        bankView->listeners.removeFirstMatchingValue (this);

    bankView.reset();
}

void Lib_Manager_Comp::deleteLibraryView()
{
    if (libraryView != nullptr)
        libraryView->listeners.removeFirstMatchingValue (this);

    libraryView.reset();
}

//==============================================================================
// On Linux the file dialogs leave this window live; while one is open its
// buttons and its close would act on a view that the dialog's caller still
// works on, so they wait until it has returned.
void Lib_Manager_Comp::LibBut_Clicked (LibBut* button, int id)
{
    if (LibFileDialog::isOpenFor (*this))
        return;

    // The group is tested before the id: 1206 is APPLY in both rows and would not tell which view
    // is meant.
    if (windowButtons.contains (button))
    {
        if (id == doneId)
            askToClose();
        else if (id == presetBankId)
            showBankView();
        else if (id == libraryId)
            showLibraryView();
    }
    else if (libraryButtons.contains (button))
    {
        libraryAction (button->id);
    }
    else if (bankButtons.contains (button))
    {
        bankAction (button->id);
    }
}

void Lib_Manager_Comp::askToClose()
{
    // Set before the broadcast, so that whoever receives it finds the code in place.
    windowResultCode = closeResultCode;
    sendChangeMessage();
}

void Lib_Manager_Comp::libraryAction (int id)
{
    if (libraryView == nullptr)
        return;

    // Other events can run while a file dialog is open, and this component or its view may be gone
    // when it returns. So status tests both and fetches the view again, and the references below
    // are not used after a dialog.
    juce::Component::SafePointer<Lib_Manager_Comp> alive (this);
    auto& view = *libraryView;
    auto& list = view.list;
    auto* entry = list.selectedObject();
    const auto status = [&] { if (alive != nullptr && libraryView != nullptr) libraryView->reportStatus(); };

    switch (id)
    {
        case addCurrentId:
            // This only asks; the entry is added once the answer reaches the view's Msg_Action
            // under addRequest.
            view.getTextInput ("Arrangement name:", "Untitled", "CANCEL", "OK", LibClass::addRequest);
            break;

        case applyId:
            if (entry == nullptr)
                break;

            // An entry with no bytes after its header is not applied. The size is capped at
            // 0x7fffffff because the call takes an int.
            if (const auto data = entry->get_DATA(); data.getSize() > 0)
                processor.setCurrentProgramStateInformation (data.getData(), (int) juce::jmin (data.getSize(), (size_t) 0x7fffffff));

            status();
            break;

        case loadId:
            // An empty or unmodified list has nothing to save, so its file dialog opens at once;
            // otherwise loading waits for the answer.
            if (list.rowCount > 0 && list.modified)
                view.getMessBox ("Save changes?", "CANCEL", "YES", "NO", LibClass::loadRequest);
            else
                list.Load_LibFile_As();

            status();
            break;

        case saveId:
            list.SaveFileAs();
            status();
            break;

        case renameId:
            if (entry != nullptr)
                view.getTextInput ("Rename " + entry->NAME() + ":", entry->NAME(), "CANCEL", "OK", LibClass::renameRequest);
            break;

        case deleteId:
            if (entry == nullptr)
                break;

            view.getMessBox ("Delete " + entry->NAME() + " ?", "CANCEL", "OK", {}, LibClass::deleteRequest);
            status();
            break;

        case clearAllId:
            // Unlike LOAD, this asks whenever there are rows, modified or not.
            if (list.rowCount > 0)
                view.getMessBox ("Save changes?", "CANCEL", "YES", "NO", LibClass::clearRequest);
            else
                list.removeAll();

            status();
            break;

        default:
            break;
    }
}

void Lib_Manager_Comp::bankAction (int id)
{
    if (bankView == nullptr)
        return;

    auto& view = *bankView;

    // The view is not touched after its call returns, so it may be gone by then.
    switch (id)
    {
        case setCurrentId:  view.Function_SetCurrent(); break;
        case applyId:       view.Function_Apply(); break;
        case renameId:      view.Function_Rename(); break;
        case loadId:        view.Function_LoadAs(); break;
        case saveId:        view.Function_SaveAs(); break;
        case loadPresetId:  view.Function_Load_FXPresetAs(); break;
        case savePresetId:  view.Function_Save_FXPresetAs(); break;
        default:            break;
    }
}

//==============================================================================
void Lib_Manager_Comp::KEEP_LIB_STATUS (int)
{
    if (libraryView == nullptr)
        return;

    // The preview goes first and comes back only for an entry still selected:
    // an emptied list (the last entry deleted, CLEAR ALL) previews nothing.
    libraryView->preview.conceal();

    // With the last row deleted, only ADD CURRENT and LOAD stay visible.
    showButtonsFor (libraryButtons, libraryRow, libraryView->list);

    // The action may have changed the entry: its preview is drawn afresh.
    libraryView->Function_Preview();
}

void Lib_Manager_Comp::KEEP_PBM_STATUS (int)
{
    if (bankView == nullptr)
        return;

    if (bankView->list.rowCount > 0)
        bankView->preview.conceal();

    // With rows but no selection, LOAD BANK and SAVE BANK are the ones shown.
    showButtonsFor (bankButtons, bankRow, bankView->list);
    bankView->Function_Preview();
}

void Lib_Manager_Comp::WIN_Action (int code)
{
    if (LibFileDialog::isOpenFor (*this))
        return;

    // Closing needs only the broadcast; the other two act on the window, a pointer that starts as
    // nullptr.
    if (code == WinMovCan::closeCode)
        askToClose();
    else if (code == WinMovCan::fullScreenCode && window != nullptr)
        window->setFullScreen (! window->isFullScreen());
    else if (code == WinMovCan::minimiseCode && window != nullptr)
        window->setMinimised (true);
}

//==============================================================================
void Lib_Manager_Comp::mouseMove (const juce::MouseEvent& event)
{
    // over the note player, the player's own cursor is the one that shows
    const auto e = event.getEventRelativeTo (this);
    auto* under = event.eventComponent != nullptr ? event.eventComponent : this;
    under->setMouseCursor (e.y < titleStripHeight ? juce::MouseCursor::DraggingHandCursor : juce::MouseCursor::NormalCursor);
}

void Lib_Manager_Comp::mouseDown (const juce::MouseEvent& event)
{
    // Presses on the note player come in its own coordinates: it sits at (100, 4), so its (10, 5)
    // is (110, 9) here.
    const auto e = event.getEventRelativeTo (this);
    // Decided once at the press, so a drag begun in the strip goes on when the pointer leaves it.
    dragFlag = e.y < titleStripHeight;
    pressX = e.x;
    pressY = e.y;
}

// The content moves with the window, so the pointer keeps its place in the strip.
void Lib_Manager_Comp::mouseDrag (const juce::MouseEvent& event)
{
    const auto e = event.getEventRelativeTo (this);

    if (! dragFlag || window == nullptr)
        return;

    // Pressed at x 40 with the pointer now at 47, the window moves 7 to the right. The pointer is
    // then at 40 in the content again, so steps do not add up twice.
    window->setTopLeftPosition (window->getX() + e.x - pressX, window->getY() + e.y - pressY);
}

void Lib_Manager_Comp::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff373535));
    g.setColour (juce::Colour (0xff0a0a0a));
    g.fillRect (0, 4, getWidth(), 20);
    g.setColour (juce::Colour (0xffede9e9));
    g.setFont (juce::Font (15.0f));
    g.drawText (titleText(), 0, 4, getWidth(), 20, juce::Justification::centred, true);
}

void Lib_Manager_Comp::resized()
{
    const int w = getWidth(), h = getHeight();

    if (windowControl != nullptr)
        windowControl->setBounds (2, 3, 54, 22);

    // The view starts below the button row and ends 42 above the bottom: in a window 620 high it
    // gets 528.
    if (bankView != nullptr)
        bankView->setBounds (0, 50, w, h - 92);

    if (libraryView != nullptr)
        libraryView->setBounds (0, 50, w, h - 92);

    layOutWindowButtons();
}

// DONE at the bottom right, in front of the view; the two view buttons above it.
void Lib_Manager_Comp::layOutWindowButtons()
{
    const int w = getWidth(), h = getHeight();
    const int ids[] = { libraryId, presetBankId, doneId };

    for (int i = 0; i < (int) std::size (ids); ++i)
    {
        if (auto* button = findButton (windowButtons, ids[i]))
        {
            // At the opening size of 500 by 620 all three stand at x 370, with LIBRARY at y 470,
            // PRESET BANK at 510 and DONE at 550.
            button->setBounds (w - 130, h - 70 - 40 * (2 - i), LibButSize::width, LibButSize::height);
            button->repaint();
            // A newly added view lies in front of older children and would cover these buttons, so
            // each layout raises them again.
            Placement::bringToFront (*button);
        }
    }
}
