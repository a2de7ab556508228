/*
 * Reads names and name tables out of the program bank and keeps the latest program-info reply.
 * GETNAME reads the bank in place and so holds storeLock throughout, while OF_VPS and nameTableOf
 * work on the payload that recordPayload returns.
 */
#include "ObjProgramBankClass.h"

#include "device/ProgramLayout.h"

namespace
{
    enum { programNameLength = 20, minimumProgramSpan = 50 };
}

ObjProgramBankClass::~ObjProgramBankClass()
{
    deleteAllChildren();
}

juce::String ObjProgramBankClass::GETNAME (int program) const
{
    const juce::ScopedLock sl (store.storeLock);

    if (store.recordSpan (program) < minimumProgramSpan)
        return {};

    const BoundedBytes bank (store.bankData.getData(), (juce::int64) store.bankData.getSize());
    const auto offset = (juce::int64) store.slotOffsets[program];
    juce::String name;

    // Bytes outside 1 to 127 are skipped and do not end the name: A, 0, B reads as AB.
    for (int i = 0; i < programNameLength; ++i)
        if (bank.contains (offset + i))
            if (const auto c = bank.u8 (offset + i); c >= 1 && c <= 127)
                name += (juce::juce_wchar) c;

    return name;
}

int ObjProgramBankClass::OF_VPS (int program) const
{
    const auto payload = store.recordPayload (program);
    return (int) ProgramLayout::nameTableEnd (BoundedBytes (payload));
}

juce::MemoryBlock ObjProgramBankClass::nameTableOf (int program) const
{
    // Tested first because nameTableEnd gives 254 even for a slot without a program.
    if (! store.isPresent (program))
        return {};

    const auto payload = store.recordPayload (program);
    const BoundedBytes bytes (payload);
    const auto start = ProgramLayout::nameTableStart (bytes);
    const auto end = ProgramLayout::nameTableEnd (bytes);

    if (! bytes.contains (start, end - start))
        return {};

    return { static_cast<const char*> (payload.getData()) + start, (size_t) (end - start) };
}

void ObjProgramBankClass::storeProgramInfo (int program, juce::MemoryBlock&& unpacked)
{
    {
        // Block, code and index change under one lock, so they belong to the same reply when the
        // message goes out.
        const juce::ScopedLock sl (bytesLock);
        infoBlock.swapWith (unpacked);
        changeCode = 33;
        changeIndex = program;
    }

    sendChangeMessage();
}

juce::MemoryBlock ObjProgramBankClass::getInfoBlock() const
{
    const juce::ScopedLock sl (bytesLock);
    return infoBlock;
}
