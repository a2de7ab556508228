#include "SharedBanks.h"

#include "VareskResources.h"
#include "library/CacheWriter.h"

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

    SharedBanks::Bank indexInPlace (int objectType, const void* bankBytes, size_t numBytes, std::shared_ptr<const void> keeper,
                                    const TaggedBankFormat::Index& index)
    {
        auto bank = std::make_shared<DataMBHolderClass>();
        bank->loadBankInPlace (objectType, bankBytes, numBytes, std::move (keeper), &index);
        return bank;
    }

    /** A bank embedded in the plug-in, with the index the build made beside it. */
    struct Carried
    {
        int objectType;
        const unsigned char* bank;
        const int* bankSize;
        const unsigned char* index;
        const int* indexSize;
    };

    const Carried carriedFactoryBanks[] =
    {
        { programObjectType,     resource_Factory_QV6_Prog_Banks_qv6_programData_dat, &resource_Factory_QV6_Prog_Banks_qv6_programData_dat_size,
                                 resource_Factory_QV6_Prog_Banks_qv6_programData_idx, &resource_Factory_QV6_Prog_Banks_qv6_programData_idx_size },
        { multiObjectType,       resource_Factory_QV6_Multi_Banks_qv6_multiData_dat,  &resource_Factory_QV6_Multi_Banks_qv6_multiData_dat_size,
                                 resource_Factory_QV6_Multi_Banks_qv6_multiData_idx,  &resource_Factory_QV6_Multi_Banks_qv6_multiData_idx_size },
        { effectChainObjectType, resource_Factory_QV6_FXC_Banks_qv6_fxChainData_dat,  &resource_Factory_QV6_FXC_Banks_qv6_fxChainData_dat_size,
                                 resource_Factory_QV6_FXC_Banks_qv6_fxChainData_idx,  &resource_Factory_QV6_FXC_Banks_qv6_fxChainData_idx_size },
    };

    SharedBanks::Bank indexedFactoryBank (int objectType)
    {
        for (auto& carried : carriedFactoryBanks)
            if (carried.objectType == objectType)
                return indexInPlace (objectType, carried.bank, (size_t) *carried.bankSize, everLasting (carried.bank),
                                     TaggedBankFormat::readIndex (carried.index, (size_t) *carried.indexSize));

        return nullptr;
    }

    /** A list type's empty bank is the one carried (qv6_emptyLists); another
        type's is made here. Either way its index is known without a search. */
    SharedBanks::Bank emptyBankOf (int objectType)
    {
        auto* layout = TaggedBankFormat::find (objectType);

        if (layout == nullptr)
            return std::make_shared<DataMBHolderClass>();

        const auto index = TaggedBankFormat::emptyBankIndex (*layout);
        const auto size = TaggedBankFormat::emptyBankSize (*layout);
        const auto at = TaggedBankFormat::emptyListBankAt (objectType);

        if (at >= 0 && (size_t) at + size <= (size_t) resource_Factory_QV6_emptyLists_dat_size)
            return indexInPlace (objectType, resource_Factory_QV6_emptyLists_dat + at, size,
                                 everLasting (resource_Factory_QV6_emptyLists_dat), index);

        auto bytes = std::make_shared<const std::vector<std::uint8_t>> (TaggedBankFormat::emptyBank (*layout));
        return indexInPlace (objectType, bytes->data(), bytes->size(), bytes, index);
    }

    /** One content of one cache file: the bank type, the path and the file's stamp. */
    using FileKey = std::tuple<int, juce::String, WholeFile::Stamp>;

    /** The banks read from cache files, for as long as some store holds them. */
    std::map<FileKey, std::weak_ptr<const DataMBHolderClass>> readBanks;

    /** Per type and path: the stamp of the file when it last held exactly its
        factory bank (as a first close leaves it). */
    std::map<std::pair<int, juce::String>, WholeFile::Stamp> factoryFiles;

    SharedBanks::Bank heldLocked (const FileKey& key, const SharedBanks::Bank& factory)
    {
        const auto& [objectType, path, stamp] = key;

        if (auto known = factoryFiles.find ({ objectType, path }); known != factoryFiles.end() && known->second == stamp)
            return factory;

        for (auto it = readBanks.begin(); it != readBanks.end();)
            it = it->second.expired() ? readBanks.erase (it) : std::next (it);

        auto found = readBanks.find (key);
        return found != readBanks.end() ? found->second.lock() : nullptr;
    }
}

SharedBanks::Bank SharedBanks::factory (int objectType)
{
    static std::map<int, Bank> held;

    const std::lock_guard<std::mutex> lock (tablesLock);
    auto& bank = held[objectType];

    if (bank == nullptr)
        bank = indexedFactoryBank (objectType);

    return bank;
}

SharedBanks::Bank SharedBanks::empty (int objectType)
{
    static std::map<int, Bank> held;

    const std::lock_guard<std::mutex> lock (tablesLock);
    auto& bank = held[objectType];

    if (bank == nullptr)
        bank = emptyBankOf (objectType);

    return bank;
}

SharedBanks::Cache SharedBanks::fromCacheFile (int objectType, const juce::File& file, const Bank& factory)
{
    // A close may still be writing the file.
    CacheWriter::finish();
    const auto path = file.getFullPathName();
    WholeFile::Stamp stamp;

    if (const auto found = WholeFile::stampOf (file, stamp); found != WholeFile::Found::content || stamp.size == 0)
        return { nullptr, found };

    {
        const std::lock_guard<std::mutex> lock (tablesLock);

        if (auto bank = heldLocked ({ objectType, path, stamp }, factory))
            return { bank, WholeFile::Found::content };
    }

    // Compared, read and indexed outside the lock: another instance made
    // meanwhile waits only for the tables. The file may have changed since
    // its stamp was taken; the comparison and the read give the stamp of
    // what they read.
    if (factory != nullptr && stamp.size == (juce::int64) factory->bankData.getSize()
         && WholeFile::holdsExactly (file, factory->bankData.getData(), factory->bankData.getSize(), stamp))
    {
        const std::lock_guard<std::mutex> lock (tablesLock);
        factoryFiles[{ objectType, path }] = stamp;
        return { factory, WholeFile::Found::content };
    }

    juce::MemoryBlock content;

    if (const auto found = WholeFile::readStamped (file, content, stamp); found != WholeFile::Found::content || content.isEmpty())
        return { nullptr, found };

    auto bank = std::make_shared<DataMBHolderClass>();
    bank->loadBank (objectType, std::move (content));

    const FileKey key { objectType, path, stamp };
    const std::lock_guard<std::mutex> lock (tablesLock);

    // Another instance may have read the same file meanwhile: one copy is kept.
    if (auto held = heldLocked (key, factory))
        return { held, WholeFile::Found::content };

    readBanks[key] = bank;
    return { bank, WholeFile::Found::content };
}

void SharedBanks::rememberFactoryFile (int objectType, const juce::File& file, const WholeFile::Stamp& stamp)
{
    if (stamp == WholeFile::Stamp())
        return;

    const std::lock_guard<std::mutex> lock (tablesLock);
    factoryFiles[{ objectType, file.getFullPathName() }] = stamp;
}
