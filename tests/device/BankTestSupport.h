#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>

#include "device/BoundedBytes.h"
#include "device/TaggedBankFormat.h"
#include "device/ZT3Class.h"
#include "support/TestDataFolder.h"

// The codec with the three factory banks loaded, shared by the tests that only
// read them (loading is done once per test executable).
inline ZT3Class& factoryCodec()
{
    static std::unique_ptr<ZT3Class> codec = []
    {
        TestDataFolder::clear();
        auto made = std::make_unique<ZT3Class>();

        for (auto type : { programObjectType, multiObjectType, effectChainObjectType })
            made->Preload_Factory_Objects (type);

        return made;
    }();

    return *codec;
}

// A bank of one type built record by record: payloads by id, every other slot empty.
inline std::vector<std::uint8_t> makeBank (int objectType, const std::map<int, juce::MemoryBlock>& payloads)
{
    auto& layout = *TaggedBankFormat::find (objectType);
    std::vector<std::uint8_t> bank;
    TaggedBankFormat::appendBankOpening (bank, layout);

    for (int id = 1; id <= TaggedBankFormat::highestId; ++id)
    {
        auto found = payloads.find (id);
        const auto* data = found != payloads.end() ? static_cast<const std::uint8_t*> (found->second.getData()) : nullptr;
        TaggedBankFormat::appendRecord (bank, layout, id, data, found != payloads.end() ? found->second.getSize() : 0);
    }

    TaggedBankFormat::appendBankClosing (bank, layout);
    return bank;
}

inline void loadStore (DataMBHolderClass& store, int objectType, const std::map<int, juce::MemoryBlock>& payloads)
{
    const auto bank = makeBank (objectType, payloads);
    store.loadBank (objectType, bank.data(), bank.size());
}

inline juce::MemoryBlock filledBlock (size_t size, juce::uint8 value = 0x41)
{
    juce::MemoryBlock block (size);
    block.fillWith (value);
    return block;
}
