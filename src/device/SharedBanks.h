#pragma once

#include "device/DataMBHolderClass.h"
#include "library/WholeFile.h"

#include <memory>

//==============================================================================
/**
    The banks that every instance in the process loads alike, each held and
    indexed once and read in place by the stores that load it
    (DataMBHolderClass::loadShared). A held bank never changes: a store that
    changes its bank takes a private copy first.

    Called while a controller is built and closed (the message thread); the
    tables are guarded by one lock.
*/
namespace SharedBanks
{
    using Bank = std::shared_ptr<const DataMBHolderClass>;

    /** The factory bank the plug-in carries for programs, multis or effect
        chains (nullptr for another type): read in place with the index the
        build made beside it, so that loading it reads none of its bytes. */
    Bank factory (int objectType);

    /** A bank of the type's format with every slot empty. A list type's is
        the one the plug-in carries, read in place; another type's is made on
        first use. */
    Bank empty (int objectType);

    /** What a bank cache file gave: its bank, or none for a missing or empty
        file and for one that could not be read whole (found tells which). */
    struct Cache
    {
        Bank bank;
        WholeFile::Found found = WholeFile::Found::nothing;
    };

    /** The bank of a cache file, read whole into memory (never mapped: another
        program may cut or rewrite the file while the bank is read) and indexed.
        Stores that load the same unchanged file (the same path and stamp)
        while one of them holds its bank share it; the process keeps no bank
        that no store holds. A file that holds exactly the factory bank gives
        the factory bank, and the process remembers the file's stamp, so that
        loading it again while it is unchanged reads nothing. */
    Cache fromCacheFile (int objectType, const juce::File& file, const Bank& factory);

    /** Remembers that the file of this stamp at that path holds exactly the
        factory bank (the stamp a close's write of the factory bank gave for
        the file it made, WholeFile::write). A stamp of zeros is not kept. */
    void rememberFactoryFile (int objectType, const juce::File& file, const WholeFile::Stamp& stamp);
}
