#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "device/NeverEarlyTimer.h"
#include "widgets/PopupMenus.h"
#include "widgets/RetiredChildren.h"
#include "widgets/ScrolledPage.h"
#include "widgets/SelectionMessage.h"
#include "widgets/vuxbutListener.h"

class MidiCntrState;
class DataMBHolderClass;
class ProgBar;
class LCD_Comp;
class VuxGrid;
class VuxBut;
class RenameCnt;

//==============================================================================
/**
    The write dialog: stores a channel's program (selection type 11) or the
    multi being edited (114) in the instrument's user memory under a chosen id,
    name and, for a program, category and sub-category.

    Mode 20 sends the instrument's write request and, 200 ms later, reads the
    written object back through the transfer engine; once the object is stored
    in the local bank the dialog queues the word 26 << 48 | type << 20 | id and
    the main window closes it. A refused or unanswered read-back leaves the
    dialog open and usable again. Mode 21 sends a program to the channel as
    three dumps and stays open. CANCEL queues 13 << 48 in every state.

    The dialog talks to one channel only, its own: the edit object it listens
    to, the request for that object's data at opening, the write request and
    the category edits all name it.

    After WRITE, and until the read-back has ended, only CANCEL acts: WRITE,
    RENAME, the category buttons, the LCD and the list are dimmed and ignored.

    Its parts hold together, moved closer where the window is small, down to
    heldSize; in a smaller window they keep that layout and scroll, and WRITE
    and CANCEL stand in a column of their own beside them.

    Message thread only.
*/
class WriteSnd  : public juce::Component,
                  public juce::ChangeListener,
                  public vuxbutListener,
                  public juce::ChangeBroadcaster,
                  public NeverEarlyTimer
{
public:
    explicit WriteSnd (MidiCntrState& controller);
    ~WriteSnd() override;

    /** The dialog as the main window shows it: every part built, listening to
        its parts, the transfer mailbox and the edit object, placed for a main
        window of that size, its opening request sent, visible and always on
        top. The caller adds it as a child and listens to its change messages.
        Only selection types 11 and 114 make a dialog. */
    static std::unique_ptr<WriteSnd> buildAsMainWindowShowsIt (MidiCntrState& controller, int selectionType,
                                                               int channel, int value, int mode,
                                                               int mainWidth, int mainHeight);

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override {}

    void Action_Button (VuxBut* button, int id) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** The 200 ms after an object write: the read-back starts. */
    void whenDue() override;

    /** Prepares the transfer engine for the read-back; the type is not used. */
    void showProgressBar (int type);

    /** Opens the rename prompt (once) with the first 16 characters of name,
        less its trailing blanks, selected. */
    void ChangeName (juce::String name);

    /** The category menu, then the category edit on the channel. */
    void Change_CategoryM();
    void changeSubCategory();

    /** Places everything for a main window of this size; the home rectangles stay. */
    void placeIn (int mainWidth, int mainHeight);

    /** The panel painted behind the parts (the scrolled content's
        coordinates, which are the dialog's where nothing scrolls): (50, 50,
        width - 100, up to 690) where that holds them all, grown round them,
        inside the layout's area, where it does not. */
    juce::Rectangle<int> panelBounds() const;

    /** The smallest window in which the parts hold together. */
    static constexpr juce::Point<int> heldSize { 700, 301 };

    //==============================================================================
    /** The category menu: ids 2-21, the category being id - 1. */
    static juce::PopupMenu categoryMenu();

    /** The sub-category menu of a category: id = position + 1 for each
        position 1-20 that has a name; empty for a category without any. */
    static juce::PopupMenu subCategoryMenu (int category);

    /** The first user id (4096-8191) whose slot is empty in the store; 4096 when all are used. */
    static int firstFreeUserId (const DataMBHolderClass& store);

    /** The dialog's words, as SelectionMessage words. */
    static juce::uint64 writtenWord (int type, int id)    { return SelectionMessage::build (writtenKind, 0, type, 0, id); }
    static juce::uint64 cancelWord()                      { return SelectionMessage::build (WordKind::close, 0, 0, 0, 0); }

    //==============================================================================
    enum { objectWriteMode = 20, dumpMode = 21 };
    enum { programSelection = 11, multiSelection = 114 };
    enum { writtenKind = 26 };
    enum ButtonId { writeId = 1111, cancelId = 1113, renameId = 502, categoryId = 503, subCategoryId = 505 };
    enum Stage { idle, written, readingBack, finished };

    static constexpr int readBackDelayMs = 200;
    static constexpr int maxNameLength = 16;

    MidiCntrState& controller;
    int mode = 0;
    int selectionType = 0;
    int lcdFrameX = 0, lcdFrameY = 120, lcdFrameW = 320, lcdFrameH = 150;
    ScrolledPage scrolledArea;                 // holds every part but WRITE and CANCEL
    juce::OwnedArray<VuxBut> buttons;          // WRITE, CANCEL, RENAME, then for a program the two category buttons
    WidgetEventQueue words;                    // kinds 26 and 13, for the main window
    std::unique_ptr<ProgBar> progressBar;      // created at the first read-back; never shown
    std::unique_ptr<LCD_Comp> lcd;
    std::unique_ptr<VuxGrid> list;
    int channel = 0;
    bool promptShown = false;
    std::unique_ptr<RenameCnt> prompt;
    juce::String promptText;

    Stage stage = idle;
    int writtenId = 0;                         // the destination of the write being read back

    /** How the menus ask the user; tests answer without a modal menu. */
    PopupMenus::Chooser chooseFromMenu = PopupMenus::showAt;

private:
    void buildButtons();
    void buildLcd (int value);
    void buildList();
    void listenToEditObject();
    void sendOpeningRequest();

    void ownButton (VuxBut& button);
    void promptButton (VuxBut& button);
    void writeObject();
    void sendDumps (int id);
    void takeListWords();
    void takeLcdAction();
    void readBackEnded();
    void closePrompt (bool keepName);
    void endReadBack();
    void setBusy (bool busy);

    void placeParts (juce::Rectangle<int> area);
    void keepNamingColumnIn (juce::Rectangle<int> room);
    juce::Rectangle<int> lcdFrameArea() const;
    bool isClosingButton (const VuxBut* button) const;
    void paintParts (juce::Graphics&);

    DataMBHolderClass& store() const;
    juce::ChangeBroadcaster* editObject = nullptr;   // the one listened to, removed from the same object
    RetiredChildren retired;    // children that reported their own end, deleted once the report has reached every listener

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WriteSnd)
};
