#include "DeviceRouting.h"
#include "DeviceIdentity.h"
#include "DeviceMessage.h"

namespace
{
    using Route = DeviceRouting::Route;
    using Decision = DeviceRouting::Decision;

    // Whole-message sizes (F0 to F7) below which a rule cannot apply.
    enum : int
    {
        smallestMessage       = 4,    // F0 and three bytes
        smallestWithClass     = 6,    // header, class, F7
        smallestMasterCheck   = 11,   // holds D[8]
        smallestWithOperation = 13,   // holds D[10]; at exactly this size it carries no data
        storedObjectPart      = 0x20,
        dataOperation         = 1,
        programInfoBuffer     = 4,
        multiInfoBuffer       = 0x33,
        masterProgramsBuffer  = 3
    };

    /** The receive handlers by class and D[7], for a data reply (n >= 14, D[10] = 1). */
    Decision handlerFor (const juce::uint8* d)
    {
        Decision decision;
        const auto messageClass = d[4];

        if (d[7] == storedObjectPart)
        {
            decision.objectId = d[5] * 128 + d[6];

            if (messageClass == DeviceMessage::multiClass && d[8] == multiInfoBuffer)
                decision.route = Route::romSetupInfo;
            else if (messageClass == DeviceMessage::programClass && d[8] == programInfoBuffer)
                decision.route = Route::romProgramInfo;

            return decision;
        }

        decision.part = d[7];
        decision.buffer = d[8];
        decision.index = d[9];

        switch (messageClass)
        {
            case DeviceMessage::programClass:  decision.route = Route::programBuffer;  break;
            case DeviceMessage::masterClass:   decision.route = Route::masterBuffer;   break;
            case DeviceMessage::multiClass:    decision.route = Route::setupBuffer;    break;
            case DeviceMessage::fxChainClass:  decision.route = Route::fxChainBuffer;  break;
            default:                           break;   // class 05 among them: read and dropped
        }

        return decision;
    }

    Decision deviceMessageRoute (const juce::uint8* message, int size, bool transferBusy)
    {
        // Too short to hold a class: nothing any receiver could read.
        if (size < smallestWithClass)
            return {};

        // While a transfer window is open, the transfer engine takes every device message.
        if (transferBusy)
            return { Route::transferMailbox };

        const auto* d = message + 1;
        const auto messageClass = d[4];
        Decision decision;

        if (messageClass == DeviceMessage::objectAccess)
            decision.route = Route::transferMailbox;
        else if (messageClass != DeviceMessage::objectAccessAlt
                  && size > smallestWithOperation && d[10] == dataOperation)
            decision = handlerFor (d);

        if (size >= smallestMasterCheck && messageClass == DeviceMessage::masterClass
             && d[8] == masterProgramsBuffer)
            decision.updateMasterPrograms = true;

        return decision;
    }
}

//==============================================================================
DeviceRouting::Decision DeviceRouting::decide (const juce::uint8* message, int size, bool transferBusy) noexcept
{
    if (message == nullptr || size < smallestMessage)
        return {};

    if (DeviceIdentity::isIdentityReply (message, size))
        return { Route::identityReply };

    if (message[2] == DeviceMessage::headerByte2 && message[3] == DeviceMessage::headerByte3)
        return deviceMessageRoute (message, size, transferBusy);

    return {};
}
