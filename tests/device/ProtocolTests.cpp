/*
 * Pins the bytes exchanged with the instrument and what the state does with the answers. Outgoing
 * payloads are framed into complete messages, with names and ids first brought into the seven bits
 * a MIDI data byte can hold. Identity replies are turned into a device name, first by the lookup
 * alone and then through the dispatcher, which also queues an on-line word for the display. The
 * last cases cover live edits sent as control changes, the adjustment of their values with the
 * help of a program copy, and the comparison of master data with the channels' current programs.
 */
#include <gtest/gtest.h>

#include "controller/MidiCntrState.h"
#include "device/DeviceEdit.h"
#include "device/DeviceIdentity.h"
#include "device/DeviceMessage.h"
#include "device/ZT3Class.h"
#include "support/DeviceMessages.h"
#include "support/GuiQueueWords.h"

#include <vector>

namespace
{
    juce::String nameOf (const Bytes& reply, const juce::String& previous = "PREVIOUS")
    {
        // The default for previous is a marker: seeing it in a result means the reply was too
        // short to decide and the old name was kept.
        return DeviceIdentity::nameFromReply (reply.data(), (int) reply.size(), previous);
    }

    const juce::String unknown ("Connected - Device Unknown");
}

//==============================================================================
TEST (Protocol, FramingWritesTheHeaderOnce)
{
    // With header and end: the program change of channel 3, bank 0, program 5.
    EXPECT_EQ (bytesOf (DeviceMessage::frameWithHeader (blockOf ({ 0x20, 0x03, 0x00, 0x05 }), 0)),
               Bytes ({ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x20, 0x03, 0x00, 0x05, 0xF7 }));

    // Over placeholders: whatever stands in bytes 0-3 is replaced, the class
    // lands on wire byte 5 and the payload's own F7 ends the message.
    EXPECT_EQ (bytesOf (DeviceMessage::frameOverPlaceholders (blockOf ({ 0x11, 0x22, 0x33, 0x44, 0x0B, 0x00, 0x05, 0x20, 0x33, 0x00, 0x00, 0xF7 }), 0)),
               Bytes ({ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x0B, 0x00, 0x05, 0x20, 0x33, 0x00, 0x00, 0xF7 }));

    // A payload without a class byte is not sent at all.
    EXPECT_TRUE (DeviceMessage::frameOverPlaceholders (blockOf ({ 0xF0, 0x07, 0x00, 0x00 }), 0).isEmpty());
    EXPECT_TRUE (DeviceMessage::frameOverPlaceholders ({}, 0).isEmpty());
}

TEST (Protocol, ObjectWriteRequestIsThirtyOneExactBytes)
{
    // The id is sent as two 7-bit halves, high one first: 4200 = 32 x 128 + 104, hence 20 68
    // (hex). The length is 5 header bytes, 7 more up to the name, 16 name characters, 2 zeros and
    // the F7: 31.
    const Bytes grand { 0xF0, 0x07, 0x46, 0x08, 0x00,
                        0x02, 0x20, 0x68, 0x03, 0x00, 0x00, 0x11,
                        0x47, 0x72, 0x61, 0x6E, 0x64, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,
                        0x00, 0x00,
                        0xF7 };

    EXPECT_EQ (bytesOf (DeviceMessage::objectWriteRequest (2, 4200, 3, "Grand", 0)), grand);

    const auto multi = bytesOf (DeviceMessage::objectWriteRequest (11, 4096, 0, "A Very Long Multi Name", 0));
    ASSERT_EQ (multi.size(), 31u);
    EXPECT_EQ (Bytes (multi.begin() + 5, multi.begin() + 12), Bytes ({ 0x0B, 0x20, 0x00, 0x00, 0x00, 0x00, 0x11 }));
    // The name is cut to 16 characters; a shorter one is filled with spaces, as Grand is above.
    EXPECT_EQ (juce::String ((const char*) multi.data() + 12, 16), "A Very Long Mult");

    // Ids that two 7-bit bytes cannot carry send nothing.
    EXPECT_TRUE (DeviceMessage::objectWriteRequest (2, 0, 0, "X", 0).isEmpty());
    EXPECT_TRUE (DeviceMessage::objectWriteRequest (2, -5, 0, "X", 0).isEmpty());
    // 16384 = 128 x 128 is the first id too large for two 7-bit bytes; 16383 = 127 x 128 + 127
    // still goes out. Zero would fit but is refused with the negatives.
    EXPECT_TRUE (DeviceMessage::objectWriteRequest (2, 16384, 0, "X", 0).isEmpty());
    EXPECT_EQ (DeviceMessage::objectWriteRequest (2, 16383, 0, "X", 0).getSize(), 31u);
}

TEST (Protocol, NameCharactersBecomeSevenBitBytes)
{
    struct Case { juce::juce_wchar character; int fromASC; juce::uint8 sent; };
    // Two ranges apply: fromASC keeps codes 20 to 159 and turns others into a space, while
    // nameField keeps just 20 to 127. The last row shows that a wide character is not cut to its
    // low byte, which would give 0x3A.
    const Case cases[] =
    {
        { 'G',  'G', 'G' },
        { 20,   20,  20 },      // the first code the instrument takes
        { 19,   32,  0x20 },
        { 127,  127, 127 },
        { 0x85, 0x85, 0x20 },   // would be a status byte inside the message
        { 159,  159, 0x20 },
        { 160,  32,  0x20 },
        { 233,  32,  0x20 },
        { 0x263A, 32, 0x20 }
    };

    for (auto c : cases)
    {
        const auto text = juce::String::charToString (c.character);
        EXPECT_EQ (ZT3Class::fromASC (text), c.fromASC) << (int) c.character;
        EXPECT_EQ (bytesOf (DeviceMessage::nameField (text))[0], c.sent) << (int) c.character;
    }

    // Anything but exactly one character gives a space.
    EXPECT_EQ (ZT3Class::fromASC (""), 32);
    EXPECT_EQ (ZT3Class::fromASC ("AB"), 32);
    EXPECT_EQ (bytesOf (DeviceMessage::nameField ("")), Bytes ({ 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 0, 0 }));
}

TEST (Protocol, ReadBackOpensTheWrittenObject)
{
    struct Case { int type; int id; Bytes wire; };
    // Type and id each go out as two 7-bit bytes, low one first, the reverse of the write
    // request's id: 138 = 1 x 128 + 10 becomes 0A 01 and 4200 becomes 68 20 (hex).
    const Case cases[] =
    {
        { 138, 4200, { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x5A, 0x20, 0x00, 0x0A, 0x01, 0x68, 0x20, 0xF7 } },
        { 155, 4097, { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x5A, 0x20, 0x00, 0x1B, 0x01, 0x01, 0x20, 0xF7 } }
    };

    for (auto& c : cases)
    {
        const auto payload = DeviceMessage::openObjectPayload (c.type, c.id);
        // Framing puts five header bytes over the payload's four placeholders, so 12 bytes become
        // the 13 on the wire.
        EXPECT_EQ (payload.getSize(), 12u);
        EXPECT_EQ (bytesOf (DeviceMessage::frameOverPlaceholders (payload, 0)), c.wire) << c.type;
    }
}

//==============================================================================
TEST (Protocol, IdentityRepliesNameTheInstrument)
{
    struct Case { const char* what; Bytes reply; juce::String name; };
    // The rows show two lookups per reply. The first table goes by the second and fourth values
    // given here, the second table by the first and third. When both know the family the second
    // has the last word, even if that word is unknown: 46 40 05 13 (hex) would get a name from the
    // first table but does not keep it. A reply without a family byte leaves the previous name.
    const Case cases[] =
    {
        { "the edited instrument",            identityReply (0x46, 0x00, 0x08, 0x00), "TORMANIX QV 6" },
        { "second table, brand-less row",     identityReply (0x41, 0x00, 0x03, 0x00), "ZT4 SE" },
        { "second table, family 0x42",        identityReply (0x42, 0x00, 0x01, 0x00), "TORMANIX DELMO SE" },
        { "second table, family 0x44",        identityReply (0x44, 0x00, 0x03, 0x00), "TORMANIX WB5" },
        { "second table, member 7",           identityReply (0x46, 0x00, 0x07, 0x00), "TORMANIX M4077/61" },
        { "known family, unknown member",     identityReply (0x46, 0x00, 0x05, 0x00), unknown },
        { "first table",                      identityReply (0x10, 0x40, 0x00, 0x13), "TORMANIX ORBEL" },
        { "first table, last row",            identityReply (0x10, 0x40, 0x00, 0x40), "TORMANIX ZT3" },
        { "first table, unknown member",      identityReply (0x10, 0x40, 0x00, 0x55), unknown },
        { "second table overrides the first", identityReply (0x41, 0x40, 0x01, 0x13), "TORMANIX DELMO" },
        { "second table's unknown overrides", identityReply (0x46, 0x40, 0x05, 0x13), unknown },
        { "neither table knows the family",   identityReply (0x10, 0x00, 0x08, 0x00), unknown },
        { "seven bytes: family alone",        { 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x07, 0x46 }, unknown },
        { "eight bytes: no member high",      { 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x07, 0x10, 0x40 }, unknown },
        { "six bytes: no family",             { 0xF0, 0x7E, 0x00, 0x06, 0x02, 0xF7 }, "PREVIOUS" }
    };

    for (auto& c : cases)
        EXPECT_EQ (nameOf (c.reply), c.name) << c.what;
}

TEST (Protocol, OnlyARepliesSubIdIsAReply)
{
    // Byte 4 tells the two apart: 01 marks a request and 02 a reply.
    const Bytes echoedRequest { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 };
    const auto reply = identityReply (0x46, 0x00, 0x08, 0x00);

    EXPECT_FALSE (DeviceIdentity::isIdentityReply (echoedRequest.data(), (int) echoedRequest.size()));
    EXPECT_TRUE (DeviceIdentity::isIdentityReply (reply.data(), (int) reply.size()));
    // Four bytes end just before the sub-id, so even a real reply cut there is refused.
    EXPECT_FALSE (DeviceIdentity::isIdentityReply (reply.data(), 4));
}

//==============================================================================
TEST (Protocol, TheDispatcherNamesTheInstrumentAndPutsItOnLine)
{
    // One state lives through the whole test, so each step starts from the name the step before it
    // left.
    MidiCntrState state;
    auto receive = [&] (const Bytes& message)
    {
        juce::Array<juce::uint8> copy (message.data(), (int) message.size());
        state.MIDIExclRec (copy);
    };
    auto events = [&]
    {
        juce::Array<juce::uint32> words;
        // Draining empties the queue, so each call returns just the words queued since the last
        // one and each check covers its own step.
        state.guiEventQueue.drain ([&] (juce::uint32 w) { words.add (w); });
        return words;
    };

    // An echoed request from a MIDI thru loop is not the instrument answering.
    receive ({ 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 });
    EXPECT_TRUE (events().isEmpty());
    EXPECT_TRUE (state.getDeviceName().isEmpty());

    receive (identityReply (0x46, 0x00, 0x08, 0x00));
    EXPECT_EQ (state.getDeviceName(), "TORMANIX QV 6");
    EXPECT_EQ (events(), juce::Array<juce::uint32> ({ onLineWord }));

    // A short reply still means the instrument is there, and keeps the name.
    receive ({ 0xF0, 0x7E, 0x00, 0x06, 0x02, 0xF7 });
    EXPECT_EQ (state.getDeviceName(), "TORMANIX QV 6");
    EXPECT_EQ (events(), juce::Array<juce::uint32> ({ onLineWord }));

    // Another instrument, that no table names, does not inherit the name.
    receive (identityReply (0x10, 0x00, 0x01, 0x00));
    EXPECT_EQ (state.getDeviceName(), unknown);
    EXPECT_EQ (events(), juce::Array<juce::uint32> ({ onLineWord }));

    // Device messages and junk never touch the name or the display queue.
    receive ({ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x02, 0x00, 0x00, 0x03, 0x04, 0x00, 0x01, 0x41, 0xF7 });
    receive ({ 0xF0, 0xF7 });
    receive ({});
    EXPECT_TRUE (events().isEmpty());
    EXPECT_EQ (state.getDeviceName(), unknown);
}

//==============================================================================
namespace
{
    juce::MidiBuffer controlChangesOf (const juce::uint8* triples, int numBytes)
    {
        juce::MidiBuffer buffer;
        DeviceEdit::addControlChanges (triples, numBytes, buffer);
        return buffer;
    }
}

TEST (Protocol, EditSequenceAndItsControlChanges)
{
    // The five address bytes go out on controllers 110 to 114, then the value on 118 and 119: -1
    // becomes 63 and 127, and 63 x 128 + 127 = 8191, one below 8192.
    const auto triples = DeviceEdit::tpnSequence (15, { 1, 0, 1, 0, 20 }, -1);
    EXPECT_EQ (Bytes (triples.begin(), triples.end()),
               Bytes ({ 15, 110, 1, 15, 111, 0, 15, 112, 1, 15, 113, 0, 15, 114, 20, 15, 118, 63, 15, 119, 127 }));

    Bytes wire;
    for (const auto metadata : controlChangesOf (triples.begin(), triples.size()))
    {
        // All changes share position 0, and a MidiBuffer keeps events of equal time in the order
        // they were added, so the address still goes out ahead of the value.
        EXPECT_EQ (metadata.samplePosition, 0);
        wire.insert (wire.end(), metadata.data, metadata.data + metadata.numBytes);
    }

    EXPECT_EQ (wire, Bytes ({ 0xBF, 110, 1, 0xBF, 111, 0, 0xBF, 112, 1, 0xBF, 113, 0, 0xBF, 114, 20, 0xBF, 118, 63, 0xBF, 119, 127 }));

    // Channels below 15 keep their own status; data is masked to seven bits;
    // an incomplete triple is not sent.
    const juce::Array<juce::uint8> loose { 3, 0xEE, 0x81, 20, 1, 2, 7 };
    wire.clear();
    for (const auto metadata : controlChangesOf (loose.begin(), loose.size()))
        wire.insert (wire.end(), metadata.data, metadata.data + metadata.numBytes);

    // Channel 20 is held at 15 and not wrapped: keeping just its low four bits would give status
    // 0xB4. EE and 81 (hex) lose their top bit and become 6E and 01, and the trailing 7 has no
    // full triple.
    EXPECT_EQ (wire, Bytes ({ 0xB3, 0x6E, 0x01, 0xBF, 1, 2 }));
    const juce::uint8 shortTriple[] { 1, 2 };
    EXPECT_TRUE (controlChangesOf (shortTriple, 2).isEmpty());
}

TEST (Protocol, EditValuesAreAdjustedForTheInstrument)
{
    using Address = DeviceEdit::Address;

    auto programWith = [] (std::initializer_list<std::pair<int, juce::uint8>> bytes, size_t size = 200)
    {
        juce::MemoryBlock copy (size, true);
        for (auto [index, value] : bytes)
            copy[index] = (char) value;
        return copy;
    };

    juce::MemoryBlock master0 (30, true);
    master0[23] = (char) 0x23;          // 9000: 90 beats per minute
    master0[24] = (char) 0x28;
    // Too short to hold bytes 23 and 24, so the tempo falls back to 120.
    juce::MemoryBlock shortMaster (10, true);

    // adjustValue may also write into the program copy. byteIndex names the byte to look at
    // afterwards, and -1 skips that look.
    struct Case
    {
        const char* what;
        int special; Address address; int value;
        juce::MemoryBlock program; const juce::MemoryBlock* master;
        int sent; int byteIndex; int byteAfter;
    };

    // In the aux rows the top bit is a flag above a 7-bit level. Setting the flag turns 05 into
    // 85, and setting level 16 turns 85 into 90 (hex), so each edit keeps the other's part. The
    // tempo comes from the master only for value 0, where 9000 / 100 = 90; value 7 sends 0. The
    // 100-byte copy has no byte 108, so that row sends 0.
    const Case cases[] =
    {
        { "no special code",         0, { 1, 0, 5, 0, 0 },   1, programWith ({ { 108, 0x5A } }), &master0,  1,  108, 0x5A },
        { "three-bit field",         3, { 1, 0, 5, 0, 0 },   1, programWith ({ { 108, 0x5A } }), &master0, 17,  108, 17 },
        { "one-bit field",           1, { 1, 0, 5, 0, 0 },   1, programWith ({ { 108, 0x5A } }), &master0, 46,  108, 46 },
        { "other code keeps byte",   4, { 1, 0, 5, 0, 0 },   1, programWith ({ { 108, 0x5A } }), &master0, 0x5A, 108, 0x5A },
        { "value other than 1",      3, { 1, 0, 5, 0, 0 },   2, programWith ({ { 108, 0x5A } }), &master0,  2,  108, 0x5A },
        { "copy too short",          3, { 1, 0, 5, 0, 0 },   1, programWith ({}, 100),           &master0,  0,  -1,  0 },
        { "five-bit field",          5, { 1, 0, 1, 0, 2 },   1, programWith ({ { 61, 0xFF } }),  &master0, 15 + 7 + 16, 61, 38 },
        { "sign flip",               6, { 1, 0, 1, 0, 19 },  5, programWith ({}),                &master0, -5,  -1,  0 },
        { "aux flag bit",            2, { 1, 9, 5, 0, 2 },   1, programWith ({ { 111, 0x05 } }), &master0, 0x85, 111, 0x85 },
        { "aux level keeps flag",    1, { 1, 0, 5, 0, 3 },  16, programWith ({ { 112, 0x85 } }), &master0, 0x90, 112, 0x90 },
        { "tempo from master",       1, { 5, 0, 5, 0, 24 },  0, programWith ({}),                &master0, 90,  -1,  0 },
        { "tempo without master",    1, { 5, 0, 5, 0, 24 },  0, programWith ({}),                &shortMaster, 120, -1, 0 },
        { "tempo switched off",      1, { 5, 0, 5, 0, 24 },  7, programWith ({}),                &master0,  0,  -1,  0 },
        { "other first byte",        3, { 2, 0, 5, 0, 0 },   1, programWith ({ { 108, 0x5A } }), &master0,  1,  108, 0x5A },
    };

    for (auto c : cases)
    {
        // The call writes into the program it is given, so it gets a copy and the row stays as
        // listed.
        auto program = c.program;
        EXPECT_EQ (DeviceEdit::adjustValue (c.special, c.address, c.value, &program, c.master), c.sent) << c.what;

        if (c.byteIndex >= 0)
        {
            EXPECT_EQ ((int) (juce::uint8) program[c.byteIndex], c.byteAfter) << c.what;
        }
    }

    // No program copy at all: the adjustments that need it send 0.
    EXPECT_EQ (DeviceEdit::adjustValue (3, { 1, 0, 5, 0, 0 }, 1, nullptr, nullptr), 0);
    // The tempo needs no program copy, so only the missing master matters and gives the default of
    // 120.
    EXPECT_EQ (DeviceEdit::adjustValue (1, { 5, 0, 5, 0, 24 }, 0, nullptr, nullptr), 120);
}

TEST (Protocol, MasterDataBringsChannelProgramsInLine)
{
    // Each channel has 8 bytes with its program word at +2, high byte first. The 20 bytes end
    // right after channel 2's word at 18 and 19, so channels 3 to 15 have no word.
    juce::MemoryBlock buffer3 (8 * 2 + 4, true);     // words of channels 0, 1 and 2 only
    auto setWord = [&] (int channel, int value)
    {
        buffer3[8 * channel + 2] = (char) (value >> 8);
        buffer3[8 * channel + 3] = (char) (value & 0xFF);
    };

    setWord (0, 300);
    setWord (1, 1);     // current 0 counts as 1: in line
    setWord (2, 0);     // current 0 counts as 1: out of line

    int current[16] = {};
    current[0] = 299;

    const auto changes = DeviceEdit::masterProgramChanges (buffer3, current);
    // Channel 0 differs, 300 against 299, and channel 2 differs, 0 against 1. Channels past the
    // buffer are skipped: read as 0 they too would differ from 1 and be listed.
    ASSERT_EQ (changes.size(), 2);
    EXPECT_EQ (changes[0].parameterIndex, 11);
    EXPECT_EQ (changes[0].program, 300);
    EXPECT_EQ (changes[1].parameterIndex, DATA_OPER::channelRow (2, DATA_OPER::programSlot));
    EXPECT_EQ (changes[1].program, 0);

    EXPECT_TRUE (DeviceEdit::masterProgramChanges ({}, current).isEmpty());
}
