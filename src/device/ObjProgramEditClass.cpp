/*
 * Holds the program being edited and the parts of it that the instrument sends back. Edits go
 * through setAssignmentByte, which finds the byte from the program's own layout, or straight to
 * setProgramByte. Received parts go through storeReceivedPart, which files them by change code and
 * then tells the listeners. All of this shares bytesLock.
 */
#include "ObjProgramEditClass.h"

#include "device/ProgramLayout.h"

ObjProgramEditClass::ObjProgramEditClass()
    : commonPart (std::make_unique<SubObjProgramCommClass>())
{
    for (int i = 0; i < numLayers; ++i)
        layers.add (new SubObjLayerClass());
}

ObjProgramEditClass::~ObjProgramEditClass()
{
    deleteAllChildren();
}

int ObjProgramEditClass::get_Item_Count_VP() const
{
    const juce::ScopedLock sl (bytesLock);
    return ProgramLayout::assignmentCount (BoundedBytes (programBlock));
}

bool ObjProgramEditClass::setProgramByte (juce::int64 offset, juce::uint8 newByte)
{
    // The lock is re-entrant, so setAssignmentByte can call this while it already holds it.
    const juce::ScopedLock sl (bytesLock);

    if (! BoundedBytes (programBlock).contains (offset))
        return false;

    static_cast<juce::uint8*> (programBlock.getData())[offset] = newByte;
    return true;
}

bool ObjProgramEditClass::setAssignmentByte (int entry, int byteInEntry, int newValue)
{
    if (byteInEntry != 2 && byteInEntry != 3)
        return false;

    // One lock across the count, the walk and the write: the input thread
    // may swap in another program between them otherwise.
    const juce::ScopedLock sl (bytesLock);
    const BoundedBytes bytes (programBlock);

    // A damaged header can declare a negative count: no entry lies below it.
    if (entry < 0 || entry >= ProgramLayout::assignmentCount (bytes))
        return false;

    // The cast keeps the low eight bits, so 300 is written as 44. The offset is still checked
    // against the block in setProgramByte.
    return setProgramByte (ProgramLayout::assignmentByte (bytes, entry, byteInEntry), (juce::uint8) newValue);
}

void ObjProgramEditClass::setProgramBlock (juce::MemoryBlock&& programBytes)
{
    const juce::ScopedLock sl (bytesLock);
    programBlock.swapWith (programBytes);
}

juce::MemoryBlock ObjProgramEditClass::getProgramBlock() const
{
    const juce::ScopedLock sl (bytesLock);
    return programBlock;
}

void ObjProgramEditClass::storeReceivedPart (int changeCode, juce::MemoryBlock&& unpacked)
{
    {
        const juce::ScopedLock sl (bytesLock);

        // With 32 layers, codes 0 to 31 pick a layer. Code 35 falls through to the list without
        // storing its bytes, and another code such as 34 returns before it is listed or announced.
        if (changeCode == commonReplaced)
            commonBlock.swapWith (unpacked);
        else if (changeCode == mainReplaced)
            mainBlock.swapWith (unpacked);
        else if (juce::isPositiveAndBelow (changeCode, layers.size()))
            layers.getUnchecked (changeCode)->layerBytes.swapWith (unpacked);
        else if (changeCode != buffer2Received)
            return;

        changeCodes.add ((short) changeCode);
    }

    // Sent after the lock is released. Messages can merge, so the list of codes is what tells a
    // listener everything that arrived.
    sendChangeMessage();
}

juce::MemoryBlock ObjProgramEditClass::getCommonBlock() const
{
    const juce::ScopedLock sl (bytesLock);
    return commonBlock;
}

juce::MemoryBlock ObjProgramEditClass::getMainBlock() const
{
    const juce::ScopedLock sl (bytesLock);
    return mainBlock;
}

juce::MemoryBlock ObjProgramEditClass::getLayerBytes (int layer) const
{
    const juce::ScopedLock sl (bytesLock);

    // The array gives a null pointer for an index out of range, so a wrong layer number ends in an
    // empty block.
    if (auto* found = layers[layer])
        return found->layerBytes;

    return {};
}

juce::Array<short> ObjProgramEditClass::getChangeCodes() const
{
    const juce::ScopedLock sl (bytesLock);
    return changeCodes;
}

void ObjProgramEditClass::clearChangeCodes()
{
    const juce::ScopedLock sl (bytesLock);
    changeCodes.clearQuick();
}
