// The write dialog's traffic with the instrument: the request at opening, the
// object write and its read-back, and a program sent as three dumps.

#include "WriteSnd.h"

#include "controller/MidiCntrState.h"
#include "device/BoundedBytes.h"
#include "device/DeviceMessage.h"
#include "device/ProgBar.h"
#include "widgets/LCD_Comp.h"
#include "widgets/VuxBut_ZT4.h"

namespace
{
    /** The three dumps of a program: the block part and the entry part of its
        virtual-parameter section (as tables, flag 3) and its common data with
        the name behind it (flag 1). */
    enum { blockPartDump = 4, entryPartDump = 5, commonDump = 0, tableFlag = 3, dataFlag = 1 };

    /** The common dump: record bytes 25-157, then the name (bytes 0-19). */
    constexpr int commonFirst = 25, commonLast = 157, recordNameLength = 20;

    constexpr int entryHeaderSize = 4, bytesPerEntry = 4;
    constexpr int programEditBuffer = 4;

    /** count bytes from start; bytes out of reach read as 0. */
    juce::MemoryBlock bytesFrom (const BoundedBytes& record, int start, int count)
    {
        juce::MemoryBlock out ((size_t) juce::jmax (0, count), true);

        for (int i = 0; i < count; ++i)
            out[(size_t) i] = (char) record.u8 (start + i);

        return out;
    }

    /** The entry part at v: its header and four bytes per entry of its
        unsigned 16-bit count, but never more than the record holds from v on
        (a damaged count would ask for up to 262,144 bytes). */
    juce::MemoryBlock entryPartOf (const BoundedBytes& record, int v)
    {
        if (v < 0)
            return {};

        const auto count = record.u8 (v + 2) * 256 + record.u8 (v + 3);
        const auto held = (int) juce::jmax ((juce::int64) 0, record.size - v);
        return bytesFrom (record, v, juce::jmin (entryHeaderSize + bytesPerEntry * count, held));
    }

    juce::MemoryBlock commonPartOf (const BoundedBytes& record)
    {
        auto out = bytesFrom (record, commonFirst, commonLast - commonFirst + 1);
        out.append (bytesFrom (record, 0, recordNameLength).getData(), (size_t) recordNameLength);
        return out;
    }
}

//==============================================================================
void WriteSnd::sendOpeningRequest()
{
    // The edit buffer the dialog is about: the multi, or the channel's
    // virtual-parameter block. The four leading zeros make room for the header.
    if (selectionType == multiSelection)
    {
        controller.SEND_torm_SYSEX (FIFO_Class::ASK_SETUP_INFO (0));
        return;
    }

    const juce::uint8 request[] = { 0, 0, 0, 0, DeviceMessage::programClass, 0, 0, (juce::uint8) channel,
                                    programEditBuffer, 0, 0, 0xF7 };
    controller.SEND_torm_SYSEX (juce::MemoryBlock (request, sizeof (request)));
}

void WriteSnd::writeObject()
{
    const auto destination = lcd->number;

    if (mode == objectWriteMode)
    {
        if (selectionType == multiSelection)
            controller.Write_Obj (DeviceMessage::multiClass, destination, 0, 0, 0, lcd->name);
        else
            controller.Write_Obj (DeviceMessage::programClass, destination, channel, 0, 0, lcd->name);

        writtenId = destination;
        stage = written;
        setBusy (true);
        startOneShot (readBackDelayMs);
    }
    else if (mode == dumpMode && selectionType == programSelection)
    {
        sendDumps (destination);
    }
}

void WriteSnd::sendDumps (int id)
{
    auto& bank = *controller.zt3.programBank;
    juce::MemoryBlock blockPart, entryPart, commonPart;

    if (bank.store.isPresent (id))
    {
        controller.zt3.PROGRAM_exportINFO (id, blockPart);

        // A record of fewer than 50 bytes gives no payload: all its bytes count as 0.
        const auto payload = bank.store.recordPayload (id);
        const BoundedBytes record (payload);
        entryPart = entryPartOf (record, bank.OF_VPS (id));
        commonPart = commonPartOf (record);
    }

    auto send = [this] (int part, juce::MemoryBlock& data, int flag)
    {
        juce::MemoryBlock dump;
        ZT3Class::Dump_Print (channel, part, data, flag, dump);
        controller.SEND_torm_SYSEX (dump);
    };

    send (blockPartDump, blockPart, tableFlag);
    send (entryPartDump, entryPart, tableFlag);
    send (commonDump, commonPart, dataFlag);
}

//==============================================================================
void WriteSnd::whenDue()
{
    if (stage != written)
        return;

    // Every device message goes to the mailbox before the request leaves, so
    // a quick answer cannot reach the object models instead.
    controller.transferBusy = true;
    controller.Get_Written_Obj (selectionType == multiSelection ? DeviceMessage::multiClass : DeviceMessage::programClass,
                                writtenId);
    showProgressBar (0);
}

void WriteSnd::showProgressBar (int)
{
    // The engine times out its request from the moment it is built.
    if (progressBar == nullptr)
    {
        progressBar = std::make_unique<ProgBar> (controller, 300, 50);
        addChildComponent (progressBar.get());
    }

    controller.transferBusy = true;
    progressBar->cancelButton.listeners.addIfNotAlreadyThere (this);
    progressBar->readBackStored = false;

    auto& fill = progressBar->progressFill;
    fill.setBounds (fill.getX(), fill.getY(), 1, 24);
    progressBar->fromId = progressBar->toId = 1;

    for (auto* part : std::initializer_list<juce::Component*> { &progressBar->fromField, &progressBar->toField,
                                                                &progressBar->fromCaption, &progressBar->toCaption,
                                                                &progressBar->cancelButton, &progressBar->startButton })
        part->setVisible (false);

    stage = readingBack;
}

void WriteSnd::readBackEnded()
{
    // Only a stored object closes the dialog; a refused or unanswered
    // read-back ends with the engine's CANCEL (endReadBack).
    if (stage != readingBack || progressBar == nullptr || ! progressBar->readBackStored)
        return;

    stage = finished;
    WidgetEvents::post (words, *this, writtenWord (selectionType, writtenId));
}

void WriteSnd::endReadBack()
{
    controller.transferBusy = false;
    retired.retire (std::move (progressBar));

    if (stage == readingBack)
    {
        stage = idle;
        setBusy (false);
    }
}
