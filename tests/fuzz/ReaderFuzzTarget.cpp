// Damaged files and states through every reader that takes values or bytes
// from outside: the host state, the program state, bank and preset files,
// the library file, arrangement files, the settings file and the bank
// caches. The first input byte picks the reader; the rest either is the
// whole input as it comes, or edits a valid image of the reader's format
// (bytes set, 32-bit words set to extremes, cuts), so that short inputs
// reach deep into large formats.
//
// Each reader must not crash (under the sanitizers: no memory error and no
// undefined behaviour), must leave every value as its row may hold it, and
// must leave what it had untouched when it refuses the input.

#include "controller/MidiCntrState.h"
#include "device/DataMBHolderClass.h"
#include "device/TaggedBankFormat.h"
#include "library/FxFileFormat.h"
#include "library/LibraryFileFormat.h"
#include "library/FileMan.h"
#include "mainwindow/ArrangementFile.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ProgramState.h"
#include "support/FuzzCheck.h"
#include "support/QuietMidiBackend.h"
#include "support/TestDataFolder.h"

#include <climits>
#include <cstdlib>
#include <vector>

namespace
{
    /** One processor for the whole run, on quiet ports, its files in a
        temporary data folder; torn down at exit in this order. */
    struct Instance
    {
        // The data folder is set up before the processor exists, so nothing the processor reads or
        // writes while it is being built can land outside the temporary folder. The ports likewise
        // come before the processor, which then finds the quiet ones.
        Instance()
        {
            TestDataFolder::setUp();
            juceSystem = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
            ports = std::make_unique<QuietMidiBackend::Session>();
            processor = std::make_unique<VareskAudioProcessor>();
        }

        // Exact reverse of the constructor. Resetting the pointers by hand is needed because plain
        // member destruction would run only after this body, and so after tearDown() had already
        // taken the folder from a living processor.
        void shutDown()
        {
            processor.reset();
            ports.reset();
            juceSystem.reset();
            TestDataFolder::tearDown();
        }

        std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juceSystem;
        std::unique_ptr<QuietMidiBackend::Session> ports;
        std::unique_ptr<VareskAudioProcessor> processor;
    };

    Instance* instance = nullptr;

    // Built on first use and then kept, so values and bank contents carry over from one input to
    // the next. A failing check can therefore depend on the inputs that ran before it.
    VareskAudioProcessor& processor()
    {
        if (instance == nullptr)
        {
            instance = new Instance();
            std::atexit ([] { instance->shutDown(); delete instance; instance = nullptr; });
        }

        return *instance->processor;
    }

    MidiCntrState& cntr()     { return processor().cntrState; }

    std::vector<int> currentValues()
    {
        std::vector<int> values;

        for (int i = 0; i < DATA_OPER::numParameters; ++i)
            values.push_back (cntr().dataOper.values[i]);

        return values;
    }

    // A value is in range when limitTakenValue() hands it back unchanged, so the limits stay
    // defined in one place and are not repeated here.
    void checkValuesInRange()
    {
        for (int i = 0; i < DATA_OPER::numParameters; ++i)
        {
            const auto value = cntr().dataOper.values[i];
            check (DATA_OPER::limitTakenValue (i, value, value) == value);
        }
    }

    //==============================================================================
    /** The image with the input's edits applied: four bytes an edit. */
    juce::MemoryBlock edited (juce::MemoryBlock image, const juce::uint8* edits, size_t numEdits)
    {
        // Converted to unsigned and written low byte first: -1 becomes four FF bytes, INT_MIN
        // becomes 00 00 00 80.
        const int extremes[] = { 0, -1, 65535, 32767, 128, 255, INT_MAX, INT_MIN };

        // Leftover bytes that don't fill an edit are ignored: 10 bytes give two edits and the last
        // two go unused.
        for (size_t e = 0; e + 4 <= numEdits; e += 4)
        {
            const auto* edit = edits + e;
            // Size and data pointer are fetched anew for each edit, since an earlier cut or append
            // changes the size and may move the block.
            const auto size = image.getSize();
            // Scales a 16-bit position to the image, so that two bytes reach across an image of
            // any size: 80 00 (32768) in 1000 bytes gives 500. The result stays below size, except
            // for an empty image, where it is 0 and the cases below must check before writing.
            const auto at = size > 0 ? (size_t) (((edit[1] << 8) | edit[2]) * size / 65536) : 0;
            auto* bytes = static_cast<juce::uint8*> (image.getData());

            switch (edit[0] % 4)
            {
                case 0:  if (at < size) bytes[at] = edit[3]; break;
                case 1:
                {
                    const auto word = (juce::uint32) extremes[edit[3] % 8];
                    // Words start at multiples of four from the image's start: position 10 writes
                    // bytes 8 to 11. In a 10-byte image the loop stops after bytes 8 and 9.
                    const auto aligned = at - at % 4;

                    for (size_t b = 0; b < 4 && aligned + b < size; ++b)
                        bytes[aligned + b] = (juce::uint8) (word >> (8 * b));
                    break;
                }
                // Position is below the size, so this shortens any non-empty image; position 0
                // empties it, and later byte and word edits then do nothing until an append.
                case 2:  image.setSize (at); break;
                default: image.append (edits + e, 4); break;
            }
        }

        return image;
    }

    // A lone even byte brings no edits and yields the valid image itself, so the accepting path of
    // each reader is reachable with one byte.
    juce::MemoryBlock inputFor (const juce::MemoryBlock& image, const juce::uint8* data, size_t size)
    {
        // Odd first byte: the input as it comes; even: edits of the image.
        if (size > 0 && (data[0] & 1) != 0)
            return juce::MemoryBlock (data + 1, size - 1);

        return edited (image, size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0);
    }

    // The same name is overwritten by each input, so files don't pile up during a long run.
    juce::File fileWith (const juce::MemoryBlock& bytes, const char* name)
    {
        const auto file = FileMan().dataFolder().getChildFile (name);
        file.replaceWithData (bytes.getData(), bytes.getSize());
        return file;
    }

    //==============================================================================
    void hostState (const juce::uint8* data, size_t size)
    {
        juce::MemoryBlock image;
        processor().getStateInformation (image);
        const auto input = inputFor (image, data, size);

        const auto before = currentValues();
        processor().setStateInformation (input.getData(), (int) input.getSize());

        // Works out independently whether the input holds a usable program state behind the bank
        // state. The size test must come first: it keeps the pointer inside the input and the
        // subtraction from wrapping below zero. Only a negative answer is held against the values;
        // otherwise they just have to be in range.
        const auto restores = input.getSize() > (size_t) VareskAudioProcessor::bankStateSize + VareskAudioProcessor::programStateSize
                           && VareskAudioProcessor::isProgramState (static_cast<const char*> (input.getData()) + VareskAudioProcessor::bankStateSize,
                                                                    (int) (input.getSize() - (size_t) VareskAudioProcessor::bankStateSize));

        if (! restores)
            check (currentValues() == before);

        checkValuesInRange();
        check (juce::isPositiveAndBelow (processor().getCurrentProgram(), PlugBank::numSlots));
    }

    void programState (const juce::uint8* data, size_t size)
    {
        juce::MemoryBlock image;
        processor().getCurrentProgramStateInformation (image);
        const auto input = inputFor (image, data, size);

        const auto before = currentValues();
        processor().setCurrentProgramStateInformation (input.getData(), (int) input.getSize());

        if (! VareskAudioProcessor::isProgramState (input.getData(), (int) input.getSize()))
            check (currentValues() == before);

        checkValuesInRange();
    }

    void bankFile (const juce::uint8* data, size_t size)
    {
        juce::MemoryBlock bankState;
        processor().appendBankState (bankState);
        const auto file = fileWith (inputFor (FxFileFormat::makeBankFile (bankState), data, size), "fuzz.fxb");

        const auto state = FxFileFormat::readBankState (file);
        // A refusal is an empty block; anything else must have the full size, never a partial
        // bank.
        check (state.isEmpty() || state.getSize() == (size_t) ProgramState::bankStateSize);

        if (! state.isEmpty())
        {
            processor().setStateInformation (state.getData(), (int) state.getSize());
            // Selecting a slot after the restore makes the processor work with a record from the
            // bank just read, chosen by the input's second byte.
            processor().setCurrentProgram (size > 1 ? data[1] % PlugBank::numSlots : 0);
        }

        checkValuesInRange();
    }

    void presetFile (const juce::uint8* data, size_t size)
    {
        juce::MemoryBlock record;
        cntr().plugBank.get_Program_MB (1, record);
        const auto file = fileWith (inputFor (FxFileFormat::makePresetFile (record), data, size), "fuzz.fxp");

        const auto before = cntr().plugBank.bankData;
        const auto read = FxFileFormat::readPresetRecord (file);
        check (read.isEmpty() || read.getSize() == (size_t) PlugBank::patchSize);

        if (read.isEmpty())
        {
            check (cntr().plugBank.bankData == before);
        }
        else
        {
            const auto slot = size > 1 ? data[1] % PlugBank::numSlots : 0;
            // A record that the file reader let through must also be accepted by the bank, for any
            // slot.
            check (cntr().plugBank.Set_Program_MB (slot, read.getData(), read.getSize()));
            processor().setCurrentProgram (slot);
        }

        checkValuesInRange();
    }

    void libraryFile (const juce::uint8* data, size_t size)
    {
        juce::MemoryBlock programStateBlock;
        processor().getCurrentProgramStateInformation (programStateBlock);

        juce::OwnedArray<LibObj> written;
        written.add (LibObj::make ("First", programStateBlock));
        // An empty entry between two full ones puts a gap into the valid image; the loops below
        // therefore have to expect null entries.
        written.add (nullptr);
        written.add (LibObj::make ("Third", programStateBlock));
        const auto input = inputFor (LibraryFileFormat::write (written), data, size);

        juce::OwnedArray<LibObj> entries;
        entries.add (LibObj::make ("Held", programStateBlock));
        // Kept as a pointer so that a refusal is checked for leaving the very same object in
        // place, not an equal copy.
        auto* held = entries[0];

        if (! LibraryFileFormat::read (input.getData(), input.getSize(), entries))
        {
            check (entries.size() == 1 && entries[0] == held);
            return;
        }

        // Never more than one entry per ten bytes, never more bytes than the file.
        check ((size_t) entries.size() <= input.getSize() / (size_t) LibraryFileFormat::countSize);
        size_t total = 0;

        for (auto* entry : entries)
            total += entry != nullptr ? entry->data.getSize() : 0;

        check (total <= input.getSize());

        // Four entries are enough to pass read data on to the program state reader while keeping
        // each input quick.
        for (int i = 0; i < juce::jmin (4, entries.size()); ++i)
        {
            if (auto* entry = entries[i])
            {
                entry->NAME();
                const auto stateBlock = entry->get_DATA();
                const auto before = currentValues();
                processor().setCurrentProgramStateInformation (stateBlock.getData(), (int) stateBlock.getSize());

                if (! VareskAudioProcessor::isProgramState (stateBlock.getData(), (int) stateBlock.getSize()))
                    check (currentValues() == before);
            }
        }

        checkValuesInRange();
    }

    void arrangementFile (const juce::uint8* data, size_t size)
    {
        juce::MemoryBlock image;
        processor().getCurrentProgramStateInformation (image);
        const auto file = fileWith (inputFor (image, data, size), "fuzz.qv6_arr");

        const auto before = currentValues();

        if (! ArrangementFile::load (processor(), file))
            check (currentValues() == before);

        checkValuesInRange();
    }

    void settingsText (const juce::uint8* data, size_t size)
    {
        auto& state = cntr();
        // Starts from the defaults, so the image doesn't depend on settings an earlier input left
        // behind.
        state.INI_Defaults();
        const auto text = MidiCntrState::ArrayToString (state.iniSettings);
        FileMan::writeWholeFile (FileMan().SettingsFile(), inputFor (juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()), data, size));

        state.loadSettingsAtStartUp();
        state.applySettingsAfterPorts (size > 1 && data[1] % 2 == 0 ? 6 : 0);

        // The number of slots must hold however many lines the damaged text has, because settings
        // are fetched by slot.
        check (state.iniSettings.size() == 87);
        // The JUCE helper lets 0 through, so the second condition is what narrows the channel to 1
        // to 16.
        check (juce::isPositiveAndNotGreaterThan (state.getSettingNumber (MidiCntrState::midiChannelSlot), 16)
                && state.getSettingNumber (MidiCntrState::midiChannelSlot) >= 1);

        for (int i = 0; i < UserDelayList::numEntries; ++i)
            check (juce::isPositiveAndNotGreaterThan (state.userLatency[i], UserDelayList::maxDelayMs));
    }

    void bankCache (const juce::uint8* data, size_t size)
    {
        const int types[] = { programObjectType, multiObjectType, effectChainObjectType, keymapObjectType };
        const auto type = types[size > 1 ? data[1] % 4 : 0];
        const auto& layout = *TaggedBankFormat::find (type);

        std::vector<std::uint8_t> bank;
        TaggedBankFormat::appendBankOpening (bank, layout);
        const std::uint8_t payload[80] = { 'N', 'a', 'm', 'e' };

        // Every third id carries the payload and the others have length 0, so 13 of the 40 records
        // are filled (3, 6, up to 39) and both kinds sit side by side.
        for (int id = 1; id <= 40; ++id)
            TaggedBankFormat::appendRecord (bank, layout, id, payload, id % 3 == 0 ? sizeof (payload) : 0);

        TaggedBankFormat::appendBankClosing (bank, layout);
        const auto input = inputFor (juce::MemoryBlock (bank.data(), bank.size()), data, size);

        // A fresh store for each input, so no record found below can stem from an earlier bank.
        DataMBHolderClass store;
        store.loadBank (type, input.getData(), input.getSize());

        // Records found start in the bank (a tag at its very end puts the
        // payload just past it), each after the one before.
        int previous = 0;

        // Goes through all slots, not just the 40 written, since a damaged bank can name any id.
        // Offset 0 means that no record was found.
        for (int id = 1; id <= layout.slotCount; ++id)
        {
            const auto offset = store.payloadOffsetOf (id);

            if (offset == 0)
                continue;

            check (offset > previous && offset <= (int) input.getSize() + layout.payloadOffset);
            previous = offset;

            // The results are dropped; the calls are there for the sanitizers to watch. The limit
            // covers the 40 written ids and some beyond while bounding the work.
            if (id <= 64)
            {
                store.GetItem (id);
                store.recordPayload (id);
                store.categoryOf (id);
            }
        }
    }

    using Reader = void (*) (const juce::uint8*, size_t);
    // The position in this table is what an input's first byte selects. Reordering or adding
    // readers sends saved inputs to different ones.
    const Reader readers[] = { hostState, programState, bankFile, presetFile, libraryFile, arrangementFile, settingsText, bankCache };
}

extern "C" int LLVMFuzzerTestOneInput (const juce::uint8* data, size_t size)
{
    if (size == 0 || size > 65536)
        return 0;

    // Brings up JUCE and the data folder even when the chosen reader is bankCache, which doesn't
    // ask for the processor itself.
    processor();
    // Bit 0 is left for inputFor(), the bits above pick the reader: 4 and 5 both give bankFile, 4
    // with edits and 5 with the bytes as they come. The reader gets the whole input, so data[1]
    // can serve both as content and as its slot or type choice.
    readers[(data[0] >> 1) % std::size (readers)] (data, size);
    return 0;
}
