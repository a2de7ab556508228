#pragma once

#include <juce_core/juce_core.h>

#include "device/BankBytes.h"
#include "device/SlotOffsets.h"
#include "device/TaggedBankFormat.h"
#include "library/WholeFile.h"

#include <memory>

//==============================================================================
/**
    One bank of device objects of one type, held as a single block in the
    tagged bank format (TaggedBankFormat.h) plus the payload offset of every
    slot, found by one forward indexing pass when the bank is loaded.

    Ids run from 1 to 8192. The record span of id n is the distance from its
    payload offset to the next id's; the stored length is the span plus
    nameAllowance minus tagOverhead, and id n is present when that exceeds 20.

    Banks that many stores load alike (the factory banks, a cache file read
    into memory, the empty banks of the lists) are held once per process with
    their index (SharedBanks.h); a store reads such a bank in place and takes
    a private copy only when it changes it, so a change never shows in
    another store.

    Threads: the block is changed by received objects (message thread, and the
    multi-info replies on the MIDI input thread) and read on the message
    thread, the host's parameter-text thread and the MIDI input thread (channel
    programs). Every operation holds storeLock for its short duration, so a
    reader never sees a block half way through an insertion. Code outside this
    class that reads the data members directly must hold storeLock too.
*/
class DataMBHolderClass
{
public:
    DataMBHolderClass() = default;

    //==============================================================================
    /** Loads the store from a whole bank in the tagged format and indexes it
        (the bank is copied, not validated). A type without a layout leaves the
        store as it was. */
    void loadBank (int objectType, const void* bankBytes, size_t numBytes);

    /** The same, taking the block itself rather than a copy of it (a bank
        read from its cache file is some megabytes). */
    void loadBank (int objectType, juce::MemoryBlock&& bank);

    /** Loads the store with a bank held once per process: its bytes are read
        in place and its index is copied, until a change makes them private.
        The bank must never change while stores share it. */
    void loadShared (std::shared_ptr<const DataMBHolderClass> bank);

    /** Loads and indexes bytes that stay unchanged while keeper lives, reading
        them in place (how a bank held once per process is built). With the
        bank's index (a bank the plug-in carries), the bytes are not read at
        all; an index that does not fit the bank is passed over. */
    void loadBankInPlace (int objectType, const void* bankBytes, size_t numBytes, std::shared_ptr<const void> keeper,
                          const TaggedBankFormat::Index* index = nullptr);

    /** Gives the store every slot empty, in the format of its type: how a list
        store gets slots, so that the objects the instrument sends can be kept. */
    void loadEmptyBank (int objectType);

    //==============================================================================
    juce::MemoryBlock GetItem (int id) const;
    void RemoveItem (int id);
    void SetItemWithName (int id, const juce::MemoryBlock& objectBytes, const juce::MemoryBlock& name);
    juce::MemoryBlock GetChunk (int id, int position, int size) const;
    juce::String GetObjName (int id) const;
    juce::Array<int> PopulateBanks (int filterMode, int value) const;

    static juce::String CategoryPrg_M (int category);

    //==============================================================================
    // Our own lookups beside the store's operations.

    /** The user's ids, as the write dialog and the transfer fields offer them;
        the ids below are the instrument's factory objects. */
    static constexpr int firstUserId = 4096, lastUserId = 8191;

    int payloadOffsetOf (int id) const;
    juce::int64 recordSpan (int id) const;
    juce::int64 storedLength (int id) const;
    bool isPresent (int id) const                 { return storedLength (id) > 20; }

    /** The signed category byte of a slot, 0 when the slot is too short or the
        byte lies outside the bank. */
    int categoryOf (int id) const;

    /** The second byte that lists show beside the category (read like the category). */
    int subTypeOf (int id) const;

    /** The whole payload that stands in id's record (for an effect chain this
        is more than its stored length); empty when the record spans fewer than
        50 bytes. Readers that walk an object's own counts read these bytes, so
        they cannot stray into the next record. */
    juce::MemoryBlock recordPayload (int id) const;

    /** A copy of the whole bank, taken at once (for the cache file). */
    juce::MemoryBlock copyBankData() const;

    /** Rewrites the file with the whole bank (temporary file, then rename).
        Shared bytes are written where they are, without a copy. landed, when
        given, receives the stamp of the file this write made (WholeFile::write). */
    bool writeToFile (const juce::File& file, WholeFile::Stamp* landed = nullptr) const;

    /** As writeToFile, but the file lands only where no file is at the path
        at that moment (WholeFile::writeIfMissing). */
    WholeFile::Landed writeToFileIfMissing (const juce::File& file, WholeFile::Stamp* landed = nullptr) const;

    /** True while the store reads the bytes of that held bank (loadShared)
        and has not changed them. */
    bool readsBankOf (const DataMBHolderClass& shared) const;

    /** Counts every load, store and removal: two equal counts mean the bank
        has not changed in between, so a reader that keeps something worked out
        from the bank (a cache file, the chains' categories) knows when to work
        it out again. */
    juce::uint64 getChangeCount() const;

    /** Bank bytes the tag search has passed over since construction: a bank
        is indexed in one pass, whatever ids it lacks (for the tests that
        check so without timing it). */
    juce::int64 getBytesSearched() const;

    //==============================================================================
    BankBytes bankData;
    int objectType = 0;
    SlotOffsets slotOffsets;
    juce::MemoryBlock searchTag;
    int tagLength = 0;
    int searchPosition = 0;
    int loadedLength = 0;
    int slotCount = 0;
    int categoryOffset = 0;
    int subTypeOffset = 0;
    int nameAllowance = 0;
    int tagOverhead = 0;
    int payloadOffset = 0;

    juce::CriticalSection storeLock;

private:
    juce::uint64 changeCount = 0;       // guarded by storeLock
    mutable juce::int64 bytesSearched = 0;  // guarded by storeLock

    void takeLayoutLocked (int type, const TaggedBankFormat::Layout& layout);
    void indexLoadedLocked (const TaggedBankFormat::Index* index = nullptr);
    bool takeIndex (const TaggedBankFormat::Index& index);
    bool acceptsItem (int id) const;
    bool canRemove (int id) const;
    void takePrivateBank();
    BankBytes bankAsItIs() const;           // shared bytes stay shared
    void indexSlots();
    std::vector<std::pair<int, int>> findAllTags() const;
    int signedPayloadByte (int id, int offsetInPayload) const;
    void removeLocked (int id);
    void shiftLaterOffsets (int id, juce::int64 delta);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DataMBHolderClass)
};
