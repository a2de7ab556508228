#include "SharedBanks.h"

#include <map>
#include <mutex>
#include <tuple>

namespace
{
    std::mutex tablesLock;

    /** Keeps bytes alive that need no keeping (embedded in the plug-in). */
    std::shared_ptr<const void> everLasting (const void* bytes)
    {
        return { bytes, [] (const void*) {} };
    }

    SharedBanks::Bank indexInPlace (int objectType, const void* bankBytes, size_t numBytes, std::shared_ptr<const void> keeper)
    {
        auto bank = std::make_shared<DataMBHolderClass>();
        bank->loadBankInPlace (objectType, bankBytes, numBytes, std::move (keeper));
        return bank;
    }

    // While a mapping lives, its file's identity cannot be given to another
    // file, so identity, size and time of change name one content.
    using FileKey = std::tuple<int, juce::String, juce::uint64, juce::int64, juce::int64>;

    FileKey keyOf (int objectType, const juce::File& file)
    {
        return { objectType, file.getFullPathName(), file.getFileIdentifier(), file.getSize(),
                 file.getLastModificationTime().toMilliseconds() };
    }
}

SharedBanks::Bank SharedBanks::inPlace (int objectType, const void* bankBytes, size_t numBytes)
{
    static std::map<std::pair<int, const void*>, Bank> held;

    const std::lock_guard<std::mutex> lock (tablesLock);
    auto& bank = held[{ objectType, bankBytes }];

    if (bank == nullptr)
        bank = indexInPlace (objectType, bankBytes, numBytes, everLasting (bankBytes));

    return bank;
}

SharedBanks::Bank SharedBanks::empty (int objectType)
{
    static std::map<int, Bank> held;

    const std::lock_guard<std::mutex> lock (tablesLock);
    auto& bank = held[objectType];

    if (bank == nullptr)
    {
        auto* layout = TaggedBankFormat::find (objectType);
        auto bytes = std::make_shared<const std::vector<std::uint8_t>> (layout != nullptr ? TaggedBankFormat::emptyBank (*layout)
                                                                                          : std::vector<std::uint8_t>());
        bank = indexInPlace (objectType, bytes->data(), bytes->size(), bytes);
    }

    return bank;
}

SharedBanks::Bank SharedBanks::mapped (int objectType, const juce::File& file, std::unique_ptr<juce::MemoryMappedFile> mapping)
{
    static std::map<FileKey, std::weak_ptr<const DataMBHolderClass>> held;

    if (mapping == nullptr)
        return {};

    const auto key = keyOf (objectType, file);
    const std::lock_guard<std::mutex> lock (tablesLock);

    for (auto it = held.begin(); it != held.end();)
        it = it->second.expired() ? held.erase (it) : std::next (it);

    if (auto bank = held[key].lock())
        return bank;

    std::shared_ptr<const juce::MemoryMappedFile> keeper (std::move (mapping));
    auto bank = indexInPlace (objectType, keeper->getData(), keeper->getSize(), keeper);
    held[key] = bank;
    return bank;
}
