#pragma once

// The tagged bank format, in one place. Kept free of JUCE so that the factory
// bank generator that the build runs writes banks with exactly the same tags
// and constants that the bank store reads.
//
// A bank is: bank opening tag, then one record per id 1..8192 in ascending
// order (present whether the slot is used or not), then the bank closing tag.
// A record of a bank type: outer opening word, NNNN, inner opening word,
// payload, inner closing tag, outer closing word, NNNN (payload at +24).
// A record of a list type has no inner tags: outer opening word, NNNN,
// payload, outer closing word, NNNN (payload at +14).

#include "ObjectTypeCode.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace TaggedBankFormat
{
    enum { tagSize = 10, idDigits = 4, searchTagSize = tagSize + idDigits, highestId = 8192 };

    struct Layout
    {
        int objectType;
        const char* bankOpenTag;     // nullptr for list types
        const char* outerOpenWord;
        const char* innerOpenWord;   // nullptr for list types
        const char* innerCloseTag;   // nullptr for list types
        const char* outerCloseWord;
        const char* bankCloseTag;    // nullptr for list types
        int slotCount;
        int categoryOffset;
        int subTypeOffset;
        int nameAllowance;
        int tagOverhead;
        int payloadOffset;
    };

    // Programs, multis and effect chains are the instrument's banks; the other
    // types are lists that only hold what the instrument sends.
    inline constexpr Layout layouts[] =
    {
        { programObjectType,         "Prog*Bank>", "Prog*Dat*>", "Prog_Dat*>", "<Prog_Dat*", "<Prog*Dat*", "<Prog*Bank", 8192, 30, 31, 20, 68, 24 },
        { multiObjectType,           "Set**Bank>", "Set**Dat*>", "Set*-Dat*>", "<Set*-Dat*", "<Set**Dat*", "<Set**Bank", 8192, 26, 26, 20, 68, 24 },
        { effectChainObjectType,     "FX***Bank>", "FX***Data>", "FX*-*Data>", "<FX*-*Data", "<FX***Data", "<FX***Bank", 8193, 26, 26,  0, 68, 24 },
        { keymapObjectType,          nullptr, "KeyM*Dat*>", nullptr, nullptr, "<KeyM*Dat*", nullptr, 8192, 50, 50, 0, 28, 14 },
        { arpeggiatorObjectType,     nullptr, "Arp *Dat*>", nullptr, nullptr, "<Arp *Dat*", nullptr, 8192, 50, 50, 0, 28, 14 },
        { intonationTableObjectType, nullptr, "IntT*Dat*>", nullptr, nullptr, "<IntT*Dat*", nullptr, 8192, 50, 50, 0, 28, 14 },
        { shiftPatternObjectType,    nullptr, "PatS*Dat*>", nullptr, nullptr, "<PatS*Dat*", nullptr, 8192, 50, 50, 0, 28, 14 },
        { velocityPatternObjectType, nullptr, "PatV*Dat*>", nullptr, nullptr, "<PatV*Dat*", nullptr, 8192, 50, 50, 0, 28, 14 },
        { algorithmObjectType,       nullptr, "Alg**Data>", nullptr, nullptr, "<Alg**Data", nullptr, 8192, 50, 50, 0, 28, 14 },
        { sampleObjectType,          nullptr, "Samp*Dat*>", nullptr, nullptr, "<Samp*Dat*", nullptr, 8192, 50, 50, 0, 28, 14 },
        { songObjectType,            nullptr, "Song*Dat*>", nullptr, nullptr, "<Song*Dat*", nullptr, 8192, 50, 50, 0, 28, 14 },
        { multiInfoObjectType,       nullptr, "MLTi*Dat*>", nullptr, nullptr, "<MLTi*Dat*", nullptr, 8192, 50, 50, 0, 28, 14 },
    };

    /** The layout of an object type, or nullptr for a type without a store. */
    inline const Layout* find (int objectType)
    {
        for (auto& layout : layouts)
            if (layout.objectType == objectType)
                return &layout;

        return nullptr;
    }

    inline bool isListType (const Layout& layout)  { return layout.innerOpenWord == nullptr; }

    /** Writes id as four decimal digits with leading zeros ("0001" to "8192"). */
    inline void writeIdDigits (char* dest, int id)
    {
        // Every bank load writes one tag per slot, thousands of them: plain
        // digit arithmetic rather than a formatted print.
        auto rest = id % 10000;

        if (rest < 0)
            rest += 10000;

        for (int i = idDigits; --i >= 0;)
        {
            dest[i] = (char) ('0' + rest % 10);
            rest /= 10;
        }
    }

    inline void appendText (std::vector<std::uint8_t>& out, const char* text, size_t length)
    {
        out.insert (out.end(), text, text + length);
    }

    inline void appendTag (std::vector<std::uint8_t>& out, const char* tag)
    {
        appendText (out, tag, tagSize);
    }

    inline void appendId (std::vector<std::uint8_t>& out, int id)
    {
        char digits[idDigits];
        writeIdDigits (digits, id);
        appendText (out, digits, idDigits);
    }

    /** Appends one record; an empty slot has no payload. */
    inline void appendRecord (std::vector<std::uint8_t>& out, const Layout& layout, int id,
                              const std::uint8_t* payload, size_t payloadSize)
    {
        appendTag (out, layout.outerOpenWord);
        appendId (out, id);

        if (! isListType (layout))
            appendTag (out, layout.innerOpenWord);

        if (payloadSize > 0)
            out.insert (out.end(), payload, payload + payloadSize);

        if (! isListType (layout))
            appendTag (out, layout.innerCloseTag);

        appendTag (out, layout.outerCloseWord);
        appendId (out, id);
    }

    inline void appendBankOpening (std::vector<std::uint8_t>& out, const Layout& layout)
    {
        if (layout.bankOpenTag != nullptr)
            appendTag (out, layout.bankOpenTag);
    }

    inline void appendBankClosing (std::vector<std::uint8_t>& out, const Layout& layout)
    {
        if (layout.bankCloseTag != nullptr)
            appendTag (out, layout.bankCloseTag);
    }

    inline size_t bankOpeningSize (const Layout& layout)
    {
        return layout.bankOpenTag != nullptr ? (size_t) tagSize : 0;
    }

    /** The size of a record without payload: its tags and ids. */
    inline size_t emptyRecordSize (const Layout& layout)
    {
        return 2 * (size_t) (tagSize + idDigits) + (isListType (layout) ? 0 : 2 * (size_t) tagSize);
    }

    inline size_t emptyBankSize (const Layout& layout)
    {
        return 2 * bankOpeningSize (layout) + emptyRecordSize (layout) * highestId;
    }

    /** A whole bank with every slot empty. Its records differ only in their
        ids, so one is made and copied into every slot with its digits. */
    inline std::vector<std::uint8_t> emptyBank (const Layout& layout)
    {
        std::vector<std::uint8_t> record;
        appendRecord (record, layout, 1, nullptr, 0);
        const auto recordSize = record.size();
        const auto closingIdAt = recordSize - idDigits;

        std::vector<std::uint8_t> out;
        appendBankOpening (out, layout);
        const auto recordsAt = out.size();
        out.resize (recordsAt + recordSize * highestId);

        for (int id = 1; id <= highestId; ++id)
        {
            auto* dest = out.data() + recordsAt + (size_t) (id - 1) * recordSize;
            std::memcpy (dest, record.data(), recordSize);
            writeIdDigits (reinterpret_cast<char*> (dest) + tagSize, id);
            writeIdDigits (reinterpret_cast<char*> (dest) + closingIdAt, id);
        }

        appendBankClosing (out, layout);
        return out;
    }

    //==============================================================================
    /** Where each id's payload begins in a bank, as the store's indexing pass
        finds it in a whole bank: entry n for id n, 0 where the id has no
        record, entry 0 unused; slotCount + 1 entries. The build writes one
        beside each bank it embeds, so that loading that bank reads none of
        its bytes. */
    using Index = std::vector<std::int32_t>;

    /** The index of emptyBank (layout): its records are all alike. */
    inline Index emptyBankIndex (const Layout& layout)
    {
        Index index ((size_t) layout.slotCount + 1, 0);
        const auto recordSize = emptyRecordSize (layout);

        for (int id = 1; id <= highestId && id <= layout.slotCount; ++id)
            index[(size_t) id] = (std::int32_t) (bankOpeningSize (layout) + (size_t) (id - 1) * recordSize
                                                 + (size_t) layout.payloadOffset);

        return index;
    }

    /** An index as a file holds it: four bytes per entry, least significant first. */
    inline std::vector<std::uint8_t> indexBytes (const Index& index)
    {
        std::vector<std::uint8_t> bytes;
        bytes.reserve (index.size() * 4);

        for (auto entry : index)
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back ((std::uint8_t) ((std::uint32_t) entry >> shift));

        return bytes;
    }

    /** The index that indexBytes wrote; empty when the size is not whole entries. */
    inline Index readIndex (const std::uint8_t* bytes, size_t size)
    {
        if (bytes == nullptr || size % 4 != 0)
            return {};

        Index index (size / 4);

        for (size_t i = 0; i < index.size(); ++i)
        {
            std::uint32_t entry = 0;

            for (int b = 3; b >= 0; --b)
                entry = (entry << 8) | bytes[4 * i + (size_t) b];

            index[i] = (std::int32_t) entry;
        }

        return index;
    }

    //==============================================================================
    /** The empty banks of every list type, one after another in the order of
        layouts: the build embeds them, so that no instance has to make them.
        Where the list type's bank begins, or -1 for a type without a list. */
    inline long long emptyListBankAt (int objectType)
    {
        size_t position = 0;

        for (auto& layout : layouts)
        {
            if (! isListType (layout))
                continue;

            if (layout.objectType == objectType)
                return (long long) position;

            position += emptyBankSize (layout);
        }

        return -1;
    }

    /** All of them, as the build embeds them. */
    inline std::vector<std::uint8_t> emptyListBanks()
    {
        std::vector<std::uint8_t> out;

        for (auto& layout : layouts)
            if (isListType (layout))
            {
                const auto bank = emptyBank (layout);
                out.insert (out.end(), bank.begin(), bank.end());
            }

        return out;
    }
}
