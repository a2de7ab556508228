// A bank cache that is damaged (cut, spliced, overwritten, random) is indexed
// in one pass: each id takes the first tag of its own past the record before
// it, exactly as a search from that record would find it, and a bank of
// random bytes costs no more than reading it once.

#include "BankTestSupport.h"

namespace
{
    /** The index as a search from the last record found gives it, id by id. */
    std::vector<int> searchedOffsets (const std::vector<std::uint8_t>& bank, int objectType)
    {
        auto& layout = *TaggedBankFormat::find (objectType);
        std::vector<int> offsets ((size_t) layout.slotCount + 1, 0);
        size_t from = 0;

        for (int id = 1; id <= layout.slotCount; ++id)
        {
            char tag[TaggedBankFormat::searchTagSize];
            std::memcpy (tag, layout.outerOpenWord, TaggedBankFormat::tagSize);
            TaggedBankFormat::writeIdDigits (tag + TaggedBankFormat::tagSize, id);

            const auto found = std::search (bank.begin() + (std::ptrdiff_t) std::min (from, bank.size()), bank.end(),
                                            tag, tag + sizeof (tag));

            if (found != bank.end())
            {
                from = (size_t) (found - bank.begin()) + (size_t) layout.payloadOffset;
                offsets[(size_t) id] = (int) from;
            }
        }

        return offsets;
    }

    std::vector<int> indexedOffsets (const std::vector<std::uint8_t>& bank, int objectType)
    {
        DataMBHolderClass store;
        store.loadBank (objectType, bank.data(), bank.size());
        return { store.slotOffsets.begin(), store.slotOffsets.end() };
    }

    /** A small bank, damaged the way a cut or overwritten file is. */
    std::vector<std::uint8_t> damagedBank (int objectType, juce::Random& random)
    {
        std::map<int, juce::MemoryBlock> payloads;

        for (int i = 0; i < 40; ++i)
            payloads[1 + random.nextInt (TaggedBankFormat::highestId)] = filledBlock ((size_t) random.nextInt (120), 0x41);

        auto bank = makeBank (objectType, payloads);

        for (int edit = random.nextInt (40); --edit >= 0;)
        {
            const auto at = (size_t) random.nextInt ((int) bank.size());

            switch (random.nextInt (4))
            {
                case 0: bank[at] = (std::uint8_t) random.nextInt (256); break;
                case 1: bank.erase (bank.begin() + (std::ptrdiff_t) at, bank.begin() + (std::ptrdiff_t) std::min (bank.size(), at + (size_t) random.nextInt (5000))); break;
                case 2: { const std::vector<std::uint8_t> copy (bank.begin() + (std::ptrdiff_t) at, bank.begin() + (std::ptrdiff_t) std::min (bank.size(), at + 3000));
                          bank.insert (bank.begin() + (std::ptrdiff_t) random.nextInt ((int) bank.size()), copy.begin(), copy.end()); break; }
                default: bank.resize (at); break;
            }

            if (bank.empty())
                break;
        }

        return bank;
    }
}

TEST (DamagedBank, EveryIdTakesTheTagASearchFromTheRecordBeforeFinds)
{
    juce::Random random (36);

    for (auto type : { programObjectType, multiObjectType, effectChainObjectType, keymapObjectType })
        for (int round = 0; round < 12; ++round)
        {
            const auto bank = damagedBank (type, random);
            ASSERT_EQ (indexedOffsets (bank, type), searchedOffsets (bank, type)) << "type " << type << " round " << round;
        }
}

TEST (DamagedBank, RandomBytesAreIndexedInOnePass)
{
    juce::MemoryBlock bytes (6'000'000);
    juce::Random (7).fillBitsRandomly (bytes.getData(), bytes.getSize());

    for (auto type : { programObjectType, multiObjectType, effectChainObjectType })
    {
        DataMBHolderClass store;
        store.loadBank (type, bytes.getData(), bytes.getSize());

        // Searching the rest of the bank for every missing id took seconds:
        // thousands of passes over it.
        EXPECT_LE (store.getBytesSearched(), (juce::int64) bytes.getSize()) << "type " << type;
        EXPECT_GT (store.getBytesSearched(), (juce::int64) bytes.getSize() / 2) << "type " << type << ": not searched";
        EXPECT_EQ (store.payloadOffsetOf (1), 0);
    }
}
