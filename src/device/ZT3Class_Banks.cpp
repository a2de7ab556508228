#include "ZT3Class.h"

#include "VareskResources.h"
#include "device/SharedBanks.h"
#include "library/FileMan.h"
#include "library/WholeFile.h"

namespace
{
    struct FactoryBank
    {
        int objectType;
        const unsigned char* data;
        const int* size;
        juce::File (FileMan::*cacheFile)() const;
    };

    const FactoryBank factoryBanks[] =
    {
        { 138, resource_Factory_QV6_Prog_Banks_qv6_programData_dat,  &resource_Factory_QV6_Prog_Banks_qv6_programData_dat_size,  &FileMan::DataFileProgram },
        { 155, resource_Factory_QV6_Multi_Banks_qv6_multiData_dat,   &resource_Factory_QV6_Multi_Banks_qv6_multiData_dat_size,   &FileMan::DataFileSetup },
        { 156, resource_Factory_QV6_FXC_Banks_qv6_fxChainData_dat,   &resource_Factory_QV6_FXC_Banks_qv6_fxChainData_dat_size,   &FileMan::DataFileFXChain },
    };

    const FactoryBank* factoryBankOf (int objectType)
    {
        for (auto& bank : factoryBanks)
            if (bank.objectType == objectType)
                return &bank;

        return nullptr;
    }

    SharedBanks::Bank factoryBank (const FactoryBank& factory)
    {
        return SharedBanks::inPlace (factory.objectType, factory.data, (size_t) *factory.size);
    }
}

ZT3Class::ZT3Class()
{
    // The multi-info file is never read: only names received since the store
    // was made are news to it.
    cacheMatches[160] = multiInfo.store.getChangeCount();
}

juce::OwnedArray<ObjProgramEditClass> ZT3Class::makeProgramEdits()
{
    juce::OwnedArray<ObjProgramEditClass> edits;

    for (int part = 0; part < 16; ++part)
        edits.add (new ObjProgramEditClass());

    return edits;
}

DataMBHolderClass* ZT3Class::storeFor (int objectType)
{
    switch (objectType)
    {
        case 138: return &programBank->store;
        case 155: return &multiBank->store;
        case 156: return &fxChainBank->store;
        case 160: return &multiInfo.store;
        case 133: return &keyMapList.store;
        case 168: return &arpList.store;
        case 103: return &intonationList.store;
        case 163: return &shiftPatternList.store;
        case 164: return &velocityPatternList.store;
        case 149: return &algorithmList.store;
        case 158: return &sampleList.store;
        case 112: return &songList.store;
        default:  return nullptr;
    }
}

const DataMBHolderClass* ZT3Class::storeFor (int objectType) const
{
    return const_cast<ZT3Class*> (this)->storeFor (objectType);
}

// The cache file's content is used as it is; only a missing or empty file
// falls back to the embedded factory bank. The file is read into memory, once
// per process for the instances that load it unchanged; a store copies its
// bank when it changes it. A cache file as a first close leaves it holds
// exactly its factory bank: the store then shares the embedded bank.
void ZT3Class::Preload_Factory_Objects (int objectType)
{
    auto* factory = factoryBankOf (objectType);

    if (factory == nullptr)
        return;

    const auto cache = SharedBanks::fromCacheFile (objectType, (FileMan().*(factory->cacheFile)) (), factoryBank (*factory));

    // A file that is there but cannot be read is never written over.
    if (cache.found == WholeFile::Found::unreadable)
        cachesLeftAlone.insert (objectType);
    else
        cachesLeftAlone.erase (objectType);

    auto* store = storeFor (objectType);
    store->loadShared (cache.bank != nullptr ? cache.bank : factoryBank (*factory));

    if (cache.bank != nullptr)
        cacheMatches[objectType] = store->getChangeCount();
    else
        cacheMatches.erase (objectType);
}

void ZT3Class::PROGRAM_exportINFO (int program, juce::MemoryBlock& out)
{
    out = programBank->nameTableOf (program);
}

void ZT3Class::writeBankCacheFiles() const
{
    const FileMan files;

    const std::pair<int, juce::File> cacheFiles[] =
    {
        { 138, files.DataFileProgram() },
        { 155, files.DataFileSetup() },
        { 156, files.DataFileFXChain() },
        { 160, files.DataFileMultiInfo() },
    };

    for (auto& [objectType, file] : cacheFiles)
    {
        // Left alone: a file that could not be read at start-up, and one that
        // cannot be read now (the multi-info file is never read before).
        juce::MemoryBlock probe;

        if (cachesLeftAlone.count (objectType) > 0 || WholeFile::read (file, probe, 1) == WholeFile::Found::unreadable)
            continue;

        const auto* store = storeFor (objectType);
        const auto match = cacheMatches.find (objectType);

        if (file.existsAsFile() && match != cacheMatches.end() && match->second == store->getChangeCount())
            continue;

        // The next instance of this process then need not read the file to
        // know it holds the factory bank.
        auto* factory = factoryBankOf (objectType);

        if (store->writeToFile (file) && factory != nullptr && store->readsBankOf (*factoryBank (*factory)))
            SharedBanks::rememberFactoryFile (objectType, file);
    }
}
