#include "DataMBHolderClass.h"

#include "device/SharedBanks.h"
#include "device/TaggedBankFormat.h"
#include "library/FileMan.h"

#include <algorithm>

namespace
{
    enum { storedNameLength = 20, minimumItemLength = 24, minimumReadableSpan = 50, factoryRangeEnd = 4096 };

    const char* const programCategoryTexts[] =
    {
        "-----------", "PIANO", "E.PIANO", "CLAV", "ORGAN", "STR/PADS",
        "BRS/WINDS", "VOX/MISC", "LEADS/SYNTH", "GUIT/BASS", "DRUMS/PERC"
    };
}

//==============================================================================
void DataMBHolderClass::loadBank (int type, const void* bankBytes, size_t numBytes)
{
    juce::MemoryBlock bank;

    if (numBytes > 0 && bankBytes != nullptr)
        bank.append (bankBytes, numBytes);

    loadBank (type, std::move (bank));
}

void DataMBHolderClass::loadBank (int type, juce::MemoryBlock&& bank)
{
    auto* layout = TaggedBankFormat::find (type);

    if (layout == nullptr)
        return;

    const juce::ScopedLock sl (storeLock);
    slotOffsets.clear();
    takeLayoutLocked (type, *layout);
    bankData.adopt (std::move (bank));
    indexLoadedLocked();
}

void DataMBHolderClass::loadBankInPlace (int type, const void* bankBytes, size_t numBytes, std::shared_ptr<const void> keeper,
                                         const TaggedBankFormat::Index* index)
{
    auto* layout = TaggedBankFormat::find (type);

    if (layout == nullptr)
        return;

    const juce::ScopedLock sl (storeLock);
    slotOffsets.clear();
    takeLayoutLocked (type, *layout);
    bankData.viewShared (bankBytes, numBytes, std::move (keeper));
    indexLoadedLocked (index);
}

void DataMBHolderClass::indexLoadedLocked (const TaggedBankFormat::Index* index)
{
    searchPosition = 0;
    loadedLength = (int) bankData.getSize();

    if (index == nullptr || ! takeIndex (*index))
        indexSlots();

    ++changeCount;
}

/*  An index made with the bank fits it when it has an entry per id, 0 or a
    payload offset inside the bank, each after the one before: then nothing
    is searched. Whatever it holds, no read strays outside the bank. */
bool DataMBHolderClass::takeIndex (const TaggedBankFormat::Index& index)
{
    if (index.size() != (size_t) slotCount + 1 || index.front() != 0)
        return false;

    auto last = 0;

    for (auto offset : index)
    {
        if (offset == 0)
            continue;

        if (offset <= last || offset < payloadOffset || offset > loadedLength)
            return false;

        last = offset;
    }

    slotOffsets.assign (index.data(), (int) index.size());
    searchPosition = last;
    return true;
}

void DataMBHolderClass::takeLayoutLocked (int type, const TaggedBankFormat::Layout& layout)
{
    slotCount = layout.slotCount;
    objectType = type;
    nameAllowance = layout.nameAllowance;
    categoryOffset = layout.categoryOffset;
    subTypeOffset = layout.subTypeOffset;
    tagOverhead = layout.tagOverhead;
    payloadOffset = layout.payloadOffset;

    tagLength = TaggedBankFormat::searchTagSize;
    searchTag.setSize ((size_t) tagLength, true);
    searchTag.copyFrom (layout.outerOpenWord, 0, TaggedBankFormat::tagSize);
}

// The shared bank is never changed once built, so it is read without its lock.
void DataMBHolderClass::loadShared (std::shared_ptr<const DataMBHolderClass> bank)
{
    auto* layout = bank != nullptr ? TaggedBankFormat::find (bank->objectType) : nullptr;

    if (layout == nullptr)
        return;

    const juce::ScopedLock sl (storeLock);
    takeLayoutLocked (bank->objectType, *layout);
    slotOffsets.viewShared (bank->slotOffsets, bank);
    searchPosition = bank->searchPosition;
    loadedLength = bank->loadedLength;
    bankData.viewShared (bank->bankData.getData(), bank->bankData.getSize(), bank);
    ++changeCount;
}

// Every instance gives its list stores the same empty banks.
void DataMBHolderClass::loadEmptyBank (int type)
{
    loadShared (SharedBanks::empty (type));
}

/*  A store that shares its bank takes its own copy before its first change.
    The shared bytes never change, so the copy (megabytes) is made outside the
    lock: a reader on another thread waits only for the hand-over. */
void DataMBHolderClass::takePrivateBank()
{
    BankBytes shared;

    {
        const juce::ScopedLock sl (storeLock);

        if (! bankData.isShared())
            return;

        shared = bankData;
    }

    auto copy = shared.toMemoryBlock();
    const juce::ScopedLock sl (storeLock);

    if (bankData.sharesWith (shared))
        bankData.adopt (std::move (copy));
}

/*  Each id's record is the first tag of that id at or after the record found
    before it (ids in ascending order). Searching the rest of the bank anew
    for every id would cost a whole scan for each id whose tag is missing, so
    a damaged bank would take seconds: instead one pass collects every tag of
    the bank, and each id then takes its first tag past the previous record. */
void DataMBHolderClass::indexSlots()
{
    slotOffsets.assignZeros (slotCount + 1);

    // Found in the order of their positions; in a whole bank that is id
    // order already, and only a damaged one needs sorting.
    auto tags = findAllTags();
    const auto byId = [] (const auto& a, const auto& b) { return a.first < b.first; };

    if (! std::is_sorted (tags.begin(), tags.end(), byId))
        std::stable_sort (tags.begin(), tags.end(), byId);

    size_t next = 0;

    for (int id = 1; id <= slotCount; ++id)
    {
        while (next < tags.size() && tags[next].first < id)
            ++next;

        while (next < tags.size() && tags[next].first == id && tags[next].second < searchPosition)
            ++next;

        if (next < tags.size() && tags[next].first == id)
        {
            searchPosition = tags[next].second + payloadOffset;
            slotOffsets.setUnchecked (id, searchPosition);
        }
    }
}

/*  Every (id, position) of an outer opening word followed by four digits
    naming an id of the bank, in the order of their positions. */
std::vector<std::pair<int, int>> DataMBHolderClass::findAllTags() const
{
    std::vector<std::pair<int, int>> tags;
    tags.reserve ((size_t) slotCount + 1);     // a whole bank's
    auto* bank = static_cast<const char*> (bankData.getData());
    auto* word = static_cast<const char*> (searchTag.getData());
    const auto last = loadedLength - tagLength;

    // Searched by the word's last byte ('>'), which of a record's own tags
    // only the opening words have; its first byte is in every one of them.
    constexpr auto lastByteAt = TaggedBankFormat::tagSize - 1;

    for (auto position = 0; position >= 0 && position <= last; ++position)
    {
        // A position whose last word byte differs is passed over at once.
        const auto* from = bank + position + lastByteAt;
        const auto rest = (size_t) (last - position + 1);
        auto* lastByte = static_cast<const char*> (std::memchr (from, word[lastByteAt], rest));
        bytesSearched += lastByte == nullptr ? (juce::int64) rest : (juce::int64) (lastByte - from) + 1;

        if (lastByte == nullptr)
            break;

        position = (int) (lastByte - bank) - lastByteAt;
        const auto* first = bank + position;

        if (std::memcmp (first, word, TaggedBankFormat::tagSize) != 0)
            continue;

        auto id = 0;

        for (int i = 0; i < TaggedBankFormat::idDigits && id >= 0; ++i)
        {
            const auto digit = first[TaggedBankFormat::tagSize + i];
            id = digit >= '0' && digit <= '9' ? id * 10 + (digit - '0') : -1;
        }

        if (id >= 1 && id <= slotCount)
            tags.push_back ({ id, position });
    }

    return tags;
}

juce::int64 DataMBHolderClass::getBytesSearched() const
{
    const juce::ScopedLock sl (storeLock);
    return bytesSearched;
}

//==============================================================================
int DataMBHolderClass::payloadOffsetOf (int id) const
{
    const juce::ScopedLock sl (storeLock);
    return slotOffsets[id];   // 0 for an id outside the indexed range
}

// A slot whose own tag was not found has no record at all: it spans nothing,
// whatever offset the next slot has (otherwise it would read as a "present"
// slot reaching from the bank's first byte).
juce::int64 DataMBHolderClass::recordSpan (int id) const
{
    const juce::ScopedLock sl (storeLock);
    const auto offset = slotOffsets[id];

    if (offset == 0)
        return 0;

    return (juce::int64) slotOffsets[id + 1] - offset;
}

juce::int64 DataMBHolderClass::storedLength (int id) const
{
    const juce::ScopedLock sl (storeLock);
    return recordSpan (id) + nameAllowance - tagOverhead;
}

int DataMBHolderClass::signedPayloadByte (int id, int offsetInPayload) const
{
    const juce::ScopedLock sl (storeLock);

    if (recordSpan (id) < minimumReadableSpan)
        return 0;

    const auto position = (juce::int64) slotOffsets[id] + offsetInPayload;

    if (position < 0 || position >= (juce::int64) bankData.getSize())
        return 0;

    return (juce::int8) bankData[(size_t) position];
}

int DataMBHolderClass::categoryOf (int id) const     { return signedPayloadByte (id, categoryOffset); }
int DataMBHolderClass::subTypeOf (int id) const      { return signedPayloadByte (id, subTypeOffset); }

//==============================================================================
juce::MemoryBlock DataMBHolderClass::GetItem (int id) const
{
    const juce::ScopedLock sl (storeLock);
    const auto length = storedLength (id);
    const auto offset = (juce::int64) slotOffsets[id];

    if (length < minimumItemLength || offset + length > (juce::int64) bankData.getSize())
        return {};

    return { static_cast<const char*> (bankData.getData()) + offset, (size_t) length };
}

juce::MemoryBlock DataMBHolderClass::GetChunk (int id, int position, int size) const
{
    const juce::ScopedLock sl (storeLock);
    const auto offset = (juce::int64) slotOffsets[id];

    if (offset == 0 || recordSpan (id) < storedNameLength || size <= 0 || position < 0)
        return {};

    const auto start = offset + position;

    if (start + size > (juce::int64) bankData.getSize())
        return {};

    return { static_cast<const char*> (bankData.getData()) + start, (size_t) size };
}

juce::String DataMBHolderClass::GetObjName (int id) const
{
    const juce::ScopedLock sl (storeLock);
    const auto offset = (juce::int64) slotOffsets[id];

    if (storedLength (id) < storedNameLength + 5 || offset + storedNameLength > (juce::int64) bankData.getSize())
        return {};

    // Bytes 0 and 128-255 are not characters of a name and are skipped.
    char text[storedNameLength + 1] = {};
    int length = 0;

    for (int i = 0; i < storedNameLength; ++i)
    {
        const auto c = bankData[(size_t) (offset + i)];

        if (c > 0)
            text[length++] = c;
    }

    return juce::String (text, (size_t) length);
}

//==============================================================================
void DataMBHolderClass::RemoveItem (int id)
{
    if (! canRemove (id))
        return;

    takePrivateBank();
    const juce::ScopedLock sl (storeLock);
    removeLocked (id);
}

bool DataMBHolderClass::canRemove (int id) const
{
    const juce::ScopedLock sl (storeLock);
    const auto length = storedLength (id);
    return length >= 1 && (juce::int64) slotOffsets[id] + length <= (juce::int64) bankData.getSize();
}

void DataMBHolderClass::removeLocked (int id)
{
    if (! canRemove (id))
        return;

    const auto length = storedLength (id);
    const auto offset = (juce::int64) slotOffsets[id];

    bankData.removeSection ((size_t) offset, (size_t) length);
    shiftLaterOffsets (id, -length);
    ++changeCount;
}

void DataMBHolderClass::shiftLaterOffsets (int id, juce::int64 delta)
{
    for (int later = id + 1; later < slotOffsets.size(); ++later)
        if (const auto offset = slotOffsets.getUnchecked (later); offset != 0)
            slotOffsets.setUnchecked (later, (int) (offset + delta));
}

// The record's tags stay where they are; only the payload changes. A slot
// whose record is not whole in the bank (the last id, whose span cannot be
// measured, or a record cut off in a damaged cache file) refuses the object:
// inserting there would only grow the record on every receive while the slot
// still read as empty.
void DataMBHolderClass::SetItemWithName (int id, const juce::MemoryBlock& objectBytes, const juce::MemoryBlock& name)
{
    if (! acceptsItem (id))
        return;

    juce::MemoryBlock payload (name);
    payload.append (objectBytes.getData(), objectBytes.getSize());

    takePrivateBank();
    const juce::ScopedLock sl (storeLock);

    if (! acceptsItem (id))
        return;

    removeLocked (id);

    const auto offset = juce::jmin ((size_t) slotOffsets.getUnchecked (id), bankData.getSize());
    bankData.insert (payload.getData(), payload.getSize(), offset);
    shiftLaterOffsets (id, (juce::int64) payload.getSize());
    ++changeCount;
}

bool DataMBHolderClass::acceptsItem (int id) const
{
    const juce::ScopedLock sl (storeLock);
    return id >= 0 && id < slotOffsets.size() && slotOffsets.getUnchecked (id) != 0 && recordSpan (id) > 0;
}

//==============================================================================
juce::String DataMBHolderClass::CategoryPrg_M (int category)
{
    if (category >= 0 && category < (int) std::size (programCategoryTexts))
        return programCategoryTexts[category];

    return juce::String (category);
}

juce::Array<int> DataMBHolderClass::PopulateBanks (int filterMode, int value) const
{
    const juce::ScopedLock sl (storeLock);
    juce::Array<int> ids;

    auto addIds = [&] (int first, int last, auto&& accept)
    {
        for (int id = first; id <= last; ++id)
            if (accept (id))
                ids.add (id);
    };

    auto everyId = [] (int) { return true; };
    auto presentId = [this] (int id) { return isPresent (id); };

    switch (filterMode)
    {
        case 0:
            addIds (1, slotCount, everyId);
            break;

        case 1:
            if (value == 0)
                addIds (0, factoryRangeEnd - 1, presentId);
            else if (value == 1 && slotCount >= factoryRangeEnd)
                addIds (factoryRangeEnd, slotCount, presentId);
            else if (value == 100 && slotCount >= factoryRangeEnd)
                addIds (factoryRangeEnd, slotCount, everyId);
            break;

        case 2:
            // Only slots that hold an object: an empty slot's category reads
            // as 0 and would list every empty slot under category 0.
            addIds (1, slotCount, [this, value] (int id)
            {
                return recordSpan (id) >= minimumReadableSpan && categoryOf (id) == value;
            });
            break;

        case 4:
            addIds (1, slotCount, presentId);
            break;

        default:
            break;
    }

    return ids;
}

// The tags behind a payload are as long as those in front of it.
juce::MemoryBlock DataMBHolderClass::recordPayload (int id) const
{
    const juce::ScopedLock sl (storeLock);
    const auto span = recordSpan (id);

    if (span < minimumReadableSpan)
        return {};

    const auto offset = (juce::int64) slotOffsets[id];
    const auto end = juce::jmin (offset + span - 2 * payloadOffset, (juce::int64) bankData.getSize());

    if (end <= offset)
        return {};

    return { static_cast<const char*> (bankData.getData()) + offset, (size_t) (end - offset) };
}

//==============================================================================
juce::MemoryBlock DataMBHolderClass::copyBankData() const
{
    const juce::ScopedLock sl (storeLock);
    return bankData.toMemoryBlock();
}

// Shared bytes never change, so they are written as they are; private ones
// are copied first, so the lock is not held while the disk writes. The view
// is const: the writable getData() would take a private copy of shared bytes.
BankBytes DataMBHolderClass::bankAsItIs() const
{
    const juce::ScopedLock sl (storeLock);
    return bankData;
}

bool DataMBHolderClass::writeToFile (const juce::File& file, WholeFile::Stamp* landed) const
{
    const auto bank = bankAsItIs();
    return WholeFile::write (file, bank.getData(), bank.getSize(), landed);
}

WholeFile::Landed DataMBHolderClass::writeToFileIfMissing (const juce::File& file, WholeFile::Stamp* landed) const
{
    const auto bank = bankAsItIs();
    return WholeFile::writeIfMissing (file, bank.getData(), bank.getSize(), landed);
}

bool DataMBHolderClass::readsBankOf (const DataMBHolderClass& shared) const
{
    const juce::ScopedLock sl (storeLock);
    return bankData.isShared() && bankData.getData() == shared.bankData.getData()
            && bankData.getSize() == shared.bankData.getSize();
}

juce::uint64 DataMBHolderClass::getChangeCount() const
{
    const juce::ScopedLock sl (storeLock);
    return changeCount;
}
