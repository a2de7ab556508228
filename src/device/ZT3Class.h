#pragma once

#include <juce_core/juce_core.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <set>

// Object stores, banks and edit objects.
#include "device/ObjFXChainClass.h"
#include "device/ObjListClass.h"
#include "device/ObjMasterClass.h"
#include "device/ObjMultiClass.h"
#include "device/ObjMultiInfoClass.h"
#include "device/ObjProgramBankClass.h"
#include "device/ObjProgramEditClass.h"
#include "device/ObjSetupBankClass.h"
// End of object stores.
#include "device/FIFO_Class.h"

//==============================================================================
/** The codec: factory bank loading, receive handlers, dump builder, object names, value texts and value menus. Holds every object store. */
class ZT3Class
{
public:
    ZT3Class();
    ~ZT3Class() = default;

    //==============================================================================
    // Value texts, object names and value menus. Everything but the object
    // names is a pure function of its arguments and safe on any thread; the
    // object names read the bank stores, which the receive handlers change on
    // the MIDI input thread.

    /** The text the instrument shows for a parameter value of a display code. */
    juce::String GetParDes (int displayCode, int value) const;

    /** Display codes 2001 and above: the name of object `value` in the store of the code. */
    juce::String Get_ObjName (int displayCode, int value) const;

    /** What a value menu returns when nothing was chosen. */
    static constexpr int noMenuChoice = -1000;

    /** Shows the value menu for lowValue..highValue modally at the mouse (or at
        targetScreenArea when it is not empty) and returns the chosen value, or
        noMenuChoice. Message thread only: it blocks until the menu closes. */
    int ParameterMenus (int displayCode, int lowValue, int highValue,
                        juce::Rectangle<int> targetScreenArea = {}) const;

    /** The items of that menu: one per value, id value + 1000, text GetParDes (displayCode, value). */
    juce::PopupMenu parameterMenuItems (int displayCode, int lowValue, int highValue) const;

    /** The name a store gives object `id` of one object type (an ObjectTypeCode). */
    using StoredNameLookup = std::function<juce::String (int objectType, int id)>;

    /** The object-name rules of the display codes 2001 and above, over a name lookup. */
    static juce::String objectNameText (int displayCode, int value, const StoredNameLookup& storedName);

    // Object names on the wire

    /** The byte that stands for a one-character text in an object name sent to
        the instrument: the character's code when it is 20 to 159, else 32, the
        blank (also for an empty text or a longer one). */
    static int fromASC (const juce::String& character)
    {
        const auto code = character.length() == 1 ? (int) character[0] : -1;
        return (code >= 20 && code <= 159) ? code : 32;
    }

    // Object stores, banks and edit objects.

    /** Loads and indexes the bank of 138 (programs), 155 (multis) or 156 (effect
        chains) from its cache file in the data folder, or from the embedded
        factory bank when there is no cache file, it is empty or it cannot be
        read. Other codes do nothing. Message thread, during start-up. */
    void Preload_Factory_Objects (int objectType);

    /** out := the program's name table, for sending; empty when the program is
        not present. Message thread. */
    void PROGRAM_exportINFO (int program, juce::MemoryBlock& out);

    /** Shutdown: rewrites the cache file of each of the program, multi,
        effect-chain and multi-info stores whose file is missing or whose bank
        changed since the file was read (the multi-info file, never read: since
        the store was made). A file that was there but could not be read at
        start-up is left alone. Each goes through a temporary file, so a failed
        write keeps the previous file. An unchanged bank would write the bytes
        the file holds: some 13 MB that every host scan, project load and close
        would otherwise rewrite. */
    void writeBankCacheFiles() const;

    /** The store of an object type, or nullptr for a type without one. */
    DataMBHolderClass* storeFor (int objectType);
    const DataMBHolderClass* storeFor (int objectType) const;

    // In construction order; the value formatter and the transfer mailbox
    // come between the multi-info object and the program bank.
    ObjKeyMapClass keyMapList;
    ObjArpClass arpList;
    ObjPatIntClass intonationList;
    ObjPatShiftClass shiftPatternList;
    ObjPatVelClass velocityPatternList;
    ObjAlgClass algorithmList;
    ObjSampleClass sampleList;
    ObjSongClass songList;
    ObjMultiInfoClass multiInfo;

    // The transfer mailbox and the running transfer's numbers (FIFO_Class.h).
    std::unique_ptr<FIFO_Class> transferMailbox { std::make_unique<FIFO_Class>() };

    std::unique_ptr<ObjProgramBankClass> programBank { std::make_unique<ObjProgramBankClass>() };
    juce::OwnedArray<ObjProgramEditClass> programEdits = makeProgramEdits();   // one per part 0-15
    std::unique_ptr<ObjSetupBankClass> multiBank { std::make_unique<ObjSetupBankClass>() };
    std::unique_ptr<ObjMultiClass> editedMulti { std::make_unique<ObjMultiClass>() };
    std::unique_ptr<ObjFXChainClass> fxChainBank { std::make_unique<ObjFXChainClass>() };
    std::unique_ptr<ObjMasterClass> master { std::make_unique<ObjMasterClass>() };

    static juce::OwnedArray<ObjProgramEditClass> makeProgramEdits();
    // End of object stores.

private:
    /** Each cache store's change count when its bank last matched its cache
        file; none for a store whose bank did not come from its file. Written
        at construction and start-up, read at shutdown (message thread). */
    std::map<int, juce::uint64> cacheMatches;

    /** The cache stores whose file was there but could not be read: they run
        on the factory bank and their file is never written over. */
    std::set<int> cachesLeftAlone;

public:
    //==============================================================================
    // Received buffers and dumps (ZT3Class_Receive.cpp, ZT3Class_Transmit.cpp).
    // message is a received device message without its F0, so that byte 4 is
    // the class, 7 the part, 8 the buffer and packed data begins at byte 11.
    // The receive handlers run on the MIDI input thread; each checks the
    // message's length before it reads and hands the objects complete blocks.

    /** Program-info reply for stored program id: kept only when the bank holds that program. */
    void Receive_ROM_ProgramInfo (const juce::MemoryBlock& message, int id);

    /** Multi-info reply for stored multi id: kept whether or not the multi exists. */
    void Receive_ROM_SetupInfo (const juce::MemoryBlock& message, int id);

    /** Edit-buffer reply of one part's program: buffers 0, 1 (a layer), 2, 4 and 6. */
    void ReceiveBUFR_Program (const juce::MemoryBlock& message, int part, int buffer, int layer);

    /** Master reply, buffers 0 to 3. */
    void ReceiveBUFR_Master (const juce::MemoryBlock& message, int buffer);

    /** Edited-multi reply: buffers 0 (name and head), 1 (common part), 2 (a zone), 5 and 0x33 (whole multi). */
    void ReceiveBUFR_Setup (const juce::MemoryBlock& message, int buffer, int zone);

    /** Effect-chain edit-buffer reply: the instrument reports it, nothing here keeps it. */
    void ReceiveBUFR_FX_Chain (const juce::MemoryBlock& message, int buffer);

    /** out := the payload of an object dump of a part's buffer (four placeholder
        bytes, class 02, part, buffer, operation, the packed data and F7), for
        MidiCntrState::SEND_torm_SYSEX. Message thread. */
    static void Dump_Print (int part, int buffer, juce::MemoryBlock& data, int operation, juce::MemoryBlock& out);

    /** The object bytes packed in a received message from byte `start` to its end (F7 left out). */
    static juce::MemoryBlock unpackFrom (const juce::MemoryBlock& message, int start);
    // End of received buffers and dumps.

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZT3Class)
};
