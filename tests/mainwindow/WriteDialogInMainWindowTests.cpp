// The write dialog in the main window: opened once over everything, laid out
// with the window, closed by its words (a finished multi write leaving the
// editor in multi mode), and gone cleanly when cancelled mid read-back.

#include "MainWindowFixture.h"

#include "device/ProgBar.h"
#include "emulator/EmulatedObjectBuffers.h"
#include "emulator/EmulatedObjectServer.h"
#include "panels/StpSelClass.h"
#include "panels/VinfoPclass.h"
#include "panels/WriteSnd.h"
#include "support/DeviceMessages.h"
#include "support/TypedKeys.h"
#include "widgets/LCD_Comp.h"
#include "widgets/RenameCnt.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/WidgetTestHelpers.h"

using namespace mainwindow;

namespace
{
    // The mode handed to show_WRITE by these tests; it equals the kind of the word behind the
    // table's WRITE button, and the dialog keeps it as its mode.
    constexpr int writeMode = 20;

    // Drives the dialog against an emulated instrument: the server takes the writes and answers
    // the read-back, and the buffers supply the sounds being written. Each test opens the dialog,
    // presses its buttons by id and pumps the message loop until the stage or the dialog's
    // disappearance shows the outcome.
    struct WriteDialogInMainWindow  : public MainWindow
    {
        WriteDialogInMainWindow()
        {
            // A write names an object class and a part but carries no sound of its own here, so
            // the server fetches what to store from the emulated edit buffer. The lambda reads
            // buffers, which is declared after server but is already built when this body runs.
            server.storeWrites ([this] (int objectClass, int part) { return buffers.editBuffer (objectClass, part); });
        }

        ~WriteDialogInMainWindow() override
        {
            // The server and the buffers are destroyed before the base class's members, so the
            // editor and then the processor must go here, while the emulated instrument they talk
            // to still answers.
            editor.reset();
            processor.reset();
        }

        // Null whenever no dialog is open, so the waits below use it to see the dialog close.
        // Fetch it anew after each pump instead of keeping the pointer.
        WriteSnd* dialog()    { return main().writeDialog; }

        // Sends the mouse press without a release to the button with this id. A dialog must be
        // open, as the pointer is not checked; an id no button has does nothing.
        void press (int id)
        {
            for (auto* b : dialog()->buttons)
                if (b->id == id)
                    b->mouseDown (WidgetTest::mouseAt (*b, { 4.0f, 4.0f }));
        }

        int mode()    { return cntr().dataOper.values[DATA_OPER::modeIndex]; }

        void forgetSentForTest()
        {
            // Waiting first matters: a message still on its way out would otherwise arrive after
            // the clearing and be counted with the next step.
            EXPECT_TRUE (waitForOutputDelivered());
            instrument.clearReceived();
        }

        EmulatedObjectServer server { instrument };
        EmulatedObjectBuffers buffers { instrument };
    };
}

TEST_F (WriteDialogInMainWindow, OpensOnceOverTheWholeWindowAndFollowsItsSize)
{
    auto& window = openEditor();

    // Only a program (1-8191) or the multi makes a dialog.
    window.show_WRITE (true, 7, 0, 5, writeMode);
    // Zero is the value just below the valid program numbers; the call above fails for its
    // selection type instead.
    window.show_WRITE (true, WriteSnd::programSelection, 0, 0, writeMode);
    EXPECT_EQ (dialog(), nullptr);
    EXPECT_FALSE (window.writeDialogShown);

    window.show_WRITE (true, WriteSnd::programSelection, 2, 5, writeMode);
    auto* first = dialog();
    ASSERT_NE (first, nullptr);
    EXPECT_TRUE (window.writeDialogShown);
    // Asks for another channel and program while the dialog is open. The same pointer and the old
    // channel 2 show that the request was dropped, not merged into the open dialog.
    window.show_WRITE (true, WriteSnd::programSelection, 3, 7, writeMode);
    EXPECT_EQ (dialog(), first);
    EXPECT_EQ (first->channel, 2);

    EXPECT_EQ (first->getParentComponent(), &window);
    EXPECT_EQ (first->getBounds(), window.getLocalBounds());
    EXPECT_TRUE (first->isAlwaysOnTop());
    // JUCE keeps children from back to front, so a higher index means nearer the user. The check
    // is needed besides the always-on-top flag, which does not settle the order between two
    // children that both have it.
    EXPECT_GT (window.getIndexOfChildComponent (first), window.getIndexOfChildComponent (window.keyboard));

    editor->setSize (1233, 1092);
    EXPECT_EQ (first->getBounds(), window.getLocalBounds());
    EXPECT_GT (window.getIndexOfChildComponent (first), window.getIndexOfChildComponent (window.keyboard));
    // With whole numbers: 1233 - 454 = 779, halved to 389, plus 474 puts the button at x = 863.
    EXPECT_EQ (first->buttons[0]->getX(), (1233 - 454) / 2 + 474);
}

TEST_F (WriteDialogInMainWindow, FinishedProgramWriteClosesTheDialogOnly)
{
    auto& window = openEditor();
    const auto modeBefore = mode();

    window.show_WRITE (true, WriteSnd::programSelection, 2, 5, writeMode);
    // The slot the dialog offers by itself; the rest of the test relies on the write landing
    // there.
    ASSERT_EQ (dialog()->lcd->number, 4096);
    // Sets the name straight on the LCD, without the RENAME prompt, so that the store can be
    // checked for it after the write.
    dialog()->lcd->name = "My Grand";
    press (WriteSnd::writeId);

    // The write and its read-back run through the message loop, so the dialog closes some time
    // after the press, not during it.
    ASSERT_TRUE (pumpUntil ([&] { return dialog() == nullptr; }));
    EXPECT_FALSE (window.writeDialogShown);
    EXPECT_TRUE (deliverPosted());
    EXPECT_FALSE (cntr().transferBusy.load());
    // A program write must leave the mode alone, unlike a multi write, which switches to mode 2.
    EXPECT_EQ (mode(), modeBefore);
    EXPECT_EQ (cntr().zt3.programBank->store.GetObjName (4096).trimEnd(), "My Grand");

    // 4097 holds a user program of the factory bank: the next free slot is 4098.
    window.show_WRITE (true, WriteSnd::programSelection, 2, 5, writeMode);
    ASSERT_NE (dialog(), nullptr);
    EXPECT_EQ (dialog()->lcd->number, 4098);
}

TEST_F (WriteDialogInMainWindow, CancelDuringTheReadBackLeavesNothingBehind)
{
    auto& window = openEditor();
    const auto modeBefore = mode();
    const auto playingBefore = cntr().playingModeCopy;
    // At the speed of a MIDI cable the read-back lasts long enough to be caught and cancelled; an
    // instant answer could be over before the wait below sees that stage.
    server.setWireBytesPerMs (EmulatedObjectServer::midiCableBytesPerMs);

    window.show_WRITE (true, WriteSnd::programSelection, 2, 5, writeMode);
    press (WriteSnd::writeId);
    ASSERT_TRUE (pumpUntil ([&] { return dialog()->stage == WriteSnd::readingBack; }));
    // Proves that a transfer really was running, so the cleared flag after the cancel means
    // something.
    ASSERT_TRUE (cntr().transferBusy.load());

    press (WriteSnd::cancelId);
    ASSERT_TRUE (pumpUntil ([&] { return dialog() == nullptr; }));
    EXPECT_TRUE (deliverPosted());

    EXPECT_FALSE (window.writeDialogShown);
    EXPECT_FALSE (cntr().transferBusy.load());
    EXPECT_FALSE (cntr().zt3.transferMailbox->transferActive);
    // Both the active flag and the awaited kind have to be reset, or the mailbox would go on
    // waiting for a reply to the cancelled request.
    EXPECT_TRUE (cntr().zt3.transferMailbox->awaits (FIFOclassRequest::Kind::none));
    EXPECT_EQ (mode(), modeBefore);
    EXPECT_EQ (cntr().playingModeCopy, playingBefore);

    // What the instrument still sends reaches the object models again.
    pumpFor (300);
    // 4096 is the slot this write was aimed at; it must still be empty after the late traffic.
    EXPECT_FALSE (cntr().zt3.programBank->store.isPresent (4096));
}

TEST_F (WriteDialogInMainWindow, RefusedReadBackKeepsTheDialogOpenWithoutModeChange)
{
    auto& window = openEditor();
    const auto modeBefore = mode();
    // Has to be set before the press, so that the request to read slot 4096 back is already
    // refused when it arrives.
    server.refuse (programObjectType, 4096);

    window.show_WRITE (true, WriteSnd::programSelection, 2, 5, writeMode);
    press (WriteSnd::writeId);
    // The request is awaited before the stage, because an idle stage alone would not show that a
    // read-back was ever asked for.
    ASSERT_TRUE (pumpUntil ([&] { return ! server.getRequests().empty(); }));
    ASSERT_TRUE (pumpUntil ([&] { return dialog()->stage == WriteSnd::idle; }));
    // Gives a late close or mode change time to happen before the checks that neither did.
    pumpFor (300);

    ASSERT_NE (dialog(), nullptr);
    EXPECT_TRUE (window.writeDialogShown);
    EXPECT_FALSE (cntr().transferBusy.load());
    EXPECT_EQ (mode(), modeBefore);
}

TEST_F (WriteDialogInMainWindow, FinishedMultiWriteLeavesTheEditorInMultiModeWithTheMultiChosen)
{
    auto& window = openEditor();
    // Starts from mode 1, so that the 2 expected in all three places below can come from the
    // finished write.
    window.Change_MODE (1, false);
    cntr().selectedMulti = 2;

    window.show_WRITE (true, WriteSnd::multiSelection, 0, 0, writeMode);
    ASSERT_NE (dialog(), nullptr);
    // Noted now because the dialog, and its LCD with it, is gone once the write has finished.
    const auto id = dialog()->lcd->number;
    press (WriteSnd::writeId);

    ASSERT_TRUE (pumpUntil ([&] { return dialog() == nullptr; }));
    // The mode is held in three places, the playing copy, the parameter value and the window, and
    // they have to agree afterwards.
    EXPECT_EQ (cntr().playingModeCopy, 2);
    EXPECT_EQ (mode(), 2);
    EXPECT_EQ (window.editorMode, 2);
    EXPECT_TRUE (cntr().zt3.multiBank->store.isPresent (id));
    EXPECT_TRUE (deliverPosted());
}

// Multi mode loads nothing, but WRITE before any multi is highlighted still
// offers the current multi, or multi 1 while none has been chosen: never a
// multi 0 that does not exist.
TEST_F (WriteDialogInMainWindow, WriteRightAfterEnteringMultiModeOffersTheCurrentMulti)
{
    auto& window = openEditor();

    struct Case { int current, offered; };
    // With multi 3 current and nothing highlighted, 3 is offered; with 0, meaning none chosen yet,
    // the offer is raised to 1.
    for (auto c : { Case { 3, 3 }, Case { 0, 1 } })
    {
        SCOPED_TRACE (c.current);

        // A real multi goes through chooseMulti; the state of none chosen is made by writing 0
        // into the value directly.
        if (c.current > 0)
            cntr().chooseMulti (c.current);
        else
            cntr().dataOper.values.set (DATA_OPER::multiNumberIndex, 0);

        // Clears the highlight, so that the number offered can come from the current multi alone.
        cntr().selectedMulti = 0;
        window.Change_MODE (2, false);
        ASSERT_TRUE (window.multiSelectorShown);

        auto* write = window.multiSelector->commandButtons.getFirst();
        ASSERT_NE (write, nullptr);
        write->mouseDown (WidgetTest::mouseAt (*write, { 4.0f, 4.0f }));

        ASSERT_NE (dialog(), nullptr);
        EXPECT_EQ (cntr().selectedMulti, c.offered);
        EXPECT_EQ (dialog()->lcd->name, cntr().zt3.multiBank->store.GetObjName (c.offered));
        press (WriteSnd::cancelId);
        EXPECT_TRUE (deliverPosted());
        window.SHOW_PANEL (mixerPanel, true, 0, 0, 0);
    }
}

TEST_F (WriteDialogInMainWindow, TheMultiSelectorsWriteOpensTheDialogAndTheWrittenMultiIsChosen)
{
    auto& window = openEditor();
    window.Change_MODE (2, false);
    ASSERT_NE (window.multiSelector, nullptr);
    ASSERT_TRUE (window.multiSelectorShown);
    window.Select_STP (3, true);
    ASSERT_EQ (cntr().selectedMulti, 3);

    auto* write = window.multiSelector->commandButtons.getFirst();
    ASSERT_NE (write, nullptr);
    EXPECT_TRUE (write->isVisible());
    EXPECT_TRUE (window.multiSelector->getLocalBounds().contains (write->getBounds()));
    write->mouseDown (WidgetTest::mouseAt (*write, { 4.0f, 4.0f }));

    ASSERT_NE (dialog(), nullptr);
    EXPECT_EQ (dialog()->selectionType, WriteSnd::multiSelection);
    EXPECT_EQ (dialog()->lcd->name, cntr().zt3.multiBank->store.GetObjName (3));
    // Kept for after the write, when the selector, the LCD and the instrument must all name this
    // multi.
    const auto id = dialog()->lcd->number;
    dialog()->lcd->name = "Written Set";
    forgetSentForTest();
    press (WriteSnd::writeId);

    ASSERT_TRUE (pumpUntil ([&] { return dialog() == nullptr; }));
    // The dialog's closing and the choice of the new multi are waited for separately, since the
    // first does not prove the second.
    ASSERT_TRUE (pumpUntil ([&] { return cntr().selectedMulti == id; }));

    // The user multis are listed with the written one chosen, and the
    // instrument is told to play it.
    EXPECT_EQ (window.multiSelector->filterMode, 1);
    EXPECT_EQ (window.multiSelector->filterArgument, 1);
    EXPECT_TRUE (window.multiSelectorShown);
    EXPECT_EQ (cntr().playingModeCopy, 2);
    EXPECT_EQ (window.multiSelector->lcd->number, id);
    EXPECT_EQ (window.multiSelector->lcd->name.trimEnd(), "Written Set");
    EXPECT_TRUE (waitForOutputDelivered());
    // Output that has been delivered may still have to be handled by the emulated device, so its
    // multi is polled instead of read once.
    EXPECT_TRUE (messageloop::waitUntil ([&] { return device.getMulti() == id; }));
}

TEST_F (WriteDialogInMainWindow, TheTablesWriteOpensTheDialogForItsChannelsProgram)
{
    auto& window = openEditor();
    const int channel = 3;
    // Puts program 5 on the channel; the same 5 returns in the low bits of the reported word and
    // as the name on the dialog's LCD.
    cntr().dataOper.values.set (DATA_OPER::channelRow (channel, DATA_OPER::programSlot), 5);
    window.show_VinfoP (true, channel);
    ASSERT_NE (window.vinfoTable, nullptr);

    auto* write = window.vinfoTable->buttons[1];
    ASSERT_EQ (write->id, 969);
    EXPECT_TRUE (write->isVisible());

    // The word the table reports for WRITE, and what the window makes of it.
    write->mouseDown (WidgetTest::mouseAt (*write, { 4.0f, 4.0f }));
    // Read before the loop is pumped, because handling the word empties the list. Kind 20 sits
    // from bit 48, 11 from bit 20, the channel from bit 16 and the program below: for channel 3
    // and program 5 that is 0x0014000000B30005.
    EXPECT_EQ (window.vinfoTable->events.getLast(),
               (juce::uint64) 20 << 48 | (juce::uint64) 11 << 20 | (juce::uint64) channel << 16 | 5);

    ASSERT_TRUE (pumpUntil ([&] { return dialog() != nullptr; }));
    EXPECT_FALSE (window.vinfoTableShown);
    EXPECT_FALSE (window.vinfoTable->isVisible());
    EXPECT_EQ (dialog()->channel, channel);
    EXPECT_EQ (dialog()->mode, 20);
    EXPECT_EQ (dialog()->selectionType, WriteSnd::programSelection);
    EXPECT_EQ (dialog()->lcd->name, cntr().zt3.programBank->store.GetObjName (5));

    // Kind 21 opens it for dumps; one dialog at a time.
    press (WriteSnd::cancelId);
    ASSERT_TRUE (pumpUntil ([&] { return dialog() == nullptr; }));
    window.show_VinfoP (true, channel);
    // The word is posted by hand, as a press on the WRITE button used above reports kind 20.
    WidgetEvents::post (window.vinfoTable->events, *window.vinfoTable,
                        SelectionMessage::build (21, 0, WriteSnd::programSelection, channel, 5));
    ASSERT_TRUE (pumpUntil ([&] { return dialog() != nullptr; }));
    EXPECT_EQ (dialog()->mode, 21);
}

// RENAME's prompt takes the keys at once: the name it opens with is selected,
// so a name typed without a click in the field replaces it; Return confirms it
// as the name the LCD shows, Escape cancels and keeps the old one.
TEST_F (WriteDialogInMainWindow, RenameTakesTypedKeysReturnConfirmsEscapeCancels)
{
    auto& window = openEditor();
    editor->addToDesktop (0);
    editor->setVisible (true);
    window.show_WRITE (true, WriteSnd::programSelection, 2, 5, writeMode);
    ASSERT_NE (dialog(), nullptr);
    const auto oldName = dialog()->lcd->name;

    struct Case { int key; juce::String lcdName; };
    // Escape has to come first: it expects the old name, which Return then replaces for good.
    const Case cases[] = { { juce::KeyPress::escapeKey, oldName }, { juce::KeyPress::returnKey, "Warm Keys" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key);
        press (WriteSnd::renameId);
        ASSERT_TRUE (dialog()->promptShown);
        auto& field = *dialog()->prompt->nameEditor;

        // The keys go to the field itself, as the focus would send them:
        // another test's window on the same display may hold the real
        // keyboard focus.
        TypedKeys::type (field, "Warm Keys");
        EXPECT_EQ (field.getText(), juce::String ("Warm Keys"));
        TypedKeys::press (field, c.key);
        ASSERT_TRUE (pumpUntil ([&] { return ! dialog()->promptShown; })) << "the key did not close the prompt";
        EXPECT_EQ (dialog()->lcd->name, c.lcdName);
    }
}
