#include "ZT3Class.h"

#include "device/ObjectTypeCode.h"
#include "device/SharedBanks.h"
#include "library/CacheWriter.h"
#include "library/FileMan.h"
#include "library/WholeFile.h"

namespace
{
    /** The banks the plug-in carries a factory bank of, and their cache files. */
    struct FactoryBank
    {
        int objectType;
        juce::File (FileMan::*cacheFile)() const;
    };

    const FactoryBank factoryBanks[] =
    {
        { programObjectType,         &FileMan::DataFileProgram },
        { multiObjectType,           &FileMan::DataFileSetup },
        { effectChainObjectType,     &FileMan::DataFileFXChain },
    };

    const FactoryBank* factoryBankOf (int objectType)
    {
        for (auto& bank : factoryBanks)
            if (bank.objectType == objectType)
                return &bank;

        return nullptr;
    }

    /*  A cache that receives the factory bank as the plug-in carries it: the
        close does not wait for its megabytes, and a write that never lands
        loses nothing (a missing cache gives the same bank). The next instance
        of this process then need not read the file to know what it holds. */
    void writeFactoryBankLater (int objectType, const juce::File& file, SharedBanks::Bank bank, bool onlyIfMissing)
    {
        CacheWriter::later ([objectType, file, bank, onlyIfMissing]
        {
            WholeFile::Stamp made;
            const auto written = onlyIfMissing ? bank->writeToFileIfMissing (file, &made) == WholeFile::Landed::written
                                               : bank->writeToFile (file, &made);

            // Remembered by the file this write made: another process may
            // rename its own over it in the same moment.
            if (written)
                SharedBanks::rememberFactoryFile (objectType, file, made);
        });
    }

    /*  A bank this instance did not change goes only where no cache is: another
        instance may have written its own since this one loaded, and a file
        missing at load may appear as late as the moment the write lands. */
    void writeCache (int objectType, const DataMBHolderClass& store, const juce::File& file, bool unchanged)
    {
        const auto carried = SharedBanks::factory (objectType);

        if (carried != nullptr && store.readsBankOf (*carried))
            writeFactoryBankLater (objectType, file, carried, unchanged);
        else if (unchanged)
            store.writeToFileIfMissing (file);
        else
            store.writeToFile (file);
    }
}

ZT3Class::ZT3Class()
{
    // The multi-info file is never read: only names received since the store
    // was made are news to it.
    cacheMatches[multiInfoObjectType] = multiInfo.store.getChangeCount();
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
        case programObjectType: return &programBank->store;
        case multiObjectType: return &multiBank->store;
        case effectChainObjectType: return &fxChainBank->store;
        case multiInfoObjectType: return &multiInfo.store;
        case keymapObjectType: return &keyMapList.store;
        case arpeggiatorObjectType: return &arpList.store;
        case intonationTableObjectType: return &intonationList.store;
        case shiftPatternObjectType: return &shiftPatternList.store;
        case velocityPatternObjectType: return &velocityPatternList.store;
        case algorithmObjectType: return &algorithmList.store;
        case sampleObjectType: return &sampleList.store;
        case songObjectType: return &songList.store;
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

    const auto carried = SharedBanks::factory (objectType);
    const auto cache = SharedBanks::fromCacheFile (objectType, (FileMan().*(factory->cacheFile)) (), carried);

    // A file that is there but cannot be read is never written over.
    if (cache.found == WholeFile::Found::unreadable)
        cachesLeftAlone.insert (objectType);
    else
        cachesLeftAlone.erase (objectType);

    auto* store = storeFor (objectType);
    store->loadShared (cache.bank != nullptr ? cache.bank : carried);

    // A cache read, an empty one or none at all: unchanged, the store leaves
    // to the close whatever file another instance writes meanwhile (an empty
    // file gives the factory bank as a missing one does).
    cacheMatches[objectType] = store->getChangeCount();
}

void ZT3Class::PROGRAM_exportINFO (int program, juce::MemoryBlock& out)
{
    out = programBank->nameTableOf (program);
}

void ZT3Class::writeBankCacheFiles() const
{
    // What an earlier close left to the cache writer lands first: this
    // close's files are then the last word.
    CacheWriter::finish();
    const FileMan files;

    const std::pair<int, juce::File> cacheFiles[] =
    {
        { programObjectType,         files.DataFileProgram() },
        { multiObjectType,           files.DataFileSetup() },
        { effectChainObjectType,     files.DataFileFXChain() },
        { multiInfoObjectType,       files.DataFileMultiInfo() },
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
        const auto unchanged = match != cacheMatches.end() && match->second == store->getChangeCount();

        if (! unchanged || ! file.existsAsFile())
            writeCache (objectType, *store, file, unchanged);
    }
}
