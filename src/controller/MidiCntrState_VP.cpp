// Channel programs: making a program current on a channel locally, setting the
// channel's host parameters from the program's bytes, and rebuilding the
// channel's virtual parameters and controller lists. Nothing is sent here.
//
// Runs on the message thread and on the MIDI input thread (a program change
// from the instrument). channelProgramLock keeps two rebuilds apart; the edit
// object, the controller lists and the parameter map each hand their own data
// over (complete blocks swapped in under their locks, atomic values, locked
// captions), so readers on the message thread or the host's threads never see
// a half-built record, list or caption.

#include "MidiCntrState.h"
#include "device/BoundedBytes.h"
#include "device/EditDataClass.h"

namespace
{
    /** How a per-channel value is read from the program's bytes. */
    enum class Read { word, bit0, low7, bit7, unsignedByte, signedByte };

    struct ProgramByteSlot
    {
        int slot;
        int offset;
        Read read;
    };

    // The channel's host parameters that come from the program's own bytes.
    const ProgramByteSlot programByteSlots[] =
    {
        { 0,  109, Read::word },          // insert effect-chain id
        { 1,  108, Read::bit0 },          // Insert Out
        { 3,  121, Read::word },          // aux 1 effect-chain id
        { 4,  111, Read::low7 },          // Aux 1 Level
        { 5,  111, Read::bit7 },          // AUX 1 Out
        { 6,  133, Read::word },          // aux 2 effect-chain id
        { 7,  112, Read::low7 },          // Aux 2 Level
        { 8,  112, Read::bit7 },          // AUX 2 Out
        { 9,  83,  Read::unsignedByte },  // Pan
        { 10, 80,  Read::signedByte },    // Level
    };

    int readSlotValue (const BoundedBytes& program, const ProgramByteSlot& entry)
    {
        switch (entry.read)
        {
            case Read::word:          return program.u16 (entry.offset);
            case Read::bit0:          return program.u8 (entry.offset) & 1;
            case Read::low7:          return program.u8 (entry.offset) & 0x7F;
            case Read::bit7:          return program.u8 (entry.offset) >> 7;
            case Read::unsignedByte:  return program.u8 (entry.offset);
            case Read::signedByte:    return program.s8 (entry.offset);
        }

        return 0;
    }

    /** The chain's name table, cut from the chain's own bytes; empty when the
        chain has no parameter data. The parsed fields are read under the
        bank's parse lock, taken across the parse. */
    juce::MemoryBlock chainNameTable (ObjFXChainClass& bank, int chainId)
    {
        if (bank.OFS_BASE (chainId) < 0)
            return {};

        const juce::ScopedLock sl (bank.parseLock);
        bank.Set_Par_Obj (chainId);
        return EditDataClass::GetChunk (bank.store.recordPayload (chainId), bank.nameTableOffset, bank.Len_Info (chainId));
    }

    /** Controllers that are never listed: bank select, both halves. */
    constexpr int bankSelectControllers[] = { 0, 32 };
}

//==============================================================================
void MidiCntrState::SetVSTPROG (int program, int midiChannel)
{
    auto* edit = zt3.programEdits[midiChannel];

    if (program < 1 || edit == nullptr)
        return;

    const juce::ScopedLock sl (channelProgramLock);

    if (! juce::isPositiveAndBelow (midiChannel, currentPrograms.size()) || currentPrograms[midiChannel] == program)
        return;

    currentPrograms.set (midiChannel, program);

    auto& bank = zt3.programBank->store;

    if (bank.isPresent (program))
        edit->setProgramBlock (bank.GetItem (program));

    const auto programBytes = edit->getProgramBlock();
    const BoundedBytes view (programBytes);
    const auto first = DATA_OPER::channelRow (midiChannel, 0);

    for (auto& entry : programByteSlots)
        Program_Param_Set (first + entry.slot, readSlotValue (view, entry));

    Program_Param_Set (first + DATA_OPER::programSlot, program);
    Program_Param_Set (first + DATA_OPER::programHighSlot, program / 128);
    Program_Param_Set (first + DATA_OPER::programLowSlot, program % 128);

    Prepare_VP_mods (midiChannel, dataOper.values[first + DATA_OPER::insertChainSlot],
                     dataOper.values[first + DATA_OPER::aux1ChainSlot], dataOper.values[first + DATA_OPER::aux2ChainSlot]);
}

void MidiCntrState::SetVSTFXC (int chainId, int kind, int midiChannel)
{
    if (kind < DATA_OPER::insertChain || kind > DATA_OPER::aux2Chain)
        return;

    const auto first = DATA_OPER::channelRow (midiChannel, 0);
    int chains[] = { dataOper.values[first + DATA_OPER::insertChainSlot],
                     dataOper.values[first + DATA_OPER::aux1ChainSlot],
                     dataOper.values[first + DATA_OPER::aux2ChainSlot] };

    chains[kind - DATA_OPER::insertChain] = chainId;
    Prepare_VP_mods (midiChannel, chains[0], chains[1], chains[2]);
}

void MidiCntrState::Prepare_VP_mods (int midiChannel, int insertChainId, int aux1ChainId, int aux2ChainId)
{
    auto* edit = zt3.programEdits[midiChannel];

    if (edit == nullptr)
        return;

    const juce::ScopedLock sl (channelProgramLock);

    // The new record is built on a copy and swapped in whole.
    auto record = edit->getVpRecord();
    record.readProgramTables (edit->getProgramBlock());

    const int chainIds[] = { insertChainId, aux1ChainId, aux2ChainId };
    const VinfoP_Class::NameListIndex chainLists[] = { VinfoP_Class::insertChainNames,
                                                       VinfoP_Class::aux1ChainNames,
                                                       VinfoP_Class::aux2ChainNames };

    for (int i = 0; i < 3; ++i)
        record.readChainTable (chainLists[i], chainNameTable (*zt3.fxChainBank, chainIds[i]));

    // The controller lists, and the names and values of the controllers they assign.
    VP_HolderClass::ChannelLists lists;
    bool taken[128] {};

    for (auto controller : bankSelectControllers)
        taken[controller] = true;

    for (int i = 0; i < record.assignmentCount; ++i)
    {
        const auto controller = record.assignmentControllers[i];
        const auto list = VP_HolderClass::listForType (record.assignmentTypes[i]);

        if (! juce::isPositiveAndBelow (controller, 128) || taken[controller] || list < 0)
            continue;

        lists.append ((VP_HolderClass::ListIndex) list, controller);

        const auto index = DATA_OPER::firstController + midiChannel * 128 + controller;
        dataOper.setCaption (index, record.Description_Info (i));
        Program_Param_Set (index, record.assignmentValues[i]);
        taken[controller] = true;
    }

    vpHolder.setChannelLists (midiChannel, lists);
    edit->setVpRecord (std::move (record));
}
