// The transfer engine: requests, replies, storing, the multi info phase, the
// end of a transfer, the progress shown and the reply timeout.

#include "ProgBar.h"

#include "controller/MidiCntrState.h"
#include "device/DeviceMessage.h"
#include "device/ObjectTypeCode.h"
#include "device/vuxclass.h"

namespace
{
    using Kind = FIFOclassRequest::Kind;

    /** Highest From and To that START accepts, by object type. */
    struct RangeLimit { int type; int highestFrom; int highestTo; };

    const RangeLimit rangeLimits[] =
    {
        { programObjectType,         8190, 8191 },
        { multiObjectType,           8190, 8191 },
        { effectChainObjectType,     8191, 8192 }
    };

    /** Where a received object goes: with the 20 name bytes in front or
        without, and whether its multi info is fetched after the range. */
    struct StoreRule { int type; bool namePrefix; bool fetchMultiInfo; };

    const StoreRule storeRules[] =
    {
        { programObjectType,         true,  false },
        { multiObjectType,           true,  true  },
        { effectChainObjectType,     true,  false },
        { intonationTableObjectType, true,  false },
        { songObjectType,            true,  false },
        { keymapObjectType,          true,  false },
        { sampleObjectType,          true,  false },
        { shiftPatternObjectType,    true,  false },
        { velocityPatternObjectType, true,  false },
        { arpeggiatorObjectType,     true,  false },
        { algorithmObjectType,       false, false }
    };

    const StoreRule* storeRuleFor (int type)
    {
        for (auto& rule : storeRules)
            if (rule.type == type)
                return &rule;

        return nullptr;
    }

    RangeLimit rangeLimitFor (int type)
    {
        for (auto& limit : rangeLimits)
            if (limit.type == type)
                return limit;

        return rangeLimits[0];
    }

    int leadingInteger (const juce::String& text)
    {
        return MidiCntrState::readSettingNumber (text.trimStart());
    }
}

//==============================================================================
void ProgBar::Start_Receive()
{
    setFillWidth (1);

    const auto limit = rangeLimitFor (panelType);
    auto from = juce::jmax (1, juce::jmin (leadingInteger (fromField.getText()), limit.highestFrom));
    auto to = juce::jmax (from, juce::jmin (leadingInteger (toField.getText()), limit.highestTo));

    fromField.setText (juce::String (from), false);
    toField.setText (juce::String (to), false);
    fromField.setEnabled (false);
    toField.setEnabled (false);

    fromId = from;
    toId = to;

    startButton.setVisible (false);
    layOut();

    multiQueue.clearQuick();
    failedIds.clearQuick();
    objectName.clear();
    retriesLeft = 1;
    unansweredInARow = 0;
    showStatus ({});

    mailbox.armRange (panelType, from, to);
    Open_Object (panelType, from);
}

void ProgBar::Open_Object (int type, int id)
{
    if (! mailbox.transferActive)
        return;

    if (id <= mailbox.lastId)
        sendRequest ({ Kind::open, type, id, 0, 0 });
    else if (! multiQueue.isEmpty())
        startGettingMultiInfo();
    else
        End();
}

void ProgBar::Get_Opened_Obj (int offset, int length)
{
    ValueChangedRec (0);
    sendRequest ({ Kind::read, mailbox.transferType, mailbox.currentId, offset, length });
}

void ProgBar::sendRequest (const FIFOclassRequest& request)
{
    // A new request may be tried twice; a resend keeps what is left.
    if (! (request == mailbox.outstanding))
        retriesLeft = 1;

    mailbox.outstanding = request;
    ++mailbox.requestSerial;
    startTimer (replyTimeout (request));
    controller.SEND_torm_SYSEX (request.payload());
}

//==============================================================================
void ProgBar::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &mailbox && mailbox.mailboxState == FIFO_Class::handedOverState && ! mailbox.replyMailbox.isEmpty())
        RECEIVE_DATA (mailbox.replyMailbox);
}

void ProgBar::RECEIVE_DATA (juce::MemoryBlock& message)
{
    if (message.getSize() < 5)
        return;

    const auto messageClass = static_cast<const juce::uint8*> (message.getData())[4];

    if (messageClass == DeviceMessage::objectAccess || messageClass == DeviceMessage::objectAccessAlt)
        I_O_I_Receive (message);
    else if (const auto multiId = FIFOclassIOI::multiInfoId (message); multiId >= 0)
        onMultiInfo (message, multiId);
}

void ProgBar::I_O_I_Receive (juce::MemoryBlock& message)
{
    const auto reply = FIFOclassIOI::read (message);

    // Replies outside a transfer, and replies to anything but the request
    // being waited for (a stray message, a late answer to a request already
    // sent again), are not ours to act on.
    if (! mailbox.transferActive || ! answersOutstanding (reply))
        return;

    unansweredInARow = 0;

    switch (reply.code)
    {
        case FIFOclassIOI::objectInfo:           onObjectInfo (reply); break;
        case FIFOclassIOI::dataReply:            onData (reply); break;
        case FIFOclassIOI::negativeAcknowledge:  onRefusal (reply); break;
        default:                                 break;
    }
}

bool ProgBar::answersOutstanding (const FIFOclassIOI::Reply& reply) const
{
    const auto& request = mailbox.outstanding;
    const auto sameObject = reply.type == request.type && reply.id == request.id;

    switch (reply.code)
    {
        case FIFOclassIOI::objectInfo:
            return request.kind == Kind::open && sameObject && reply.objectSize >= 0;

        case FIFOclassIOI::dataReply:
            return request.kind == Kind::read && sameObject && reply.offset == request.offset && reply.chunkLength >= 0;

        case FIFOclassIOI::negativeAcknowledge:
            // A refusal too short to name its object answers whatever was asked.
            return (request.kind == Kind::open || request.kind == Kind::read)
                && (sameObject || reply.type < 0 || reply.id < 0);

        default:
            return false;
    }
}

//==============================================================================
void ProgBar::onObjectInfo (const FIFOclassIOI::Reply& reply)
{
    mailbox.transferType = reply.type;
    mailbox.currentId = reply.id;
    mailbox.replyLength = reply.objectSize;

    objectName = reply.name;
    std::copy (std::begin (reply.nameBytes), std::end (reply.nameBytes), objectNameBytes);
    mailbox.chunkAssembly.reset();
    mailbox.expectedLength = mailbox.replyLength;

    // An object of no bytes has nothing to read (asking for 0 bytes would
    // bring a reply that completes nothing): it is reported, the local copy kept.
    if (mailbox.expectedLength == 0)
    {
        giveUpOnRequest();
        return;
    }

    Get_Opened_Obj (0, juce::jmin (mailbox.replyLength, FIFOclassRequest::maxChunkLength));
}

void ProgBar::onData (const FIFOclassIOI::Reply& reply)
{
    const auto requested = mailbox.outstanding.length;
    mailbox.replyLength = reply.chunkLength;

    // A chunk declared longer than asked for is damaged: it is not stored.
    if (reply.chunkLength > requested + 1)
    {
        resendOrGiveUp();
        return;
    }

    vuxclass unpacker;
    unpacker.DATA_UN_PACK (reply.packed, reply.packedSize);

    // Never more than was asked for, nor than the chunk really holds: a short
    // chunk leaves the rest to the next request.
    const auto usable = juce::jmin (reply.chunkLength, (int) unpacker.result.getSize(), requested);

    if (usable <= 0)
    {
        resendOrGiveUp();
        return;
    }

    auto& assembly = mailbox.chunkAssembly;
    assembly.append (unpacker.result.getData(), (size_t) usable);
    const auto received = (int) assembly.getSize();

    if (received < mailbox.expectedLength)
    {
        Get_Opened_Obj (received, juce::jmin (FIFOclassRequest::maxChunkLength, mailbox.expectedLength - received));
        return;
    }

    stopTimer();
    mailbox.outstanding = {};
    storeObject (mailbox.transferType, mailbox.currentId, assembly);
    mailbox.expectedLength = 0;

    if (mailbox.transferMode == FIFO_Class::readBackOne)
    {
        readBackStored = true;
        mailbox.reportEnded();
    }
    else
    {
        goOnWithNextId();
    }
}

void ProgBar::onRefusal (const FIFOclassIOI::Reply& reply)
{
    switch (FIFOclassIOI::refusalOf (reply.nakReason))
    {
        case FIFOclassIOI::Refusal::transient:
            resendOrGiveUp();
            return;

        case FIFOclassIOI::Refusal::other:
            giveUpOnRequest();
            return;

        case FIFOclassIOI::Refusal::noSuchObject:
            break;
    }

    stopTimer();
    mailbox.outstanding = {};

    // A read-back that is refused keeps the user's copy: the object was only
    // just written from it.
    if (mailbox.transferMode == FIFO_Class::readBackOne)
    {
        End();
        return;
    }

    objectName.clear();
    clearStoredObject (mailbox.transferType, mailbox.currentId);
    ValueChangedRec (0);
    goOnWithNextId();
}

void ProgBar::goOnWithNextId()
{
    mailbox.expectedLength = 0;
    mailbox.currentId += 1;
    Open_Object (mailbox.transferType, mailbox.currentId);
}

//==============================================================================
void ProgBar::storeObject (int type, int id, const juce::MemoryBlock& objectBytes)
{
    auto* rule = storeRuleFor (type);
    auto* store = controller.zt3.storeFor (type);

    if (rule == nullptr || store == nullptr)
        return;

    const auto name = rule->namePrefix ? juce::MemoryBlock (objectNameBytes, sizeof (objectNameBytes))
                                       : juce::MemoryBlock();
    store->SetItemWithName (id, objectBytes, name);

    if (rule->fetchMultiInfo && id >= 0 && id <= 0xFFFF)
        multiQueue.add ((juce::uint16) id);
}

void ProgBar::clearStoredObject (int type, int id)
{
    if (storeRuleFor (type) != nullptr)
        if (auto* store = controller.zt3.storeFor (type))
            store->RemoveItem (id);
}

//==============================================================================
void ProgBar::startGettingMultiInfo()
{
    if (multiQueue.isEmpty())
    {
        End();
        return;
    }

    const auto id = (int) multiQueue.removeAndReturn (0);
    sendRequest ({ Kind::multiInfo, DeviceMessage::multiClass, id, 0, 0 });
}

void ProgBar::onMultiInfo (juce::MemoryBlock& message, int multiId)
{
    if (! mailbox.transferActive || ! mailbox.awaits (Kind::multiInfo) || mailbox.outstanding.id != multiId)
        return;

    stopTimer();
    mailbox.outstanding = {};
    unansweredInARow = 0;

    vuxclass unpacker;
    unpacker.memTrimLeft (11, message);
    unpacker.DATA_UN_PACK (unpacker.result);
    controller.zt3.multiInfo.storeMultiName (multiId, unpacker.result);

    showStatus ("Receiving ID#: " + juce::String (multiId));
    startGettingMultiInfo();
}

//==============================================================================
void ProgBar::End()
{
    // Listeners are told once that the transfer ended (Stop_Receive does it).
    Stop_Receive();
}

void ProgBar::Stop_Receive()
{
    stopTimer();
    mailbox.reportEnded();
    mailbox.currentId = 0;

    // CANCEL pressed in code: whoever shows the panel closes it in reply.
    cancelButton.press();
}

void ProgBar::resetEngine()
{
    stopTimer();
    multiQueue.clearQuick();
    mailbox.resetTransfer();
}

//==============================================================================
void ProgBar::ValueChangedRec (int)
{
    const auto id = juce::String (mailbox.currentId);
    showStatus (objectName.isNotEmpty() ? "Receiving ID#: " + id + " " + objectName
                                        : "Checking...  ID#: " + id);

    if (toId == fromId)
    {
        setFillWidth (0);
        return;
    }

    const auto width = (int) ((double) trackWidth / (toId - fromId) * (mailbox.currentId - fromId));
    setFillWidth (width < 0 ? 1 : width);
}

//==============================================================================
int ProgBar::replyTimeoutMs (const FIFOclassRequest& request) noexcept
{
    return instrumentMarginMs + juce::roundToInt (2.0 * request.roundTripWireBytes() / slowWireBytesPerMs);
}

void ProgBar::timerCallback()
{
    stopTimer();

    // A reply may be waiting behind this timer on the message thread: it is
    // handled first, and only a request still unanswered is timed out.
    const auto serial = mailbox.requestSerial;
    juce::Component::SafePointer<ProgBar> self (this);
    mailbox.deliverWaiting();

    if (self == nullptr || ! mailbox.transferActive || mailbox.awaits (Kind::none) || mailbox.requestSerial != serial)
        return;

    // The resend went unanswered too: one more id in a row without an answer.
    if (retriesLeft == 0 && mailbox.transferMode == FIFO_Class::receiveRange
         && ++unansweredInARow >= unansweredIdsBeforeStopping)
    {
        stopUnanswered();
        return;
    }

    resendOrGiveUp();
}

void ProgBar::resendOrGiveUp()
{
    if (retriesLeft > 0)
    {
        --retriesLeft;
        sendRequest (mailbox.outstanding);
        return;
    }

    giveUpOnRequest();
}

void ProgBar::giveUpOnRequest()
{
    stopTimer();
    const auto failed = mailbox.outstanding;
    mailbox.outstanding = {};

    failedIds.add (failed.kind == Kind::none ? mailbox.currentId : failed.id);
    showStatus ("Failed ID#: " + juce::String (failedIds.getLast()));

    if (failed.kind == Kind::multiInfo)
    {
        startGettingMultiInfo();
        return;
    }

    mailbox.chunkAssembly.reset();
    objectName.clear();

    if (mailbox.transferMode == FIFO_Class::readBackOne)
        End();
    else
        goOnWithNextId();
}

void ProgBar::stopUnanswered()
{
    // Unlike End, CANCEL is not pressed: the panel stays for the user to read
    // why, and to try again or cancel.
    stopTimer();
    failedIds.add (mailbox.outstanding.id);
    multiQueue.clearQuick();
    objectName.clear();
    mailbox.chunkAssembly.reset();
    mailbox.reportEnded();

    showIdleControls();
    showStatus (noAnswerText);
}
