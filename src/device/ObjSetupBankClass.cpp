/*
 * Passes a multi from the bank to the object that edits it, and keeps the latest multi-info reply,
 * whose bytes and multi number are set under one lock before listeners are told.
 */
#include "ObjSetupBankClass.h"

#include "device/ObjMultiClass.h"

ObjSetupBankClass::~ObjSetupBankClass()
{
    deleteAllChildren();
}

void ObjSetupBankClass::LoadFromRomToEdit (int multi, ObjMultiClass* editedMulti)
{
    if (editedMulti != nullptr)
        editedMulti->loadMultiBytes (store.GetItem (multi));
}

void ObjSetupBankClass::storeMultiInfo (int multi, juce::MemoryBlock&& unpacked)
{
    {
        const juce::ScopedLock sl (bytesLock);
        infoBlock.swapWith (unpacked);
        changeIndex = multi;
    }

    sendChangeMessage();
}

juce::MemoryBlock ObjSetupBankClass::getInfoBlock() const
{
    const juce::ScopedLock sl (bytesLock);
    return infoBlock;
}
