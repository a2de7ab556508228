// The write dialog against the emulated instrument: what it shows and asks
// for at opening, its list, menus and rename prompt, the object write with
// its read-back, the three dumps, and the read-backs that fail.

#include "WriteDialogFixture.h"

#include "support/Bytes.h"
#include "support/PostedMessages.h"
#include "support/PaintedText.h"
#include "support/TypedKeys.h"

using namespace writedialog;

namespace
{
    // Start of a write request for the program on channel 2 into slot 4096. The id goes out as two
    // seven-bit halves, high half first, so 0x20 and 0x00 give 32 * 128 = 4096.
    const Bytes programWriteHead { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x02, 0x20, 0x00, 0x02, 0x00, 0x00, 0x11 };

    // Completes a write request with the name in exactly 16 bytes. A shorter name is filled with
    // blanks and a longer one is cut. The head is taken by value, so the shared constant stays
    // unchanged.
    Bytes withPaddedName (Bytes head, const char* name)
    {
        for (int i = 0; i < 16; ++i)
            head.push_back ((juce::uint8) (i < (int) std::strlen (name) ? name[i] : 0x20));

        head.insert (head.end(), { 0x00, 0x00, 0xF7 });
        return head;
    }

    // The offset must not exceed the block's size, or the unsigned subtraction would wrap round to
    // a huge length.
    juce::MemoryBlock tail (const juce::MemoryBlock& block, int from)
    {
        return { static_cast<const char*> (block.getData()) + from, block.getSize() - (size_t) from };
    }
}

//==============================================================================
TEST_F (WriteDialog, OpeningShowsTheObjectAndTheFirstFreeUserSlotAndAsksForItsEditBuffer)
{
    struct Case { int type, channel, value; Bytes request; };
    const Case cases[] =
    {
        { WriteSnd::programSelection, 2, 5, { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x02, 0x00, 0x00, 0x02, 0x04, 0x00, 0x00, 0xF7 } },
        { WriteSnd::multiSelection,   0, 0, { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x0B, 0x00, 0x00, 0x00, 0x33, 0x00, 0x00, 0xF7 } },
    };

    // A multi dialog takes its object from this selection, so the value 0 passed in the second
    // case must not matter. It has to be set before the dialog is built.
    cntr().selectedMulti = 3;

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        // Drops earlier output, so what is compared below is the request made by opening the
        // dialog.
        forgetSent();
        auto& shown = build (c.type, c.channel, c.value);

        const bool program = c.type == WriteSnd::programSelection;
        auto& bank = program ? programs() : multis();
        const int object = program ? c.value : 3;

        EXPECT_EQ (shown.lcd->number, WriteSnd::firstFreeUserId (bank));
        // User slots start at 4096, and the dialog must not offer a lower id as a target.
        EXPECT_GE (shown.lcd->number, 4096);
        EXPECT_EQ (shown.lcd->name, bank.GetObjName (object));
        EXPECT_TRUE (shown.lcd->name.isNotEmpty());
        EXPECT_EQ (shown.lcd->category, bank.categoryOf (object));
        // A multi has no category text, so that part of the LCD stays empty.
        EXPECT_EQ (shown.lcd->text2, program ? DataMBHolderClass::CategoryPrg_M (bank.categoryOf (object)) : juce::String());

        EXPECT_EQ (sent(), std::vector<Bytes> { c.request });

        // Every user id the bank can hold, the preselected one chosen.
        EXPECT_EQ (shown.list->ids().getFirst(), 4096);
        EXPECT_EQ (shown.list->ids().getLast(), 8191);
        // 8191 - 4096 + 1 = 4096 rows, free slots included.
        EXPECT_EQ (shown.list->rowCount(), 4096);
        EXPECT_EQ (shown.list->idInRow (shown.list->selectedRow()), shown.lcd->number);
        // Programs have the two category buttons in addition to WRITE, CANCEL and rename.
        EXPECT_EQ (shown.buttons.size(), program ? 5 : 3);
    }
}

TEST_F (WriteDialog, PlacesItsPartsAroundTheCentreOfTheWindow)
{
    auto& shown = build (WriteSnd::programSelection, 0, 1);
    // The offset the layout is built on: (1028 - 454) / 2 = 287, which puts WRITE at x 761 and the
    // list at x 447.
    const int d = (mainWidth - 454) / 2;

    struct Place { int id; juce::Rectangle<int> bounds; };
    const Place places[] =
    {
        { WriteSnd::writeId,       { d + 474, 520, 80, 36 } },
        { WriteSnd::cancelId,      { d + 474, 470, 80, 36 } },
        { WriteSnd::renameId,      { d - 136, 284, 76, 36 } },
        { WriteSnd::categoryId,    { d - 26, 284, 106, 36 } },
        { WriteSnd::subCategoryId, { d - 26, 324, 106, 36 } },
    };

    for (auto& p : places)
        EXPECT_EQ (button (p.id).getBounds(), p.bounds) << p.id;

    EXPECT_EQ (shown.getBounds(), juce::Rectangle<int> (0, 0, mainWidth, mainHeight));
    EXPECT_EQ (shown.lcd->getBounds(), juce::Rectangle<int> (d - 150, 120, 216, 48));
    // The list ends 12 pixels above the panel, which ends 50 above the window's bottom.
    EXPECT_EQ (shown.list->getBounds(), juce::Rectangle<int> (d + 160, 144, 274, mainHeight - 50 - 12 - 144));

    // Laid out again, nothing wanders.
    shown.placeIn (mainWidth, mainHeight);
    // A layout that moved parts relative to their present place would drift with each call.
    shown.placeIn (mainWidth, mainHeight);
    EXPECT_EQ (button (WriteSnd::writeId).getBounds(), places[0].bounds);

    // The smallest and largest editor keep WRITE and CANCEL inside, apart.
    for (auto size : { juce::Point<int> (452, 150), juce::Point<int> (1233, 1092) })
    {
        // At 452 x 150 the offsets above would put the buttons outside the window, so the layout
        // has to bring them in without letting them overlap.
        shown.placeIn (size.x, size.y);
        const auto write = button (WriteSnd::writeId).getBounds(), cancel = button (WriteSnd::cancelId).getBounds();
        EXPECT_TRUE (shown.getLocalBounds().contains (write)) << write.toString();
        EXPECT_TRUE (shown.getLocalBounds().contains (cancel)) << cancel.toString();
        EXPECT_FALSE (write.intersects (cancel));
    }
}

// "Destination:" stands just above the list, left-aligned with it, wherever
// the window puts the list, for a program and for a multi.
TEST_F (WriteDialog, DestinationCaptionStandsAboveTheList)
{
    struct Case { int type; juce::Point<int> window; };
    const Case cases[] = { { WriteSnd::programSelection, { mainWidth, mainHeight } },
                           { WriteSnd::multiSelection,   { mainWidth, mainHeight } },
                           { WriteSnd::programSelection, { 1233, 1092 } } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.window.toString());
        auto& shown = build (c.type, 0, 1);
        shown.placeIn (c.window.x, c.window.y);
        const auto list = shown.list->getBounds().toFloat();
        const auto painting = PaintedText::of (shown);

        // Looks at a band 25 pixels high directly over the list and as wide as the list. The
        // caption must be the sole text there.
        EXPECT_EQ (painting.textsIn ({ list.getX(), list.getY() - 25.0f, list.getWidth(), 25.0f }), "Destination:");

        const auto* caption = painting.find ("Destination:");
        ASSERT_NE (caption, nullptr);
        // Four pixels is the text's inset from the list's edge, and the tolerance allows for where
        // the first glyph begins.
        EXPECT_NEAR (caption->origin.x, list.getX() + 4.0f, 1.5f);
        EXPECT_EQ (caption->colour, juce::Colour (0xffaaaaaa));
        // Ends the old dialog before the next is built. Plain assignment in build would create the
        // new one while the old one still exists.
        dialog.reset();
    }
}

TEST_F (WriteDialog, FirstFreeUserIdSkipsUsedSlotsAndFallsBackTo4096)
{
    // A bank of its own, so the test can fill all the user slots without touching the state's
    // banks.
    DataMBHolderClass bank;
    bank.loadEmptyBank (programObjectType);
    const juce::MemoryBlock object (60, true);
    const auto name = paddedName ("User");

    EXPECT_EQ (WriteSnd::firstFreeUserId (bank), 4096);

    // Four used slots, 4096 to 4099, make 4100 the first free one.
    for (int id = 4096; id <= 4099; ++id)
        bank.SetItemWithName (id, object, name);

    EXPECT_EQ (WriteSnd::firstFreeUserId (bank), 4100);

    for (int id = 4100; id <= 8191; ++id)
        bank.SetItemWithName (id, object, name);

    // With no slot free the answer is 4096 again, although that slot is taken. A caller cannot
    // tell this from an empty bank by the number alone.
    EXPECT_EQ (WriteSnd::firstFreeUserId (bank), 4096);
}

TEST_F (WriteDialog, ChoosingARowChangesOnlyTheNumber)
{
    auto& shown = build (WriteSnd::programSelection, 1, 5);
    // Delivers the broadcasts left from opening first, so the changes seen later come from the row
    // chosen below.
    deliverListWords();
    const auto name = shown.lcd->name;
    const auto category = shown.lcd->category, subType = shown.lcd->subType;

    // The LCD learns of the choice through the list's broadcast, so the number is not checked
    // until that has been delivered.
    shown.list->SelectItem (4200, true);
    deliverListWords();

    EXPECT_EQ (shown.lcd->number, 4200);
    EXPECT_EQ (shown.lcd->name, name);
    EXPECT_EQ (shown.lcd->category, category);
    EXPECT_EQ (shown.lcd->subType, subType);
}

//==============================================================================
TEST_F (WriteDialog, CategoryMenusSetTheLcdAndEditTheChannel)
{
    auto& shown = build (WriteSnd::programSelection, 2, 5);
    forgetSent();

    // The category menu: ids 2-21.
    const auto categories = itemsOf (WriteSnd::categoryMenu());
    // Menu ids are the category plus 1, which leaves 0 free for a dismissed menu. From category 11
    // on there is no name and the item shows the number itself, so id 12 reads "11".
    ASSERT_EQ (categories.size(), 20);
    EXPECT_EQ (categories[0], std::make_pair (2, juce::String ("PIANO")));
    EXPECT_EQ (categories[5], std::make_pair (7, juce::String ("BRS/WIND")));
    EXPECT_EQ (categories[9], std::make_pair (11, juce::String ("DRUMS/PERC")));
    EXPECT_EQ (categories[10], std::make_pair (12, juce::String ("11")));
    EXPECT_EQ (categories[19], std::make_pair (21, juce::String ("20")));

    menuAnswer = 5;   // "ORGAN"
    pressDialogButton (button (WriteSnd::categoryId));
    // Id 5 becomes category 5 - 1 = 4.
    EXPECT_EQ (shown.lcd->category, 4);
    EXPECT_EQ (shown.lcd->text2, "ORGAN");

    menuAnswer = 3;   // the second organ sub-type
    pressDialogButton (button (WriteSnd::subCategoryId));
    ASSERT_EQ (menus.size(), 2);
    // The items follow from the organ category chosen just before. menus[0] is the category menu
    // itself.
    EXPECT_EQ (menus[1], (MenuItems { { 2, "B3" }, { 3, "Farsifa" }, { 4, "Vox" }, { 5, "Pipe" } }));
    // The same shift applies to sub-types: id 3 is stored as 2.
    EXPECT_EQ (shown.lcd->subType, 2);

    ASSERT_TRUE (waitForOutputDelivered());
    // Both choices also edit channel 2 on the instrument. The addresses differ in the last number
    // alone, 0 for the category and 1 for the sub-type, and the values are the shifted ones, 4 and
    // 2.
    const std::vector<EmulatedDeviceState::Edit> edits { { 2, { 1, 0, 0, 0, 0 }, 4 }, { 2, { 1, 0, 0, 0, 1 }, 2 } };
    EXPECT_EQ (device.getEdits(), edits);
}

TEST_F (WriteDialog, SubCategoryMenuFollowsTheCategoryAndOpensOnlyWithItems)
{
    struct Case { int category; MenuItems items; };
    // Sub-type ids start at 2 here as well. Categories without sub-types, and 0, must give an
    // empty menu.
    const Case cases[] =
    {
        { 1,  { { 2, "German" }, { 3, "Japanese" }, { 4, "Triple" } } },
        { 2,  { { 2, "77 Rhodes" }, { 3, "73 Rhodes" }, { 4, "Wurly" } } },
        { 3,  { { 2, "Clavier" }, { 3, "Harpsichord" }, { 4, "Celeste" } } },
        { 13, { { 2, "Acoustic" }, { 3, "Electric" } } },
        { 14, { { 2, "Acoustic" }, { 3, "Electric" } } },
        { 5,  {} }, { 12, {} }, { 15, {} }, { 20, {} }, { 0, {} },
    };

    for (auto& c : cases)
        EXPECT_EQ (itemsOf (WriteSnd::subCategoryMenu (c.category)), c.items) << c.category;

    // A category without sub-types opens nothing; a dismissed menu changes nothing.
    auto& shown = build (WriteSnd::programSelection, 2, 5);
    menuAnswer = 6;   // "STR/PADS", category 5
    pressDialogButton (button (WriteSnd::categoryId));
    pressDialogButton (button (WriteSnd::subCategoryId));
    // The one menu recorded is the category menu. Pressing the sub-category button added none.
    EXPECT_EQ (menus.size(), 1);

    forgetSent();
    // JUCE reports 0 for a popup menu closed without a choice, so no category may be read from it.
    menuAnswer = 0;
    pressDialogButton (button (WriteSnd::categoryId));
    EXPECT_EQ (shown.lcd->category, 5);
    EXPECT_TRUE (sent().empty());
}

TEST_F (WriteDialog, RenamePromptTakesSixteenCharactersAndOkSetsTheName)
{
    auto& shown = build (WriteSnd::programSelection, 2, 5);
    const auto oldName = shown.lcd->name;
    forgetSent();

    pressDialogButton (button (WriteSnd::renameId));
    ASSERT_TRUE (shown.promptShown);
    auto* prompt = shown.prompt.get();
    EXPECT_EQ (prompt->getBounds(), juce::Rectangle<int> (shown.lcd->getX(), shown.lcd->getY() + 10, 216, 43));
    // The bank's names are padded to 20 characters, so the text is first cut to 16 and then
    // stripped of its trailing blanks.
    EXPECT_EQ (prompt->nameEditor->getText(), oldName.substring (0, 16).trimEnd());

    // A second rename while it is open does nothing.
    pressDialogButton (button (WriteSnd::renameId));
    EXPECT_EQ (shown.prompt.get(), prompt);

    prompt->nameEditor->setText ({}, false);
    // Inserted as typing would do it, so the length limit applies. The text has 17 characters and
    // loses its last.
    prompt->nameEditor->insertTextAtCaret ("My Grand Piano 12");
    EXPECT_EQ (prompt->nameEditor->getText(), "My Grand Piano 1");

    // Cancel keeps the name; OK (id 1111 like WRITE) sets it and writes nothing.
    pressDialogButton (*prompt->cancelButton);
    EXPECT_FALSE (shown.promptShown);
    EXPECT_EQ (shown.lcd->name, oldName);

    pressDialogButton (button (WriteSnd::renameId));
    shown.prompt->nameEditor->setText ("My Grand", false);
    pressDialogButton (*shown.prompt->okButton);
    EXPECT_FALSE (shown.promptShown);
    EXPECT_EQ (shown.lcd->name, "My Grand");
    // OK must also remove the prompt itself, so that a later rename starts with a new one.
    EXPECT_EQ (shown.prompt, nullptr);
    EXPECT_TRUE (sent().empty());
    // Runs the calls still posted after the prompt has gone.
    EXPECT_TRUE (messageloop::deliverPosted());
}

// The field opens with the name as the user reads it, all of it selected:
// without the blanks that pad it to the record's width, cut to the 16
// characters the instrument keeps. The first key typed replaces it, a 17th
// character is refused, Escape cancels, and WRITE sends the typed name padded
// with blanks to the request's 16 characters.
TEST_F (WriteDialog, RenameFieldOpensWithTheNameSelectedAndTypedKeysReplaceIt)
{
    struct Case { const char* name; const char* opensWith; const char* typed; int key; const char* lcdName; };
    // The third name shows the order of the steps: its first 16 characters end in a blank, so
    // cutting and then trimming leaves the 15 of "Soft Tine Piano". The last case has to end in
    // Return, as its name is the one written after the loop.
    const Case cases[] =
    {
        { "Concert Grand       ", "Concert Grand",    "Gig",               juce::KeyPress::escapeKey, "Before" },
        { "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP", "My Grand Piano 12", juce::KeyPress::returnKey, "My Grand Piano 1" },
        { "Soft Tine Piano  Xy ", "Soft Tine Piano",  "x",                 juce::KeyPress::returnKey, "x" },
        { "                    ", "",                 "Pad",               juce::KeyPress::returnKey, "Pad" },
        { "Concert Grand       ", "Concert Grand",    "Gig",               juce::KeyPress::returnKey, "Gig" },
    };

    auto& shown = build (WriteSnd::programSelection, 2, 5);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Gives Escape a known name to keep. The field itself opens with the name handed to
        // ChangeName, not with the one on the LCD.
        shown.lcd->name = "Before";
        shown.ChangeName (c.name);
        ASSERT_TRUE (shown.promptShown);
        // Taken anew in each pass, because closing the prompt ends the field with it.
        auto& field = *shown.prompt->nameEditor;
        EXPECT_EQ (field.getText(), juce::String (c.opensWith));
        EXPECT_EQ (field.getHighlightedText(), juce::String (c.opensWith)) << "the name is selected";

        TypedKeys::type (field, c.typed);
        EXPECT_TRUE (TypedKeys::press (field, c.key));
        // The message loop has to run here, since the prompt need not be closed yet when the key
        // press returns.
        ASSERT_TRUE (pumpUntil ([&] { return ! shown.promptShown; })) << "the key did not close the prompt";
        EXPECT_EQ (shown.lcd->name, juce::String (c.lcdName));
    }

    // The last name typed is the one written, padded as the request and the
    // record hold it.
    deliverListWords();
    forgetSent();
    pressDialogButton (button (WriteSnd::writeId));
    // The dialog queues its word at the end of the read-back, so the bank can be checked once the
    // word is there.
    ASSERT_TRUE (pumpUntil ([&] { return ! shown.words.isEmpty(); }));
    const auto messages = sent();
    ASSERT_FALSE (messages.empty());
    EXPECT_EQ (messages[0], withPaddedName (programWriteHead, "Gig"));
    // The request carries 16 characters but the bank's record keeps 20, so three letters are
    // followed by 17 blanks.
    EXPECT_EQ (programs().GetObjName (4096), "Gig                 ");
}

//==============================================================================
TEST_F (WriteDialog, ObjectWriteSendsTheRequestAndReadsTheObjectBack)
{
    auto& shown = build (WriteSnd::programSelection, 2, 5);
    // The write takes its name from the LCD, so setting it here has the effect of a rename.
    shown.lcd->name = "My Grand";
    deliverListWords();
    forgetSent();

    // Read before the press, so the measured gap cannot come out shorter than the wait the dialog
    // itself keeps.
    const auto pressedAt = juce::Time::getMillisecondCounterHiRes();
    pressDialogButton (button (WriteSnd::writeId));

    // Until the read-back ends only CANCEL acts.
    pressDialogButton (button (WriteSnd::writeId));
    pressDialogButton (button (WriteSnd::renameId));
    EXPECT_FALSE (shown.promptShown);
    // The dimmed button tells the user that a write is running.
    EXPECT_LT (button (WriteSnd::writeId).getAlpha(), 1.0f);

    ASSERT_TRUE (pumpUntil ([&] { return ! shown.words.isEmpty(); }));
    EXPECT_EQ (shown.words, (WidgetEventQueue { WriteSnd::writtenWord (WriteSnd::programSelection, 4096) }));
    // Spells out the bits of the word, so a change to writtenWord that the main window would not
    // understand is noticed. The slot id takes the lowest bits.
    EXPECT_EQ (shown.words.getFirst(), (juce::uint64) 26 << 48 | (juce::uint64) 11 << 20 | 4096);

    const auto messages = sent();
    ASSERT_GE (messages.size(), 2u);
    EXPECT_EQ (messages[0], withPaddedName (programWriteHead, "My Grand"));
    // 12 bytes of head, 16 of name and 3 to close make 31.
    EXPECT_EQ (messages[0].size(), 31u);
    // The request that opens the read-back has the id's low half first, 0x00 and then 0x20. That
    // is the reverse of the write request, so the two must not share one way of writing the id.
    EXPECT_EQ (messages[1], (Bytes { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x5A, 0x20, 0x00, 0x0A, 0x01, 0x00, 0x20, 0xF7 }));

    const auto requests = server.getRequests();
    ASSERT_FALSE (requests.empty());
    // Not before the instrument's time to store the object; how much later
    // depends only on how busy the machine is.
    EXPECT_GE (requests.front().atMs - pressedAt, (double) WriteSnd::readBackDelayMs);

    // The instrument and the local bank hold the part's program under the new name.
    const auto written = buffers.editBuffer (0x02, 2);
    // A record begins with its 20 name bytes. The expected one is therefore the new name followed
    // by the edit buffer without its own first 20 bytes.
    auto expected = paddedName ("My Grand");
    expected.append (static_cast<const char*> (written.getData()) + 20, written.getSize() - 20);
    EXPECT_EQ (programs().recordPayload (4096), expected);
    EXPECT_EQ (programs().GetObjName (4096).trimEnd(), "My Grand");
}

// The read-back request leaves the plug-in only once the transfer is marked
// busy: an instrument that answers at once must find its answer taken as
// the read-back, not as an edit of the objects shown.
TEST_F (WriteDialog, ReadBackRequestLeavesWithTheTransferMarkedBusy)
{
    cntr().selectedMulti = 2;

    for (int type : { WriteSnd::programSelection, WriteSnd::multiSelection })
    {
        SCOPED_TRACE (type);
        auto& shown = build (type, 2, 5);
        deliverListWords();
        forgetSent();

        // The flag is noted as each message is handed over. Reading it after the transfer could
        // not show the order.
        std::vector<std::pair<Bytes, bool>> handedOver;     // each SysEx message, and the flag as it left
        instrument.fromPlugin->setHandOverHandler ([&] (const juce::MidiMessage& m)
        {
            if (m.isSysEx())
                handedOver.emplace_back (bytesOf (m), cntr().transferBusy.load());
        });

        pressDialogButton (button (WriteSnd::writeId));
        ASSERT_TRUE (pumpUntil ([&] { return ! shown.words.isEmpty(); }));
        // The handler refers to the local list by reference, so it is removed before the list goes
        // out of scope.
        instrument.fromPlugin->setHandOverHandler (nullptr);

        const auto messages = sent();
        ASSERT_GE (handedOver.size(), 2u) << "the write, then the read-back's requests";
        ASSERT_GE (messages.size(), 2u);
        // Ties the noted messages to the ones received, so that index 1 is known to be the first
        // request of the read-back.
        EXPECT_EQ (handedOver[0].first, messages[0]) << "the write request";
        EXPECT_EQ (handedOver[1].first, messages[1]) << "the request that opens the read-back";

        // Starts at 1 because the write request itself is not bound to the flag.
        for (size_t i = 1; i < handedOver.size(); ++i)
            EXPECT_TRUE (handedOver[i].second) << "request " << i << " left before the transfer was marked busy";

        dialog.reset();
    }
}

TEST_F (WriteDialog, MultiWriteNamesTheMultiAndReadsItBack)
{
    cntr().selectedMulti = 2;
    auto& shown = build (WriteSnd::multiSelection, 0, 0);
    deliverListWords();
    shown.lcd->name = "Stage Set";
    forgetSent();

    pressDialogButton (button (WriteSnd::writeId));
    ASSERT_TRUE (pumpUntil ([&] { return ! shown.words.isEmpty(); }));

    // The slot is the one the dialog picked, so the expected bytes are built from it and not from
    // a fixed number.
    const auto id = shown.writtenId;
    EXPECT_EQ (shown.words.getFirst(), WriteSnd::writtenWord (WriteSnd::multiSelection, id));

    const auto messages = sent();
    ASSERT_GE (messages.size(), 2u);
    // The channel byte is 0 for a multi, and the id is again split with its high half first.
    EXPECT_EQ (messages[0], withPaddedName ({ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x0B, (juce::uint8) (id >> 7),
                                              (juce::uint8) (id & 0x7F), 0x00, 0x00, 0x00, 0x11 }, "Stage Set"));
    // The read-back names its object type as 0x1B here, where a program has 0x0A, and puts the low
    // half of the id first.
    EXPECT_EQ (messages[1], (Bytes { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x5A, 0x20, 0x00, 0x1B, 0x01,
                                     (juce::uint8) (id & 0x7F), (juce::uint8) (id >> 7), 0xF7 }));
    EXPECT_EQ (multis().GetObjName (id).trimEnd(), "Stage Set");
}

TEST_F (WriteDialog, ReadBackThatFailsLeavesTheDialogOpenAndUsable)
{
    struct Case { const char* what; bool refuse; };
    // The two ways to fail: the instrument answers with a refusal, or the opening request gets no
    // answer and the dialog has to give up by itself.
    const Case cases[] = { { "refused", true }, { "unanswered", false } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& shown = build (WriteSnd::programSelection, 2, 5);
        deliverListWords();
        // The LCD's number is the slot that will be written, so the failure must be set up for it
        // before WRITE is pressed.
        const auto id = shown.lcd->number;

        if (c.refuse)
            server.refuse (programObjectType, id);
        else
            server.dropReplies (EmulatedObjectServer::RequestKind::open, id, -1);

        // Leaves no earlier request in the list, so the wait below ends at the one this write
        // makes.
        server.clearRequests();
        pressDialogButton (button (WriteSnd::writeId));
        ASSERT_TRUE (pumpUntil ([&] { return ! server.getRequests().empty(); }));
        // Waited for after the first request has been seen. The stage is idle before a write too,
        // so this wait alone could end too early.
        ASSERT_TRUE (pumpUntil ([&] { return shown.stage == WriteSnd::idle; }));

        ASSERT_TRUE (messageloop::deliverPosted());
        // No word means the main window is not told of a finished write, and the dialog stays
        // open.
        EXPECT_TRUE (shown.words.isEmpty());
        EXPECT_FALSE (cntr().transferBusy.load());
        EXPECT_EQ (shown.progressBar, nullptr);
        EXPECT_FALSE (cntr().zt3.transferMailbox->transferActive);
        EXPECT_EQ (button (WriteSnd::writeId).getAlpha(), 1.0f);
        // Nothing may be stored locally for a slot that could not be read back.
        EXPECT_FALSE (programs().isPresent (id));
        dialog.reset();
    }
}

TEST_F (WriteDialog, CancelQueuesItsWordInEveryStage)
{
    // Slows the replies to the speed of a MIDI cable, so the read-back lasts long enough to be
    // cancelled in the middle.
    server.setWireBytesPerMs (EmulatedObjectServer::midiCableBytesPerMs);
    auto& shown = build (WriteSnd::programSelection, 2, 5);
    pressDialogButton (button (WriteSnd::writeId));
    ASSERT_TRUE (pumpUntil ([&] { return shown.stage == WriteSnd::readingBack; }));
    // Proves that the flag was set, so that finding it clear after the dialog has gone means
    // something.
    EXPECT_TRUE (cntr().transferBusy.load());

    pressDialogButton (button (WriteSnd::cancelId));
    EXPECT_EQ (shown.words.getLast(), WriteSnd::cancelWord());
    EXPECT_EQ (shown.words.getLast(), (juce::uint64) 13 << 48);

    // Gone during the read-back: the flag is clear and the engine idle.
    dialog.reset();
    EXPECT_FALSE (cntr().transferBusy.load());
    EXPECT_FALSE (cntr().zt3.transferMailbox->transferActive);
    // Calls posted before the dialog went must still be deliverable without it.
    EXPECT_TRUE (messageloop::deliverPosted());
}

//==============================================================================
TEST_F (WriteDialog, DumpModeSendsThreeDumpsOfTheChosenProgram)
{
    // Puts a known program into a user slot. The dumps of slot 4100 can then be checked against
    // the record of program 1.
    copyProgram (1, 4100);
    auto& shown = build (WriteSnd::programSelection, 3, 1, WriteSnd::dumpMode);
    deliverListWords();
    shown.list->SelectItem (4100, true);
    deliverListWords();
    ASSERT_EQ (shown.lcd->number, 4100);
    forgetSent();

    pressDialogButton (button (WriteSnd::writeId));
    // The prefix ends with the channel. The byte after it names the part dumped, so all three
    // parts are found together.
    const auto dumps = sentStartingWith ({ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x02, 0x00, 0x00, 0x03 });
    ASSERT_EQ (dumps.size(), 3u);
    EXPECT_EQ (dumps[0].size(), 503u);
    EXPECT_EQ (dumps[1].size(), 196u);
    // The common data is 153 bytes. A SysEx data byte carries seven bits, so that takes 175 bytes,
    // and the 13 of an empty dump bring it to 188.
    EXPECT_EQ (dumps[2].size(), 188u);

    // What the instrument keeps is the program's block part, entry part and common data.
    const auto record = programs().recordPayload (1);
    const auto v = cntr().zt3.programBank->OF_VPS (1);
    const BoundedBytes bytes (record);
    // The entry part has a 4-byte head, whose second half is the count, followed by 4 bytes per
    // entry. The 183 data bytes of the second dump hold 160 bytes, which is 39 entries.
    const auto entryLength = 4 + 4 * bytes.u16 (v + 2);
    // The common dump has its own order: 133 bytes from offset 25 come first, and the 20 name
    // bytes from the record's start follow at the end.
    juce::MemoryBlock common (static_cast<const char*> (record.getData()) + 25, 133);
    common.append (record.getData(), 20);

    EXPECT_EQ (buffers.keptDump (3, 4), cntr().zt3.programBank->nameTableOf (1));
    EXPECT_EQ (buffers.keptDump (3, 5), juce::MemoryBlock (static_cast<const char*> (record.getData()) + v, (size_t) entryLength));
    EXPECT_EQ (buffers.keptDump (3, 0), common);

    // No read-back, and the dialog stays usable.
    pumpFor (300);
    // Enough time has passed for a read-back to start if one had been planned.
    EXPECT_TRUE (server.getRequests().empty());
    EXPECT_TRUE (shown.words.isEmpty());
    EXPECT_EQ (shown.stage, WriteSnd::idle);
}

TEST_F (WriteDialog, DumpModeSendsNoDataForAnEmptySlotAndCapsADamagedEntryCount)
{
    auto& shown = build (WriteSnd::programSelection, 3, 1, WriteSnd::dumpMode);
    deliverListWords();
    // No row was chosen, so the number is the preselected first free slot, which must hold no
    // program.
    ASSERT_FALSE (programs().isPresent (shown.lcd->number));
    forgetSent();

    pressDialogButton (button (WriteSnd::writeId));
    auto dumps = sentStartingWith ({ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x02, 0x00, 0x00, 0x03 });
    // The three messages still go out. At 13 bytes they consist of the frame alone.
    ASSERT_EQ (dumps.size(), 3u);

    for (auto& dump : dumps)
        EXPECT_EQ (dump.size(), 13u);

    // A program whose entry count claims 65535 entries sends only what its record holds.
    auto payload = programs().recordPayload (1);
    const auto v = cntr().zt3.programBank->OF_VPS (1);
    // Both count bytes set to 0xFF claim 65535 entries, or 4 + 4 * 65535 = 262144 bytes, far more
    // than the record has.
    payload[(size_t) v + 2] = (char) 0xFF;
    payload[(size_t) v + 3] = (char) 0xFF;
    // The name is handed over separately, so its 20 bytes are taken off the front of the payload.
    programs().SetItemWithName (4100, tail (payload, 20), juce::MemoryBlock (payload.getData(), 20));

    shown.list->SelectItem (4100, true);
    deliverListWords();
    forgetSent();
    pressDialogButton (button (WriteSnd::writeId));
    dumps = sentStartingWith ({ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x02, 0x00, 0x00, 0x03, 0x05 });
    ASSERT_EQ (dumps.size(), 1u);
    // The dump must stop where the record ends, so it equals all that follows offset v.
    EXPECT_EQ (buffers.keptDump (3, 5), tail (payload, v));
}

//==============================================================================
TEST_F (WriteDialog, EditObjectChangeCodesAreLetGoOf)
{
    struct Case { int type, channel; };
    const Case cases[] = { { WriteSnd::programSelection, 4 }, { WriteSnd::multiSelection, 0 } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        // Opening the dialog is enough here, as it asks for the edit buffer by itself.
        build (c.type, c.channel, 5);

        // The opening request's answer arrives and is let go of; so is any later one.
        auto codes = [&]
        {
            // Codes that were not let go of would stay in the edit object after the dialog has
            // read what it needs.
            return c.type == WriteSnd::programSelection ? cntr().zt3.programEdits[c.channel]->getChangeCodes().size()
                                                        : cntr().zt3.editedMulti->getChangeCodes().size();
        };

        // The replies are counted over the whole test, so the second case waits for the second
        // one.
        ASSERT_TRUE (buffers.waitForReplies (c.type == WriteSnd::programSelection ? 1 : 2, messageloop::deadlineMs()));
        // Taken by the input thread (the sentinel after them is), and the
        // broadcast that lets the codes go delivered.
        midiin::Drained drained;
        // A reply that has been sent need not have been handled yet. Checking before this wait
        // could find 0 codes simply because none had arrived.
        ASSERT_TRUE (midiin::waitForInputHandled (instrument, cntr(), drained));
        ASSERT_TRUE (messageloop::deliverPosted());
        EXPECT_EQ (codes(), 0);
        dialog.reset();
    }
}

//==============================================================================
TEST_F (WriteDialog, LcdClicksOpenTheCategoryMenuForProgramsAndTheRenamePrompt)
{
    struct Case { int type; juce::Point<float> at; size_t menusOpened; bool prompt; };
    // The same point acts differently by type: right of the number a program opens its category
    // menu, while a multi has none to open. Below the top band both types open the rename prompt.
    const Case cases[] =
    {
        { WriteSnd::programSelection, { 100.0f, 10.0f }, 1, false },   // right of the number: 503
        { WriteSnd::multiSelection,   { 100.0f, 10.0f }, 0, false },
        { WriteSnd::programSelection, { 100.0f, 40.0f }, 0, true },    // below the top band: 502
        { WriteSnd::multiSelection,   { 100.0f, 40.0f }, 0, true },
        { WriteSnd::programSelection, { 10.0f, 10.0f },  0, false },   // the number: 501
    };

    for (auto& c : cases)
    {
        // The list of menus belongs to the fixture and outlives each dialog, so it is emptied to
        // count from zero.
        menus.clear();
        auto& shown = build (c.type, 1, 5);
        shown.lcd->mouseDown (WidgetTest::mouseAt (*shown.lcd, c.at));
        EXPECT_EQ (menus.size(), c.menusOpened) << c.type << " " << c.at.toString();
        EXPECT_EQ (shown.promptShown, c.prompt) << c.type << " " << c.at.toString();
        dialog.reset();
    }
}

TEST_F (WriteDialog, MenuThatOutlivesTheDialogTouchesNothing)
{
    build (WriteSnd::programSelection, 2, 5);
    forgetSent();

    for (auto id : { (int) WriteSnd::categoryId, (int) WriteSnd::subCategoryId })
    {
        auto& shown = build (WriteSnd::programSelection, 2, 5);
        // Category 1 has sub-types. Without a category of that kind the sub-category button would
        // open no menu and the handler below would not run.
        shown.lcd->category = 1;
        // Ends the dialog while its menu is still open and then answers as if an item had been
        // picked. The code after the menu must notice that the dialog is gone before it uses the
        // answer.
        shown.chooseFromMenu = [this] (const juce::PopupMenu&, juce::Component*) { dialog.reset(); return 3; };
        pressDialogButton (button (id));
        EXPECT_EQ (dialog, nullptr);
    }

    // 0xB2 is the MIDI status byte of a control change on the third channel, which is index 2, the
    // one these dialogs were opened for.
    EXPECT_TRUE (sentStartingWith ({ 0xB2 }).empty());
}
