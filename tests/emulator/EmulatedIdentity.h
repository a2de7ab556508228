#pragma once

#include "emulator/EmulatedInstrument.h"

#include <atomic>

//==============================================================================
/**
    The instrument's answer to the universal identity request
    (F0 7E 7F 06 01 F7, or its own device id 00 in place of 7F): the identity
    reply F0 7E 00 06 02, manufacturer 07, family low and high, member low and
    high, software revision 01 00 00 00, F7.

    By default it answers as the edited instrument (family 46 00, member
    08 00); a test can make it answer as any other. The answer is sent back at
    once, from the thread that delivered the request.
*/
class EmulatedIdentity
{
public:
    struct Codes
    {
        juce::uint8 familyLow = 0x46, familyHigh = 0x00, memberLow = 0x08, memberHigh = 0x00;
    };

    explicit EmulatedIdentity (EmulatedInstrument& instrument);
    EmulatedIdentity (EmulatedInstrument& instrument, Codes codes);

    /** Any thread: the codes of the following answers. */
    void setCodes (Codes codes);

    /** Any thread: stop or start answering, as an instrument switched off. */
    void setAnswering (bool shouldAnswer);

    int getNumRequestsAnswered() const;

    static std::vector<juce::uint8> replyFor (Codes codes);
    static bool isIdentityRequest (const juce::uint8* data, int size);

private:
    // The handler the instrument keeps shares this, so it never outlives it.
    struct Shared
    {
        std::atomic<juce::uint32> codes { 0 };
        std::atomic<bool> answering { true };
        std::atomic<int> answered { 0 };
    };

    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
};
