// The PRESET BANK view driven through the window's bank buttons, the prompt
// and the file dialogs, over a processor connected to the emulated
// instrument: bank files, preset files, SET CURRENT, RENAME, APPLY and the
// question asked before a modified bank is replaced.

#include "DialogUser.h"
#include "LibraryWindowFixture.h"

#include "library/FxFileFormat.h"
#include "library/WholeFile.h"
#include "support/Bytes.h"
#include "support/RepaintWatch.h"

#include <filesystem>
#include <functional>
#include <thread>

using namespace libtest;

namespace
{
    // Fixture for the bank view's tests. The window content opens in the constructor, and a test
    // then works as a user would: it queues replies in user, clicks a row, presses a bank button
    // and, where a prompt opens, answers it. Checks compare byte snapshots of the bank, the
    // modified flag of the list and the dialog requests that were recorded.
    struct PresetBank : LibraryContent
    {
        // The members user and scoped are initialised before this body runs, so the file dialogs
        // already have their scripted answer when the content opens.
        PresetBank()    { openContent(); }

        // This accessor and the two below look their object up at each call. OwnBankFileLoads
        // closes the content and replaces the processor in mid-test, and a reference kept from
        // before would dangle.
        Plugin_Bank& bank()     { return *content->bankView; }
        Plugin_File& slots()    { return bank().list; }
        PlugBank& plugBank()    { return cntr().plugBank; }

        void pressBank (int id)     { pressIn (content->bankButtons, id); }
        void select (int slot)      { clickRow (slots(), slot); }

        /** Answers the bank view's prompt with a button (and the text typed first). */
        void answerBank (int buttonId, const juce::String& text = {})
        {
            // 1201 is OK or YES, 1200 is NO and 1202 is CANCEL. The assertion returns from this
            // helper only, so after a missing prompt the test itself still runs on.
            ASSERT_NE (bank().prompt, nullptr);
            answerPrompt (*bank().prompt, buttonId, text);
        }

        // The prompt pointer can be null when no prompt has been opened yet, and a prompt that was
        // answered may stay allocated but hidden; both count as not shown.
        bool promptShown()      { return bank().prompt != nullptr && bank().prompt->isVisible(); }

        // Gives a copy of one slot's 300 bytes: the 24-character name first, then the
        // arrangement's data. Later changes to the bank do not reach the copy, so it can serve as
        // the expected value.
        juce::MemoryBlock record (int slot)
        {
            juce::MemoryBlock r;
            plugBank().get_Program_MB (slot, r);
            return r;
        }

        // Gives a copy of the 64 records in slot order, 64 * 300 = 19200 bytes without marker or
        // version. Slot n starts at n * 300.
        juce::MemoryBlock bankBytes()
        {
            juce::MemoryBlock b;
            plugBank().appendBank (b);
            return b;
        }

        /** The first 19227 bytes of a processor's host state: its bank state. */
        static juce::MemoryBlock bankStateOf (VareskAudioProcessor& p)
        {
            juce::MemoryBlock state;
            p.getStateInformation (state);
            // The jmin keeps the copy inside a state that is shorter than expected; the short
            // block then fails the comparison instead of being read past its end.
            return juce::MemoryBlock (state.getData(), juce::jmin (state.getSize(), (size_t) ProgramState::bankStateSize));
        }

        /** Every slot a record of its own, every byte of it telling. */
        void fillDistinctSlots()
        {
            for (int slot = 0; slot < PlugBank::numSlots; ++slot)
            {
                // The seed slot + 1 gives the slots different patterns, so a record that lands in
                // the wrong slot shows up in a comparison of the whole bank.
                auto r = patternBlock (slot + 1, PlugBank::patchSize);
                // The name goes in after the pattern because it overwrites the record's first
                // bytes; the other way round the pattern would wipe it out.
                PlugBank::writeName (static_cast<juce::uint8*> (r.getData()), "Slot " + juce::String (slot));
                ASSERT_TRUE (plugBank().Set_Program_MB (slot, r.getData(), r.getSize()));
            }
        }

        juce::File fileOf (const juce::String& name)   { return TestDataFolder::dataFolder().getChildFile (name); }

        /** SAVE BANK into a file, answered by the user. */
        juce::File exportBank (const juce::String& name)
        {
            const auto file = fileOf (name);
            // One reply is queued and the old requests are dropped, so the caller finds this
            // export's dialog as requests[0]. An export from a modified bank also clears the
            // modified flag.
            user.replies = { file };
            user.requests.clear();
            pressBank (Lib_Manager_Comp::saveId);
            EXPECT_TRUE (file.existsAsFile());
            return file;
        }

        /** SAVE PRESET of a slot into a file, answered by the user. */
        juce::File exportPreset (int slot, const juce::String& name)
        {
            const auto file = fileOf (name);
            // The export works on the selected row, so this moves the selection to the slot. A
            // test that goes on with another slot has to select it afterwards.
            select (slot);
            user.replies = { file };
            user.requests.clear();
            pressBank (Lib_Manager_Comp::savePresetId);
            EXPECT_TRUE (file.existsAsFile());
            return file;
        }

        // Must stay declared before scoped, which is initialised from it and is destroyed first.
        DialogUser user;
        FileDialogs::ScopedAnswer scoped { user.answer() };
    };

    // Reads four bytes with the highest first: 00 00 4B B3 gives 0x4BB3 = 19379. Each byte is
    // widened to 32 unsigned bits before its shift, since a byte from 0x80 up shifted by 24 would
    // not fit a signed int. The caller must keep offset + 4 within the block.
    juce::uint32 numberAt (const juce::MemoryBlock& data, int offset)
    {
        const auto* b = static_cast<const juce::uint8*> (data.getData()) + offset;
        return (juce::uint32) b[0] << 24 | (juce::uint32) b[1] << 16 | (juce::uint32) b[2] << 8 | b[3];
    }

    // Checks the half-open range from..to, so the byte at to is not looked at and an empty range
    // counts as zero. The range must lie within the block.
    bool allZero (const juce::MemoryBlock& data, int from, int to)
    {
        for (int i = from; i < to; ++i)
            if (data[(size_t) i] != 0)
                return false;

        return true;
    }

    // A value expected at a byte offset of a file image, stored with its highest byte first.
    struct NumberField { int offset; juce::uint32 value; };
    struct TextField { int offset; const char* text; };

    // Uses EXPECT and not ASSERT, so one wrong field does not hide the others and a shifted layout
    // shows as a whole.
    void expectFields (const juce::MemoryBlock& data, std::initializer_list<NumberField> numbers,
                       std::initializer_list<TextField> texts)
    {
        for (auto& f : numbers)
            EXPECT_EQ (numberAt (data, f.offset), f.value) << "number at " << f.offset;

        // Compares as many bytes as the text has characters, without a terminator; what follows
        // the text in the file is left to other checks.
        for (auto& f : texts)
            EXPECT_EQ (textAt (data, f.offset, (int) std::strlen (f.text)), f.text) << "text at " << f.offset;
    }

    // Stands in for a host that listens to the processor. It notes the current program at the
    // moment of each program change it is told of, so a repeated notification shows up as a second
    // entry.
    struct HostDisplay  : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor* p, const ChangeDetails& details) override
        {
            // Changes of other kinds are left out, so the list holds program changes alone.
            if (details.programChanged)
                programsShown.add (p->getCurrentProgram());
        }

        juce::Array<int> programsShown;
    };
}

//==============================================================================
TEST_F (PresetBank, SavedBankFileLayout)
{
    fillDistinctSlots();
    // The slots were filled directly in the bank, so the flag is raised by hand; the last check
    // can then show that the export cleared it.
    slots().modified = true;
    const auto file = exportBank ("bank.fxb");

    ASSERT_EQ (user.requests.size(), 1u);
    EXPECT_TRUE (user.requests[0].save);
    EXPECT_EQ (user.requests[0].title, "Save Arrangement Bank");
    EXPECT_EQ (user.requests[0].filter, "*.fxb");
    EXPECT_EQ (user.requests[0].startFile.getFileName(), "Untitled");

    const auto data = contentOf (file);
    // 160 bytes of header and 19227 of bank state. The state itself is a 17-byte marker, a 10-byte
    // version and 19200 bytes of records: 17 + 10 + 19200 = 19227.
    ASSERT_EQ (data.getSize(), 19387u);
    // The length at 4 leaves out the first 8 bytes: 19387 - 8 = 19379. At 24 stands the number of
    // slots and at 156 the length of the chunk. The marker starts at 160, so the version follows
    // at 160 + 17 = 177.
    expectFields (data, { { 4, 19379 }, { 12, 1 }, { 20, 0x00010000 }, { 24, 64 }, { 156, 19227 } },
                        { { 0, "CcnK" }, { 8, "FBCh" }, { 16, "M379" }, { 160, "QV6___Plugin_Bank" }, { 177, "Version100" } });
    EXPECT_TRUE (allZero (data, 28, 156));
    EXPECT_EQ (blockAt (data, 160, 19227), bankStateOf (*processor)) << "the chunk is the bank state";
    // The records begin behind marker and version, at 160 + 27 = 187.
    EXPECT_EQ (blockAt (data, 187, 19200), bankBytes());
    EXPECT_FALSE (slots().modified);
}

TEST_F (PresetBank, SavedPresetFileLayout)
{
    plugBank().Set_Program_Name (2, "Piano");
    const auto file = exportPreset (2, "piano.fxp");

    ASSERT_EQ (user.requests.size(), 1u);
    EXPECT_TRUE (user.requests[0].save);
    EXPECT_EQ (user.requests[0].title, "Save VST Program");
    EXPECT_EQ (user.requests[0].filter, "*.fxp");
    EXPECT_EQ (user.requests[0].startFile.getFileName(), "Piano") << "the slot's name, trimmed";

    const auto data = contentOf (file);
    // 60 bytes of header and a chunk of 330, which is a 20-byte marker, a 10-byte version and one
    // record of 300 bytes.
    ASSERT_EQ (data.getSize(), 390u);
    // The length at 4 is again the file size less 8, 390 - 8 = 382. The slot's name takes 24 bytes
    // from 28 on, zeros fill 52 to 55, and the chunk's length stands at 56. The marker at 60 puts
    // the version at 80 and the record at 90.
    expectFields (data, { { 4, 382 }, { 12, 1 }, { 20, 0x00010000 }, { 24, 2314 }, { 56, 330 } },
                        { { 0, "CcnK" }, { 8, "FPCh" }, { 16, "M379" }, { 28, "Piano                  -" },
                          { 60, "QV6___PluginSettings" }, { 80, "Version100" } });
    EXPECT_TRUE (allZero (data, 52, 56));
    EXPECT_EQ (blockAt (data, 90, 300), record (2));
    EXPECT_FALSE (slots().modified) << "exporting a preset changes no slot";
}

// SAVE BANK, change slots, LOAD BANK: every record comes back; a second
// processor loading the same file holds the same bank state.
TEST_F (PresetBank, BankRoundTripAndASecondProcessor)
{
    fillDistinctSlots();
    const auto saved = bankBytes();
    const auto file = exportBank ("round.fxb");

    // The bank is changed in two ways, by a rename and by storing the current state. The two
    // assertions after them make sure the load has something to undo; without a real change the
    // later comparison would prove nothing.
    select (1);
    pressBank (Lib_Manager_Comp::renameId);
    answerBank (1201, "Changed");
    select (2);
    pressBank (Lib_Manager_Comp::setCurrentId);
    answerBank (1201, "Other");
    ASSERT_NE (bankBytes(), saved);
    ASSERT_TRUE (slots().modified);

    user.replies = { file };
    user.requests.clear();
    pressBank (Lib_Manager_Comp::loadId);
    // The bank is modified, so LOAD BANK asks first; NO goes on to the load without an export,
    // which is why just one dialog title is expected below.
    answerBank (1200);

    EXPECT_EQ (user.titles(), juce::StringArray ({ "Load Arrangement Bank" }));
    EXPECT_FALSE (user.requests[0].save);
    EXPECT_EQ (user.requests[0].filter, "*.fxb");
    EXPECT_EQ (bankBytes(), saved);
    EXPECT_FALSE (slots().modified);
    EXPECT_EQ (slots().selectedEntry, 2) << "the selection survives the load";

    VareskAudioProcessor second;
    // Loads through a list object of its own, without window or dialog. It is declared after the
    // processor it works on and so is destroyed before it.
    Plugin_File loader (second, {});
    ASSERT_TRUE (loader.Load_PlugBank_File (file));
    EXPECT_EQ (bankStateOf (second), bankStateOf (*processor));
    EXPECT_EQ (blockAt (contentOf (file), 160, 19227), bankStateOf (second));
}

// The plug-in's own bank file, a bare bank state, loads as a bank file does.
TEST_F (PresetBank, OwnBankFileLoads)
{
    fillDistinctSlots();
    const auto saved = bankBytes();
    // The content shows the processor's data, so it is closed before the processor is destroyed.
    // Once the processor is gone, its bank must be found in the plug-in's own file.
    closeContent();
    processor.reset();

    const auto own = FileMan().Arrangement_FXP_BANK();
    ASSERT_TRUE (own.existsAsFile());
    // Marker, version and records only: the file lacks the 160-byte header of an exported bank, so
    // its marker stands at offset 0.
    EXPECT_EQ (own.getSize(), 19227);

    open();
    openContent();
    // The new processor may already hold the saved bank. Building the default one makes sure that
    // the match at the end comes from the load.
    plugBank().buildDefaultBank();
    ASSERT_NE (bankBytes(), saved);

    user.replies = { own };
    // No prompt is answered here: the reopened list counts as unmodified, so the file dialog comes
    // at once.
    pressBank (Lib_Manager_Comp::loadId);
    EXPECT_EQ (bankBytes(), saved);
}

// LOAD PRESET copies a slot's record, name included, into another slot; names
// that look like the marker or the file's own magic do not mislead the reader.
TEST_F (PresetBank, PresetIntoAnotherSlot)
{
    // The header repeats the slot's name at 28, ahead of the real marker at 60, so the second name
    // puts a false marker first. The third adds four characters and fills the 24-character name
    // field; the fourth holds the magic words of the header.
    const char* names[] = { "Piano", "QV6___PluginSettings", "QV6___PluginSettings1234", "CcnK FPCh" };

    for (auto* name : names)
    {
        SCOPED_TRACE (name);
        // The mask keeps the seed within 0 to 255 whatever the sign of the hash.
        auto r = patternBlock (juce::String (name).hashCode() & 0xff, PlugBank::patchSize);
        PlugBank::writeName (static_cast<juce::uint8*> (r.getData()), name);
        ASSERT_TRUE (plugBank().Set_Program_MB (3, r.getData(), r.getSize()));

        const auto file = exportPreset (3, "copy.fxp");
        // Cuts slot 7 out of a copy of the bank, 300 bytes from 2100 on, so the comparison covers
        // the 63 slots that the import must leave alone.
        const auto otherSlots = [this] { auto b = bankBytes(); b.removeSection (7 * 300, 300); return b; };
        const auto before = otherSlots();

        select (7);
        slots().modified = false;
        // Clicking the row brings up the preview, so it is hidden again; if it is visible after
        // the import, the import has shown it.
        bank().preview.conceal();
        user.replies = { file };
        user.requests.clear();
        pressBank (Lib_Manager_Comp::loadPresetId);

        EXPECT_EQ (user.titles(), juce::StringArray ({ "Load VST Program" }));
        EXPECT_EQ (user.requests[0].filter, "*.fxp");
        EXPECT_EQ (record (7), record (3));
        EXPECT_EQ (otherSlots(), before) << "only the selected slot changes";
        EXPECT_TRUE (slots().modified);
        EXPECT_TRUE (bank().preview.isVisible());
        EXPECT_EQ (bank().preview.name, plugBank().Get_Program_Name (3));

        slots().modified = false;
        user.requests.clear();
        pressBank (Lib_Manager_Comp::loadPresetId);
        EXPECT_FALSE (slots().modified) << "an import that changed nothing";

        // Takes this round's record out of slot 7, so the next name's import has a real change to
        // make.
        plugBank().buildDefaultBank();
    }
}

// The preview already on screen is drawn again for a preset imported into its
// slot: it shows the imported arrangement, not the one it showed before.
TEST_F (PresetBank, APresetImportRedrawsThePreviewOnScreen)
{
    auto r = patternBlock (0x5a, PlugBank::patchSize);
    PlugBank::writeName (static_cast<juce::uint8*> (r.getData()), "Imported");
    ASSERT_TRUE (plugBank().Set_Program_MB (3, r.getData(), r.getSize()));
    const auto file = exportPreset (3, "shown.fxp");

    select (7);
    ASSERT_TRUE (bank().preview.isVisible());
    // The two names must differ now, or the check after the import could pass with a preview that
    // was never updated.
    ASSERT_NE (bank().preview.name, plugBank().Get_Program_Name (3));

    // Created after the row was clicked, so that drawing the newly selected slot is not taken for
    // the redraw of the import.
    RepaintWatch watch (bank().preview);
    user.replies = { file };
    user.requests.clear();
    pressBank (Lib_Manager_Comp::loadPresetId);

    EXPECT_EQ (record (7), record (3));
    EXPECT_EQ (bank().preview.name, plugBank().Get_Program_Name (3));
    EXPECT_GT (watch.repaints(), 0) << "the old arrangement would stay on screen";
}

// Files that hold no whole state leave the bank byte for byte, and the
// modified flag as it was; the import reads only the start of the file (the
// marker's search range and one block), so a huge one returns at once. The
// markers at the last allowed offsets load.
TEST_F (PresetBank, ImportsTakeOnlyAWholeState)
{
    // The images are made from distinct slots, while each case below starts from the default bank,
    // so a load that works changes the bank visibly. Slot 9's record is the preset and is imported
    // into slot 5.
    juce::MemoryBlock validBank, validPreset;
    fillDistinctSlots();
    ProgramState::appendBankState (validBank, plugBank());
    const auto presetRecord = record (9);
    validPreset = FxFileFormat::makePresetFile (presetRecord);
    const auto exported = FxFileFormat::makeBankFile (validBank);

    const auto cut = [] (const juce::MemoryBlock& b, int size) { return juce::MemoryBlock (b.getData(), (size_t) size); };
    // Puts a state behind the given number of zero bytes, which places its marker at exactly that
    // offset.
    const auto at = [] (int offset, const juce::MemoryBlock& b)
    {
        juce::MemoryBlock image ((size_t) offset, true);
        image.append (b.getData(), b.getSize());
        return image;
    };
    auto otherMarker = validPreset;
    // The replacement is 20 bytes long like the marker it covers, so the file keeps its length and
    // its record and differs in the marker alone.
    otherMarker.copyFrom ("QV6___Plugin_BankXYZ", 60, 20);

    enum Kind { bankFile, presetFile };
    // hugeSize is the length the file is stretched to after writing; 0 leaves it as the image made
    // it.
    struct Case { const char* what; Kind kind; juce::MemoryBlock image; juce::int64 hugeSize; bool loads; };
    // The pairs 199 and 200 for banks, 299 and 300 for presets, put the marker on either side of
    // the search limit. The cut files miss one byte at the end: a preset of 389 bytes has 329 left
    // from its marker at 60, where a state needs 330.
    const Case cases[] = {
        { "bank: no marker",                  bankFile,   patternBlock (1, 19387),                  0, false },
        { "bank: marker at 200",              bankFile,   at (200, validBank),                      0, false },
        { "bank: a .fxb one byte short",      bankFile,   cut (exported, 19386),                    0, false },
        { "bank: a preset file",              bankFile,   validPreset,                              0, false },
        { "bank: 100 MB without marker",      bankFile,   {},                               100 << 20, false },
        { "bank: marker at 199",              bankFile,   at (199, validBank),                      0, true },
        { "preset: no marker",                presetFile, patternBlock (2, 390),                    0, false },
        { "preset: another marker at 60",     presetFile, otherMarker,                              0, false },
        { "preset: under 300 bytes",          presetFile, cut (validPreset, 299),                   0, false },
        { "preset: too few after the marker", presetFile, cut (validPreset, 389),                   0, false },
        { "preset: marker at 300",            presetFile, at (300, ProgramState::make (presetRecord)), 0, false },
        { "preset: a bank file",              presetFile, exported,                                 0, false },
        { "preset: 100 MB without marker",    presetFile, {},                               100 << 20, false },
        { "preset: marker at 299",            presetFile, at (299, ProgramState::make (presetRecord)), 0, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto file = fileOf ("bad");
        ASSERT_TRUE (FileMan::writeWholeFile (file, c.image));

        // Stretching the empty file gives 100 << 20 = 104857600 bytes that read as zeros, without
        // writing them one by one.
        if (c.hugeSize > 0)
            std::filesystem::resize_file (file.getFullPathName().toStdString(), (std::uintmax_t) c.hugeSize);

        plugBank().buildDefaultBank();
        const auto before = bankBytes();
        select (5);
        // The flag is raised so that a refused import can be seen to leave it alone. For a bank it
        // also brings up the question, which is answered with NO below.
        slots().modified = true;
        user.replies = { file };
        user.requests.clear();

        // The work is counted, not timed: a 100 MB file read whole took seconds.
        juce::int64 mostRead = 0;
        // Keeps the largest read of the file under test; reads of other files pass the same hook
        // and are ignored. The hook refers to locals of this round, so the previous one is put
        // back before the round ends.
        const auto previousHook = WholeFile::setAfterReadForTests ([&] (const juce::File& read, juce::int64 bytes)
        {
            if (read == file)
                mostRead = juce::jmax (mostRead, bytes);
        });

        pressBank (c.kind == bankFile ? Lib_Manager_Comp::loadId : Lib_Manager_Comp::loadPresetId);

        if (c.kind == bankFile)
            answerBank (1200);

        WholeFile::setAfterReadForTests (previousHook);

        EXPECT_EQ (user.requests.size(), 1u);
        // A bank whose marker stands at 199, the last place allowed, ends after 199 + 19227 =
        // 19426 bytes. The strict bound leaves room for that and for no byte beyond it.
        EXPECT_LT (mostRead, c.kind == bankFile ? FxFileFormat::bankSearchLimit + ProgramState::bankStateSize
                                                : FxFileFormat::presetSearchLimit + ProgramState::blockSize)
            << "reads no further than a state can begin and end";

        if (c.loads)
        {
            EXPECT_NE (bankBytes(), before);
            // The expected bank starts at 27 because validBank still carries its marker and
            // version, which bankBytes leaves out.
            EXPECT_EQ (c.kind == bankFile ? bankBytes() : record (5),
                       c.kind == bankFile ? blockAt (validBank, 27, 19200) : presetRecord);
        }
        else
        {
            EXPECT_EQ (bankBytes(), before);
            EXPECT_TRUE (slots().modified);
        }

        file.deleteFile();
    }
}

TEST_F (PresetBank, MissingFileOrFolderChangesNothing)
{
    const auto before = bankBytes();
    slots().modified = true;
    const auto folder = fileOf ("folder.fxb");
    ASSERT_TRUE (folder.createDirectory());

    // The loaders are called directly, without dialog or prompt, and must report failure both for
    // a path with nothing at it and for a folder.
    for (auto& file : { fileOf ("missing.fxb"), folder })
    {
        EXPECT_FALSE (slots().Load_PlugBank_File (file));
        EXPECT_FALSE (slots().Load_FXPreset_File (file, 3));
    }

    EXPECT_FALSE (slots().Save_FXBankFile (folder)) << "nothing is written into a folder's place";
    EXPECT_EQ (bankBytes(), before);
    // The flag was raised before the failed loads and the failed save; a save that wrote nothing
    // must not declare the bank saved.
    EXPECT_TRUE (slots().modified);
}

//==============================================================================
// SET CURRENT proposes the slot's name or "Untitled", stores the current
// state and marks the bank modified; LOAD BANK then asks first, and only an
// export that happened lets the bank be replaced.
TEST_F (PresetBank, SetCurrentThenLoadAsksFirst)
{
    // The programs go past 127, so the last one shows whether a byte is read back with a sign.
    const std::array<int, 16> programs { 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 130 };
    processor->setCurrentProgramStateInformation (stateWithPrograms (programs).getData(), 330);
    ASSERT_TRUE (handOver());
    ASSERT_FALSE (slots().modified);

    select (1);
    pressBank (Lib_Manager_Comp::setCurrentId);
    EXPECT_EQ (bank().prompt->message->getText(), "Arrangement name: ");
    EXPECT_EQ (bank().prompt->textField->getText(), plugBank().Get_Program_Name (1)) << "the 24-character name";
    // CANCEL closes the prompt and leaves slot 1 as it was; the store that counts is the one into
    // slot 6.
    answerBank (1202);

    select (6);
    pressBank (Lib_Manager_Comp::setCurrentId);
    EXPECT_EQ (bank().prompt->textField->getText(), "Untitled") << "an empty slot's dashes";
    // With the text left empty the slot still gets a name: "Untitled", padded with spaces to 24
    // characters.
    answerBank (1201, "");

    EXPECT_FALSE (promptShown());
    EXPECT_EQ (plugBank().Get_Program_Name (6), "Untitled                ");
    const auto stored = record (6);

    // The numbers follow the 24-byte name, two bytes each with the high byte first, so number 15
    // lies at 54 and 55. For 130 these are 0 and 130; the cast to uint8 is needed because a signed
    // char would give -126.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ ((int) (juce::uint8) stored[(size_t) (24 + 2 * k)] * 256 + (juce::uint8) stored[(size_t) (25 + 2 * k)],
                   programs[(size_t) k]) << k;

    EXPECT_TRUE (slots().modified);
    EXPECT_TRUE (bank().preview.isVisible());
    EXPECT_EQ (bank().preview.name, "Untitled                ");
    EXPECT_EQ (bank().preview.numbers[15], "0130");

    // Writes the default bank to other.fxb as the file to load, then puts the changed bank back.
    // The flag is raised again because the save has cleared it.
    const auto changed = bankBytes();
    const auto other = fileOf ("other.fxb");
    plugBank().buildDefaultBank();
    ASSERT_TRUE (slots().Save_FXBankFile (other));
    const auto otherBank = bankBytes();
    plugBank().overwriteBank (changed.getData(), changed.getSize());
    slots().modified = true;

    const auto before = fileOf ("before.fxb");
    // A reply of nullopt is a dialog the user cancels. loads tells whether the bank ends up as
    // other.fxb, exported whether before.fxb was written.
    struct Case
    {
        const char* what; int answer; std::vector<std::optional<juce::File>> replies;
        juce::StringArray titles; bool loads; bool exported;
    };
    // In the first case a reply for a load dialog is waiting although none may open: if the load
    // went on after the cancelled export, it would take that file and the bank would change.
    const Case cases[] = {
        { "YES, export cancelled", 1201, { std::nullopt, other },
          { "Save Arrangement Bank" }, false, false },
        { "YES",                   1201, { before, other },
          { "Save Arrangement Bank", "Load Arrangement Bank" }, true, true },
        { "NO",                    1200, { other }, { "Load Arrangement Bank" }, true, false },
        { "NO, load cancelled",    1200, { std::nullopt }, { "Load Arrangement Bank" }, false, false },
        { "CANCEL",                1202, {}, {}, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The YES case leaves this file behind, and the later cases check that none was written;
        // bank and flag are put back for the same reason.
        before.deleteFile();
        plugBank().overwriteBank (changed.getData(), changed.getSize());
        slots().modified = true;
        user.replies = c.replies;
        user.requests.clear();

        pressBank (Lib_Manager_Comp::loadId);
        EXPECT_EQ (bank().prompt->message->getText(), "Save changes?");
        EXPECT_TRUE (bank().prompt->noButton->isVisible()) << "three buttons";
        EXPECT_TRUE (user.requests.empty()) << "nothing before the answer";
        answerBank (c.answer);

        EXPECT_EQ (user.titles(), c.titles);
        EXPECT_EQ (bankBytes(), c.loads ? otherBank : changed);
        // The flag falls when the bank was exported or replaced. It stays up after CANCEL and
        // after either dialog was cancelled, since the changes are then still unsaved.
        EXPECT_EQ (slots().modified, ! c.loads && ! c.exported);
        EXPECT_EQ (before.existsAsFile(), c.exported);
        EXPECT_FALSE (promptShown());
    }

    slots().modified = false;
    user.replies = { other };
    user.requests.clear();
    pressBank (Lib_Manager_Comp::loadId);
    EXPECT_FALSE (promptShown()) << "an unmodified bank loads at once";
    EXPECT_EQ (user.titles(), juce::StringArray ({ "Load Arrangement Bank" }));
}

TEST_F (PresetBank, RenameAnswers)
{
    plugBank().Set_Program_Name (4, "Organ");
    select (4);
    pressBank (Lib_Manager_Comp::renameId);
    EXPECT_EQ (bank().prompt->message->getText(), "Rename Organ:");
    EXPECT_EQ (bank().prompt->textField->getText(), "Organ");
    answerBank (1202);

    struct Case { int button; const char* text; const char* name; bool modified; };
    // The cases run in order on one slot. The first three, with no text, a cancelled text and the
    // same name, must leave "Organ" for the next. The last is cut to the 24 characters of the
    // field and is what the checks after the loop read.
    const Case cases[] = {
        { 1201, "",       "Organ",  false },
        { 1202, "Other",  "Organ",  false },
        { 1201, "Organ",  "Organ",  false },
        { 1201, "Strings and a name longer than the field", "Strings and a name longe", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        // Cleared in each round so that the flag tells of this rename alone; a rename to the same
        // name must not raise it.
        slots().modified = false;
        pressBank (Lib_Manager_Comp::renameId);
        answerBank (c.button, c.text);
        EXPECT_EQ (plugBank().Get_Program_Name (4).trimEnd(), c.name);
        EXPECT_EQ (slots().modified, c.modified);
        EXPECT_FALSE (promptShown());
    }

    EXPECT_EQ (slots().rowName (4), "Strings and a name longe");
    EXPECT_EQ (bank().preview.name, "Strings and a name longe");
}

// APPLY makes the slot the current program, and the host hears of it.
TEST_F (PresetBank, ApplyTellsTheHost)
{
    HostDisplay host;
    processor->addListener (&host);
    select (3);
    pressBank (Lib_Manager_Comp::applyId);
    // The listener is a local and the processor outlives it, so it is taken off before the test
    // ends.
    processor->removeListener (&host);

    EXPECT_EQ (processor->getCurrentProgram(), 3);
    // Compares the whole list, so the host must be told exactly once, and slot 3 must already be
    // current when it is.
    EXPECT_EQ (host.programsShown, juce::Array<int> ({ 3 }));
}

// The operations that need a slot do nothing without one: no prompt, no
// dialog, no change.
TEST_F (PresetBank, SlotButtonsNeedASelection)
{
    const auto before = bankBytes();

    // No row has been clicked yet. The functions are called on the view directly, so the check for
    // a selection is tested in them and not in the buttons.
    bank().Function_SetCurrent();
    EXPECT_FALSE (promptShown());
    bank().Function_Rename();
    EXPECT_FALSE (promptShown());
    bank().Function_Load_FXPresetAs();
    bank().Function_Save_FXPresetAs();
    bank().Function_Apply();

    EXPECT_TRUE (user.requests.empty());
    EXPECT_EQ (bankBytes(), before);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
}

// A cancelled preset import changes nothing but still shows the preview.
TEST_F (PresetBank, CancelledPresetImportRefreshesThePreview)
{
    const auto before = bankBytes();
    select (2);
    // Hidden after the click that showed it, so that only the cancelled import can bring it back.
    bank().preview.conceal();
    user.replies = { std::nullopt };
    pressBank (Lib_Manager_Comp::loadPresetId);

    EXPECT_EQ (user.requests.size(), 1u);
    EXPECT_EQ (bankBytes(), before);
    EXPECT_FALSE (slots().modified);
    EXPECT_TRUE (bank().preview.isVisible());
}

TEST (PresetBankNames, ProposalsAsTable)
{
    struct Case { const char* slotName; const char* setCurrent; const char* fileName; };
    const Case cases[] = {
        { "Piano                   ", "Piano                   ", "Piano" },
        { "------------------------", "Untitled",                 "------------------------" },
        { "---Pads                 ", "Untitled",                 "---Pads" },
        { "                        ", "Untitled",                 "Untitled" },
        { "",                         "Untitled",                 "Untitled" },
        { "Bass/Lead: 2?           ", "Bass/Lead: 2?           ", "BassLead 2" },
        { "???                     ", "???                     ", "Untitled" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (Plugin_Bank::proposedName (c.slotName), c.setCurrent) << c.slotName;
        EXPECT_EQ (Plugin_Bank::proposedFileName (c.slotName), c.fileName) << c.slotName;
    }
}

//==============================================================================
TEST_F (PresetBank, GalleryWithSelectionPreviewAndSetCurrent)
{
    processor->setCurrentProgramStateInformation (
        stateWithPrograms ({ 1, 130, 700, 2000, 130, 400, 1500, 260, 3000, 55, 800, 1200, 99, 1700, 2500, 5 }, "Evening set").getData(), 330);
    ASSERT_TRUE (handOver());
    select (6);
    pressBank (Lib_Manager_Comp::setCurrentId);
    answerBank (1201, "Evening set");
    // Selects the slot again after the store, so the first picture shows the selected row with its
    // stored arrangement; the second is taken with the prompt open. The test checks that the
    // pictures were written, not what is in them.
    select (6);

    const auto shot = WidgetTest::saveToGallery (WidgetTest::render (*content), "library_bank_selected.png");
    EXPECT_TRUE (shot.existsAsFile());

    pressBank (Lib_Manager_Comp::setCurrentId);
    EXPECT_TRUE (WidgetTest::saveToGallery (WidgetTest::render (*content), "library_bank_set_current.png").existsAsFile());
}

//==============================================================================
// The host reads and restores its state on a thread of its own, holding the
// processor's state-chunk lock: SET CURRENT, the slot names of the list and
// the preview read or change the bank only under that lock, so each of them
// waits while another thread holds it. SET CURRENT packs through the bank's
// working patch, which a host call may replace: it packs only after the
// host's call has ended, carrying the bytes of the record that call left.
TEST_F (PresetBank, BankReadsAndChangesWaitForTheHostsStateCalls)
{
    // The prompt is opened before a lock is held, so the first case consists of nothing but the
    // answer that stores the slot.
    select (3);
    pressBank (Lib_Manager_Comp::setCurrentId);
    ASSERT_TRUE (promptShown());

    auto hostRecord = patternBlock (77, PlugBank::patchSize);
    // Plays the host's part: unpacking a record replaces the bank's working patch. The values go
    // into a scratch array of full size, so the instrument's own values, which SET CURRENT packs,
    // stay as they are.
    auto lastUnpack = [this, &hostRecord]
    {
        juce::Array<int> scratch;
        scratch.insertMultiple (0, 0, DATA_OPER::numParameters);
        plugBank().UnPack_Patch (hostRecord, scratch);
    };

    struct Case { const char* what; std::function<void()> action; };
    const Case cases[] = {
        { "SET CURRENT",   [this] { answerBank (1201, "Held"); } },
        { "a row's name",  [this] { (void) slots().rowName (3); } },
        { "the preview",   [this] { bank().Function_Preview(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::WaitableEvent held;
        // Set by the host thread and read by this one without the lock, hence atomic.
        std::atomic<bool> hostDone { false };

        // The host keeps the lock a while; the action can only end after the
        // host has let go, however the machine's load spreads the two out.
        std::thread host ([this, &held, &hostDone, &lastUnpack]
        {
            // Taken before the signal, so once the wait below returns the lock is certainly held.
            // hostDone is set before it is released, so an action that had to wait finds it true,
            // while one that ignores the lock would normally end during the 300 ms and find it
            // false.
            const juce::ScopedLock sl (processor->stateChunkLock);
            held.signal();
            juce::Thread::sleep (300);
            lastUnpack();
            hostDone = true;
        });

        held.wait();
        c.action();
        // Read before the join; after it the flag would be true in any case.
        const bool waitedForTheHost = hostDone;
        host.join();

        EXPECT_TRUE (waitedForTheHost);
    }

    const auto stored = record (3);
    // Brings the working patch back to what the host's call left when SET CURRENT ran. Packing the
    // same values, name and slot from there must give the stored bytes.
    lastUnpack();
    juce::MemoryBlock expected;
    plugBank().Pack_Patch (expected, cntr().dataOper.values, "Held", 3);
    EXPECT_EQ (stored, expected) << "packed after the host's call, from the record it left";
}
