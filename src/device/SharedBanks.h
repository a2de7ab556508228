#pragma once

#include "device/DataMBHolderClass.h"

#include <memory>

//==============================================================================
/**
    The banks that every instance in the process loads alike, each held and
    indexed once and read in place by the stores that load it
    (DataMBHolderClass::loadShared). A held bank never changes: a store that
    changes its bank takes a private copy first.

    Called while a controller is built (the message thread); the tables are
    guarded by one lock.
*/
namespace SharedBanks
{
    using Bank = std::shared_ptr<const DataMBHolderClass>;

    /** Bytes that live as long as the process (the banks embedded in the
        plug-in), read in place and indexed on first use. */
    Bank inPlace (int objectType, const void* bankBytes, size_t numBytes);

    /** A bank of the type's format with every slot empty, built on first use. */
    Bank empty (int objectType);

    /** The bank of a mapped cache file. It is held for as long as some store
        shares it: a store loaded meanwhile from the same file (the same file
        identity, size and time of change) shares its mapping and index, and
        the new mapping is dropped. A file replaced in between (the writer
        renames a new file over it) is another file, with a bank of its own. */
    Bank mapped (int objectType, const juce::File& file, std::unique_ptr<juce::MemoryMappedFile> mapping);
}
