#pragma once

#include "support/MessageLoop.h"

#include <atomic>
#include <memory>

namespace messageloop
{
    /** Runs the message loop until everything posted to it before the call has
        been delivered (broadcasts, posted calls, deletions after a callback),
        and what those post in turn, for a few rounds. The loop delivers posted
        messages in order, so a marker posted behind them marks the end; a
        fixed pump would deliver nothing at all on a machine that holds this
        thread back for longer. Timers are not waited for: wait for what they
        do with pumpUntil.
    */
    inline bool deliverPosted (int rounds = 4)
    {
        for (int round = 0; round < rounds; ++round)
        {
            auto delivered = std::make_shared<std::atomic<bool>> (false);
            juce::MessageManager::callAsync ([delivered] { *delivered = true; });

            if (! pumpUntil ([&] { return delivered->load(); }))
                return false;
        }

        return true;
    }
}
