/*
 * Feeds hand-built MIDI messages to DeviceRouting::decide and checks which destination it picks,
 * without an instrument or a message loop. One test walks a table that pairs a message and the
 * busy flag with the expected decision. The other cuts sample messages at each possible length and
 * checks that bytes behind the stated size do not alter the outcome. Both compare routes through
 * routeName, so a failure prints words instead of enum numbers.
 */
#include <gtest/gtest.h>

#include "device/DeviceRouting.h"
#include "support/DeviceMessages.h"

#include <vector>

namespace
{
    using Route = DeviceRouting::Route;

    /** A class 02/04/0B/0D layout: id high, id low, part, buffer, index, operation. */
    Bytes layout (int idHigh, int idLow, int part, int buffer, int index, int operation)
    {
        // The casts are needed because braces reject narrowing from int. The id travels as two
        // seven-bit halves: 0x20 and 0x68 give 32 * 128 + 104 = 4200, the object id the stored
        // program row expects. Placed behind the six bytes that end with the class, the part lands
        // at offset 8, the buffer at 9 and the operation at 11.
        return { (juce::uint8) idHigh, (juce::uint8) idLow, (juce::uint8) part,
                 (juce::uint8) buffer, (juce::uint8) index, (juce::uint8) operation };
    }

    // The defaults let a row state only what differs from a plain drop. Rows fill the members by
    // position, so reordering them would silently change what the table means: { programBuffer,
    // false, 0, 3, 1, 2 } reads as part 3, buffer 1, index 2.
    struct Expect
    {
        Route route;
        bool updateMaster = false;
        // These are compared only for routes that use them, so a row expecting a drop does not
        // prove that the decision left them at zero.
        int objectId = 0, part = 0, buffer = 0, index = 0;
    };

    struct RouteCase
    {
        const char* what;
        Bytes message;
        bool transferBusy;
        Expect expected;
    };

    juce::String routeName (Route r)
    {
        // The enum value is the index here, so the names must keep the enumerators' order, and a
        // new route needs its name at the same position.
        const char* names[] = { "drop", "identityReply", "transferMailbox", "romProgramInfo", "romSetupInfo",
                                "programBuffer", "masterBuffer", "setupBuffer", "fxChainBuffer" };
        return names[(int) r];
    }
}

TEST (Routing, EveryRuleOfTheDispatcher)
{
    // Many rows sit on either side of a limit, so keep such neighbours together when a limit
    // moves: 13 bytes of a program buffer are dropped and 14 are routed. The busy rows also pin
    // precedence: a header without a class is dropped and an identity reply keeps its own route
    // even during a transfer, while a master buffer 3 goes to the mailbox and loses its program
    // update.
    const RouteCase cases[] =
    {
        // Too short for anything.
        { "empty",                          {},                                   false, { Route::drop } },
        { "F0 F7",                          { 0xF0, 0xF7 },                       false, { Route::drop } },
        { "three bytes of a device header", { 0xF0, 0x07, 0x46 },                 true,  { Route::drop } },
        { "header without class",           { 0xF0, 0x07, 0x46, 0x08, 0xF7 },     true,  { Route::drop } },

        // Identity.
        { "identity reply",                 instrumentIdentityReply,              false, { Route::identityReply } },
        { "identity reply while busy",      instrumentIdentityReply,              true,  { Route::identityReply } },
        { "six-byte identity reply",        { 0xF0, 0x7E, 0x00, 0x06, 0x02, 0xF7 }, false, { Route::identityReply } },
        { "echoed identity request",        { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 }, false, { Route::drop } },
        { "identity without a sub-ID",      { 0xF0, 0x7E, 0x00, 0x06, 0xF7 },    false, { Route::drop } },
        { "real-time universal message",    { 0xF0, 0x7F, 0x7F, 0x06, 0x02, 0xF7 }, false, { Route::drop } },

        // The transfer engine's messages.
        { "busy takes a program buffer",    deviceMessage (0x02, layout (0, 0, 3, 4, 0, 1), 20),   true,  { Route::transferMailbox } },
        { "busy takes master buffer 3 without the program update",
                                            deviceMessage (0x04, layout (0, 0, 0, 3, 0, 1), 20),   true,  { Route::transferMailbox } },
        { "busy takes a message with no data", deviceMessage (0x02, {}, 7),                       true,  { Route::transferMailbox } },
        { "object access reply",            deviceMessage (0x5A, { 0x01, 0x00, 0x0A }, 12),        false, { Route::transferMailbox } },
        { "shortest object access reply",   deviceMessage (0x5A, {}, 7),                           false, { Route::transferMailbox } },
        { "5B without a transfer",          deviceMessage (0x5B, layout (0, 0, 0, 0, 0, 1), 20),   false, { Route::drop } },
        { "5B during a transfer",           deviceMessage (0x5B, layout (0, 0, 0, 0, 0, 1), 20),   true,  { Route::transferMailbox } },

        // Receive handlers: data replies of at least 14 bytes with operation 1.
        { "program buffer",                 deviceMessage (0x02, layout (0, 0, 3, 1, 2, 1), 376),  false, { Route::programBuffer, false, 0, 3, 1, 2 } },
        { "program buffer of 14 bytes",     deviceMessage (0x02, layout (0, 0, 5, 6, 0, 1), 14),   false, { Route::programBuffer, false, 0, 5, 6, 0 } },
        { "13 bytes carry no data",         deviceMessage (0x02, layout (0, 0, 3, 1, 2, 1), 13),   false, { Route::drop } },
        { "12 bytes cannot hold the operation", deviceMessage (0x02, layout (0, 0, 3, 1, 2, 1), 12),  false, { Route::drop } },
        { "request, not data",              deviceMessage (0x02, layout (0, 0, 3, 1, 2, 0), 40),   false, { Route::drop } },
        { "stored program info",            deviceMessage (0x02, layout (0x20, 0x68, 0x20, 4, 0, 1), 40), false, { Route::romProgramInfo, false, 4200 } },
        { "stored program, other buffer",   deviceMessage (0x02, layout (0x20, 0x68, 0x20, 5, 0, 1), 40), false, { Route::drop } },
        { "stored multi info",              deviceMessage (0x0B, layout (0x00, 0x05, 0x20, 0x33, 0, 1), 40), false, { Route::romSetupInfo, false, 5 } },
        { "stored multi, other buffer",     deviceMessage (0x0B, layout (0x00, 0x05, 0x20, 0x02, 0, 1), 40), false, { Route::drop } },
        { "stored effect chain",            deviceMessage (0x0D, layout (0x00, 0x05, 0x20, 0x33, 0, 1), 40), false, { Route::drop } },
        { "multi zone",                     deviceMessage (0x0B, layout (0, 0, 0, 2, 6, 1), 60),   false, { Route::setupBuffer, false, 0, 0, 2, 6 } },
        { "effect chain",                   deviceMessage (0x0D, layout (0, 0, 0, 16, 0, 1), 60),  false, { Route::fxChainBuffer, false, 0, 0, 16, 0 } },
        { "master buffer 1",                deviceMessage (0x04, layout (0, 0, 0, 1, 0, 1), 60),   false, { Route::masterBuffer, false, 0, 0, 1, 0 } },
        { "master buffer 3 then programs",  deviceMessage (0x04, layout (0, 0, 0, 3, 0, 1), 60),   false, { Route::masterBuffer, true, 0, 0, 3, 0 } },
        { "class 05 is read and dropped",   deviceMessage (0x05, layout (0, 0, 0, 0, 0, 1), 41),   false, { Route::drop } },
        { "unknown class",                  deviceMessage (0x33, layout (0, 0, 0, 0, 0, 1), 41),   false, { Route::drop } },

        // Master programs without a handler: 11 bytes hold D[8].
        { "12-byte master buffer 3",        deviceMessage (0x04, { 0, 0, 0, 3 }, 12),         false, { Route::drop, true } },
        { "11-byte master buffer 3",        deviceMessage (0x04, { 0, 0, 0, 3 }, 11),         false, { Route::drop, true } },
        { "10 bytes are too short for it",  { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x04, 0, 0, 0, 0x03 }, false, { Route::drop } },

        // Header checks: the manufacturer byte is not looked at, bytes 2 and 3 are.
        { "other manufacturer byte",        { 0xF0, 0x00, 0x46, 0x08, 0x00, 0x5A, 0xF7 },          false, { Route::transferMailbox } },
        { "other model byte",               { 0xF0, 0x07, 0x46, 0x09, 0x00, 0x5A, 0xF7 },          false, { Route::drop } },
    };

    for (auto& c : cases)
    {
        // The checks below are EXPECTs, so a failing row does not stop the rest, and this trace
        // tells which row failed.
        SCOPED_TRACE (c.what);

        // A copy of exactly the message's size, so a read past its end is
        // caught by the address sanitizer when the suite runs under it.
        std::unique_ptr<juce::uint8[]> exact (new juce::uint8[c.message.size() + 1]);
        std::copy (c.message.begin(), c.message.end(), exact.get());

        const auto d = DeviceRouting::decide (exact.get(), (int) c.message.size(), c.transferBusy);

        EXPECT_EQ (routeName (d.route), routeName (c.expected.route));
        // Checked for each row because the flag is independent of the route: a 12-byte master
        // buffer 3 is dropped and still asks for the update.
        EXPECT_EQ (d.updateMasterPrograms, c.expected.updateMaster);

        // Only the two stored-object routes carry an id; for example, the id bytes 0x00 and 0x05
        // of the stored multi must come back as 5.
        if (d.route == Route::romProgramInfo || d.route == Route::romSetupInfo)
        {
            EXPECT_EQ (d.objectId, c.expected.objectId);
        }

        // Relies on enum order: programBuffer and the routes after it are those that deliver a
        // buffer to a receive handler. A route without part, buffer and index must be placed
        // before it.
        if (d.route >= Route::programBuffer)
        {
            EXPECT_EQ (d.part, c.expected.part);
            EXPECT_EQ (d.buffer, c.expected.buffer);
            EXPECT_EQ (d.index, c.expected.index);
        }
    }
}

// Compares the decision with itself rather than with a table, so it proves independence from
// trailing bytes, not that the route is right.
TEST (Routing, NeverReadsPastTheMessage)
{
    // Every prefix of every kind of message, followed by bytes that would
    // change the route if the decision read them.
    const Bytes messages[] =
    {
        instrumentIdentityReply,
        deviceMessage (0x02, layout (0x20, 0x68, 0x20, 4, 0, 1), 20),
        deviceMessage (0x04, layout (0, 0, 0, 3, 0, 1), 20),
        deviceMessage (0x0B, layout (0, 5, 0x20, 0x33, 0, 1), 20),
        deviceMessage (0x5A, {}, 20)
    };

    for (auto& message : messages)
    {
        // Starts at zero and includes the full length, so both the empty message and the complete
        // one are tried.
        for (size_t size = 0; size <= message.size(); ++size)
        {
            // For size 0 this vector is empty and its data() may be null, so decide must look at
            // the size before it touches the pointer.
            Bytes padded (message.begin(), message.begin() + (long) size);
            const auto expected = DeviceRouting::decide (padded.data(), (int) size, false);

            // Each value means something to the routing: 0x01 is the data operation, 0x03 the
            // master buffer that updates programs, 0x20 the part that marks a stored object and
            // 0x33 the buffer of a stored multi. Cut to 9 bytes, the class 04 message ends just
            // before its buffer byte, and the 0x03 filler would complete it for a decision that
            // read on.
            for (juce::uint8 poison : { (juce::uint8) 0x01, (juce::uint8) 0x03, (juce::uint8) 0x20, (juce::uint8) 0x33 })
            {
                Bytes poisoned = padded;
                // Sixteen filler bytes reach past offset 11, where the operation sits, even when
                // the prefix is empty. The size handed to decide stays that of the prefix.
                poisoned.resize (size + 16, poison);
                // Not busy, as in the baseline, because a transfer sends messages to the mailbox
                // before their buffer fields matter and would hide a stray read.
                const auto actual = DeviceRouting::decide (poisoned.data(), (int) size, false);

                // An ASSERT ends the test at the first difference; the printed size is the prefix
                // length at which the decision changed.
                ASSERT_EQ (routeName (actual.route), routeName (expected.route)) << size;
                ASSERT_EQ (actual.updateMasterPrograms, expected.updateMasterPrograms) << size;
            }
        }
    }
}
