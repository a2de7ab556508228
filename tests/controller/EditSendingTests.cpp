// Host parameter changes reach the emulated instrument as the exact messages
// its send kind calls for.

#include "MidiInTestSupport.h"
#include "controller/MIDI_PORTS_Control.h"
#include "plugin/PluginProcessor.h"
#include "support/DeviceMessages.h"

using namespace midiin;

namespace
{
    /** The edit sequence's seven control changes on one status byte. */
    std::vector<Bytes> editSequence (juce::uint8 status, std::array<juce::uint8, 5> address, juce::uint8 high, juce::uint8 low)
    {
        // The value travels as two seven-bit halves offset by 8192. For example, -64 becomes 8128,
        // which is 63 * 128 + 64, so high is 63 and low is 64; 0 gives 64 and 0.
        std::vector<Bytes> messages;

        // The five address bytes go on controllers 110 to 114, in order, ahead of the value on 118
        // and 119.
        for (int i = 0; i < 5; ++i)
            messages.push_back ({ status, (juce::uint8) (110 + i), address[(size_t) i] });

        messages.push_back ({ status, 118, high });
        messages.push_back ({ status, 119, low });
        return messages;
    }

    // A pan edit is preceded by controller 10, whose data is the pan plus 63: 0 gives 63 and 64
    // gives 127. At -64 that would be -1, hence the raise to -63, which gives 0.
    std::vector<Bytes> withPanController (juce::uint8 status, juce::uint8 data, std::vector<Bytes> edit)
    {
        edit.insert (edit.begin(), Bytes { status, 10, data });
        return edit;
    }

    constexpr std::array<juce::uint8, 5> panAddress { 1, 0, 1, 0, 22 };

    // Channels count from 0 here, so slot (1, 9) is expected on status 0xB1.
    int slot (int channel, int s)    { return DATA_OPER::channelRow (channel, s); }

    using EditSending = ConnectedController;
}

//==============================================================================
TEST_F (EditSending, EachSendKindSendsItsMessages)
{
    // With the output closed, the cases that expect no messages would prove nothing.
    ASSERT_TRUE (state->midiPorts->outputOpen);

    // An empty expected list means that the change must send nothing at all.
    struct Case { const char* what; int index; int value; std::vector<Bytes> expected; };
    // Numbers above 127 are split into seven-bit halves: program 300 is 2 * 128 + 44, sent as
    // 0x02, 0x2C. Controller rows are 256 + channel * 128 + controller, and their data keeps the
    // low seven bits, so 0xC8 goes out as 0x48.
    const Case cases[] =
    {
        { "pan -64 is raised to -63 for the controller", slot (1, 9), -64, withPanController (0xB1, 0, editSequence (0xB1, panAddress, 63, 64)) },
        { "pan 0",                         slot (1, 9), 0,   withPanController (0xB1, 63, editSequence (0xB1, panAddress, 64, 0)) },
        { "pan 64",                        slot (1, 9), 64,  withPanController (0xB1, 127, editSequence (0xB1, panAddress, 64, 64)) },
        { "level -96",                     slot (1, 10), -96, editSequence (0xB1, levelAddress, 63, 32) },
        { "level 24",                      slot (1, 10), 24,  editSequence (0xB1, levelAddress, 64, 24) },
        { "identity follow-up on part 16", 250, -1,           editSequence (0xBF, levelAddress, 63, 127) },
        { "insert out",                    slot (0, 1), 1,    editSequence (0xB0, { 1, 0, 5, 0, 0 }, 64, 1) },
        { "aux 1 level",                   slot (4, 4), 100,  editSequence (0xB4, { 1, 0, 5, 0, 2 }, 64, 100) },
        { "aux 2 level",                   slot (14, 7), 120, editSequence (0xBE, { 1, 0, 5, 0, 3 }, 64, 120) },
        { "FX Alloc is only shown",        slot (1, 2), 1,    {} },
        { "AUX 1 Out is only shown",       slot (1, 5), 1,    {} },
        { "AUX 2 Out is only shown",       slot (1, 8), 1,    {} },
        { "solo is stored only",           slot (1, 12), 1,   {} },
        { "program bank half is stored only", slot (1, 14), 3, {} },
        { "aux override is not sent",      2306, 5,           {} },
        { "playing mode 2",                DATA_OPER::modeIndex, 2,           editSequence (0xB0, { 12, 0, 0, 0, 11 }, 64, 2) },
        { "playing mode 3 sends nothing",  DATA_OPER::modeIndex, 3,           {} },
        { "playing mode 0 sends nothing",  DATA_OPER::modeIndex, 0,           {} },
        { "controller on channel 16",      256 + 15 * 128 + 74, 0xC8, { { 0xBF, 74, 0x48 } } },
        { "controller on channel 3",       256 + 2 * 128 + 7,  100,  { { 0xB2, 7, 100 } } },
        { "multi 133",                     DATA_OPER::multiNumberIndex, 133,         { deviceMessage (0x11, { 0x01, 0x05 }) } },
        { "program 8191",                  slot (2, 11), 8191, { deviceMessage (0x20, { 0x02, 0x3F, 0x7F }) } },
        { "program 300",                   slot (3, 11), 300,  { deviceMessage (0x20, { 0x03, 0x02, 0x2C }) } },
        { "no such row",                   4394, 1,           {} },
    };

    for (auto& c : cases)
    {
        // Cleared for each case, so that a comparison sees only that case's messages.
        instrument.clearReceived();
        state->Send_PARAM (c.index, c.value, 0, 44100.0);
        // Waiting before the comparison also keeps a late message from being counted in the next
        // case.
        ASSERT_TRUE (waitForOutputDelivered()) << c.what;
        EXPECT_EQ (receivedWithoutSentinel(), c.expected) << c.what;
    }

    // The instrument took them as edits and selections.
    EXPECT_EQ (device.getProgram (2), 8191);
    EXPECT_EQ (device.getProgram (3), 300);
    EXPECT_EQ (device.getMulti(), 133);

    // The first edit comes from the first case and holds the full -64: only the pan controller is
    // raised to -63, not the edit itself.
    const auto edits = device.getEdits();
    ASSERT_FALSE (edits.empty());
    EXPECT_EQ (edits.front(), (EmulatedDeviceState::Edit { 1, { 1, 0, 1, 0, 22 }, -64 }));
}

TEST_F (EditSending, HostChangesGoOutAfterTheSendDelayChannelMessagesAtOnce)
{
    state->latencyMode = 401;           // 66 ms at 44100 Hz
    state->rateCode = 0;
    ASSERT_EQ (state->getSendDelay(), 66);

    // Taken before the first send and paired with doneAt after the last, this brackets the moment
    // of the level edit, which can then be checked without knowing it exactly.
    const auto sentAt = juce::Time::getMillisecondCounterHiRes();
    state->HOST_SEND_PARAM (slot (0, 10), 0);
    // 8192 is the centre of the bend, 64 * 128 + 0, sent low half first as 0x00, 0x40.
    state->HOST_SEND_PARAM (2314 + 3, 8192);                 // pitch bend, channel 4
    state->HOST_SEND_PARAM (2330 + 4, 0x55);                 // channel pressure, channel 5
    // Aftertouch has 128 rows per channel, one for each note.
    state->HOST_SEND_PARAM (2346 + 5 * 128 + 60, 0x10);      // aftertouch, channel 6, note 60
    const auto doneAt = juce::Time::getMillisecondCounterHiRes();     // a busy machine may stretch the sends
    // Three channel messages and the seven control changes of the level edit.
    ASSERT_TRUE (instrument.waitForReceived (10));

    // Told apart by what they are, not by when they arrived: sends that a busy
    // machine stretches past the delay let the edit arrive between them, as
    // it should, since each goes out at the time the plug-in gave it.
    std::vector<Bytes> channelMessages, edit;
    // Keeps the whole records of the edit, since the byte lists carry no times.
    std::vector<EmulatedInstrument::SentMessage> editReceived;

    for (const auto& m : instrument.getReceived())
    {
        const auto* raw = m.message.getRawData();
        const Bytes bytes (raw, raw + m.message.getRawDataSize());

        // The status byte is enough to tell them apart: the edit is on 0xB0, the others on 0xE3,
        // 0xD4 and 0xA5.
        if (raw[0] == 0xB0)
        {
            edit.push_back (bytes);
            editReceived.push_back (m);
        }
        else
        {
            channelMessages.push_back (bytes);
            // Checks the due time, not the delivery time, which a busy machine can push back.
            EXPECT_LE (m.dueMs, doneAt) << "channel messages go at once";
        }
    }

    // Channel messages at once, in order, and never queued back for the host.
    EXPECT_EQ (channelMessages, (std::vector<Bytes> { { 0xE3, 0x00, 0x40 }, { 0xD4, 0x55 }, { 0xA5, 60, 0x10 } }));
    EXPECT_TRUE (state->hostParamQueue.isEmpty());

    // The level edit after the delay.
    EXPECT_EQ (edit, editSequence (0xB0, levelAddress, 64, 0));
    ASSERT_FALSE (editReceived.empty());
    // The edit was asked for between sentAt and doneAt, so it must be due 66 ms after some moment
    // in that span.
    EXPECT_GE (editReceived[0].dueMs, sentAt + 66.0);
    EXPECT_LE (editReceived[0].dueMs, doneAt + 66.0);
    EXPECT_GE (editReceived[0].deliveredMs, editReceived[0].dueMs);
}

TEST_F (EditSending, AHostChangeOfThePanReachesTheInstrument)
{
    // Lets go of the fixture's own controller state before the processor brings its own.
    state.reset();
    VareskAudioProcessor processor;
    auto& cntr = processor.cntrState;
    ASSERT_TRUE (cntr.midiPorts->outputOpen);
    cntr.latencyMode = 404;             // no delay

    // Pan of channel 1 (2 on the instrument's display) to -64, then a program through the host's two halves.
    processor.setParameter (slot (1, 9), 0.0f);
    cntr.programChangeOption = true;
    // The upper half is put straight into the stored values; the lower half, set through the host
    // below, is what sends the program: 2 * 128 + 5 = 261.
    cntr.dataOper.values.set (slot (0, 14), 2);
    processor.setParameter (slot (0, 15), 5.0f / 127.0f);
    // One pan controller, seven control changes and one program message.
    ASSERT_TRUE (instrument.waitForReceived (9));

    EXPECT_EQ (instrument.getReceivedBytes(),
               [] { auto all = withPanController (0xB1, 0, editSequence (0xB1, panAddress, 63, 64));
                    all.push_back (deviceMessage (0x20, { 0x00, 0x02, 0x05 }));
                    return all; }());
    EXPECT_EQ (device.getProgram (0), 261);
}

TEST_F (EditSending, AnObjectWriteStoresTheEditBufferUnderItsIdAndName)
{
    device.setPartEditBuffer (3, { 1, 2, 3 });
    device.setMultiEditBuffer ({ 9, 8 });

    // Class 2 stores the edit buffer of the given part, here 3, while class 11 stores the multi
    // edit buffer.
    state->Write_Obj (2, 4200, 3, 0, 0, "Grand");
    state->Write_Obj (11, 5, 0, 0, 0, "Stage Split");
    // Id 0 must store nothing, so this name is absent from the expected objects.
    state->Write_Obj (2, 0, 3, 0, 0, "No Id");
    ASSERT_TRUE (waitForOutputDelivered());

    // A second write under the same id replaces the first.
    device.setPartEditBuffer (3, { 4 });
    // Both the name and the buffer differ from the first write, so a replacement that missed
    // either would show.
    state->Write_Obj (2, 4200, 3, 0, 0, "Grand Again");
    ASSERT_TRUE (waitForOutputDelivered());

    struct Expected { int objectClass, id, part; juce::String name; Bytes data; };
    // Names are padded with spaces to 16 characters. The order counts too: the rewritten object
    // comes last, although its id was written first.
    const Expected expected[] =
    {
        { 11, 5,    0, "Stage Split     ", { 9, 8 } },
        { 2,  4200, 3, "Grand Again     ", { 4 } },
    };

    const auto stored = device.getStoredObjects();
    // Has to stop the test on a mismatch, because the loop runs over the stored objects and
    // indexes expected with the same i.
    ASSERT_EQ (stored.size(), std::size (expected));

    for (size_t i = 0; i < stored.size(); ++i)
    {
        EXPECT_EQ (stored[i].objectClass, expected[i].objectClass);
        EXPECT_EQ (stored[i].id, expected[i].id);
        EXPECT_EQ (stored[i].part, expected[i].part);
        EXPECT_EQ (stored[i].name, expected[i].name);
        EXPECT_EQ (stored[i].data, expected[i].data);
    }
}
