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
// falls back to the embedded factory bank. Banks are read in place (the
// embedded bytes, the mapped file); a store copies its bank when it changes it.
//
// A cache file as a first close leaves it holds exactly its factory bank:
// recognising that (one comparison) costs less than indexing the file, and
// the store then shares the factory bank's copy and index.
void ZT3Class::Preload_Factory_Objects (int objectType)
{
    auto* factory = factoryBankOf (objectType);

    if (factory == nullptr)
        return;

    const auto file = (FileMan().*(factory->cacheFile)) ();
    const auto holdsFactory = WholeFile::holdsExactly (file, factory->data, (size_t) *factory->size);

    // Null for a missing or empty file, a folder, or a file that cannot be mapped.
    std::unique_ptr<juce::MemoryMappedFile> mapping;
    const auto found = holdsFactory ? WholeFile::Found::content : WholeFile::map (file, mapping);

    if (found == WholeFile::Found::unreadable)
        cachesLeftAlone.insert (objectType);
    else
        cachesLeftAlone.erase (objectType);

    const auto fromCache = holdsFactory || mapping != nullptr;

    auto* store = storeFor (objectType);
    store->loadShared (mapping != nullptr ? SharedBanks::mapped (objectType, file, std::move (mapping)) : factoryBank (*factory));

    if (fromCache)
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

        if (! file.existsAsFile() || match == cacheMatches.end() || match->second != store->getChangeCount())
            store->writeToFile (file);
    }
}
