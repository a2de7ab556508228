#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

//==============================================================================
/**
    Parameter edits sent to the instrument and the program numbers its master
    data holds: the pure parts of MidiCntrState::EditParameter, SEND_NRPN_ANY,
    Send_TPN and Update_Master_VolP.

    A parameter edit is the TPN edit sequence: controllers 110 to 114 carry the
    five address bytes, 118 and 119 the value + 8192 in two 7-bit halves.
*/
struct DeviceEdit
{
    struct Address
    {
        int a1 = 0, a2 = 0, a3 = 0, a4 = 0, a5 = 0;

        bool operator== (const Address& other) const noexcept
        {
            return a1 == other.a1 && a2 == other.a2 && a3 == other.a3 && a4 == other.a4 && a5 == other.a5;
        }
    };

    /**
        (channel, controller, data) triples in storage of their own: an edit is
        built and sent from the host's audio thread, which must not allocate.
        Room for the edit sequence and the one controller sent before it; a
        triple beyond that is not added.
    */
    class Triples
    {
    public:
        Triples() noexcept {}

        static constexpr int maxTriples = 8;

        /** Adds a triple; the bytes are kept as given (data masked to seven bits). */
        void add (int channel, int controller, int data) noexcept;
        void addAll (const Triples& other) noexcept;

        const juce::uint8* begin() const noexcept    { return bytes; }
        const juce::uint8* end() const noexcept      { return bytes + numBytes; }
        int size() const noexcept                    { return numBytes; }

    private:
        juce::uint8 bytes[maxTriples * 3] {};
        int numBytes = 0;
    };

    /** The edit sequence as 21 bytes: seven triples (channel, controller, data). */
    static Triples tpnSequence (int channel, const Address& address, int value);

    /** Adds each whole triple of numBytes bytes as one control change at
        position 0: status 0xB0 | channel below channel 15, else 0xBF;
        controller and data masked to seven bits. A destination with room
        (MidiBuffer::ensureSize) takes them without allocating. */
    static void addControlChanges (const juce::uint8* triples, int numBytes, juce::MidiBuffer& destination);

    /** The value an edit actually sends, after the adjustments the instrument
        expects for a few addresses when the editing control has a special
        code (0: none). programCopy is the part's program (name first), in
        which some edits also change a byte; it may be null or short, and only
        bytes it holds are read or written. masterBuffer0 supplies the tempo. */
    static int adjustValue (int specialCode, const Address& address, int value,
                            juce::MemoryBlock* programCopy, const juce::MemoryBlock* masterBuffer0);

    /** Packs a byte of two bit-fields into the form the instrument edits:
        (b & (2^(T-1) - 1)) + (b >> T) + 2^(T-1). */
    static int packedField (int specialCode, int byteValue) noexcept;

    /** One program number the master data asks for. */
    struct ProgramChange { int parameterIndex; int program; };

    /** Channels whose program number differs from the master's: for channel k,
        the big-endian word at bytes 8k + 2 and 8k + 3 of masterBuffer3 against
        currentPrograms[k] (taken as 1 below 2). Channels whose word lies beyond
        the buffer are left alone. */
    static juce::Array<ProgramChange> masterProgramChanges (const juce::MemoryBlock& masterBuffer3,
                                                            const int (&currentPrograms)[16]);
};
