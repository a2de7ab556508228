#include "DeviceIdentity.h"

namespace
{
    enum : int
    {
        universalNonRealTime = 0x7E,
        generalInformation   = 0x06,
        identityReplySubId   = 0x02,
        anyMember            = -1
    };

    // Reply positions, counted from F0.
    enum : int { familyLowAt = 6, familyHighAt = 7, memberLowAt = 8, memberHighAt = 9 };

    /** Family high byte for which the first table applies. */
    constexpr int firstTableFamilyHigh = 0x40;

    // The names are strings built during static initialisation, so naming
    // the instrument on the MIDI input thread only copies a reference.
    const juce::String unknownName { "Connected - Device Unknown" };

    struct MemberHighName { int memberHigh; juce::String name; };

    /** First table, by member high, when family high is 0x40. */
    const MemberHighName firstTable[] =
    {
        { 0x0A, "TORMANIX ZT3LE" },
        { 0x0B, "TORMANIX WB2" },
        { 0x0F, "TORMANIX ZT3K" },
        { 0x10, "TORMANIX WB3" },
        { 0x13, "TORMANIX ORBEL" },
        { 0x40, "TORMANIX ZT3" }
    };

    struct FamilyMemberName { int familyLow; int memberLow; juce::String name; };

    /** Second table, by family low and member low; a row with anyMember ends
        its family with the unknown name. Families not listed leave the name
        of the first step. */
    const FamilyMemberName secondTable[] =
    {
        { 0x41, 3,         "ZT4 SE" },
        { 0x41, 1,         "TORMANIX DELMO" },
        { 0x41, anyMember, unknownName },
        { 0x42, 1,         "TORMANIX DELMO SE" },
        { 0x42, anyMember, unknownName },
        { 0x44, 3,         "TORMANIX WB5" },
        { 0x44, anyMember, unknownName },
        { 0x46, 1,         "TORMANIX ZT4" },
        { 0x46, 2,         "TORMANIX M3790" },
        { 0x46, 3,         "TORMANIX ZT4 SE" },
        { 0x46, 7,         "TORMANIX M4077/61" },
        { 0x46, 8,         "TORMANIX QV 6" },
        { 0x46, anyMember, unknownName }
    };

    int byteAt (const juce::uint8* message, int size, int position) noexcept
    {
        return position < size ? (int) message[position] : 0;
    }

    const juce::String& firstTableName (int memberHigh)
    {
        for (auto& row : firstTable)
            if (row.memberHigh == memberHigh)
                return row.name;

        return unknownName;
    }

    /** The second table's row for a family, or null when it does not list it. */
    const FamilyMemberName* secondTableRow (int familyLow, int memberLow)
    {
        for (auto& row : secondTable)
            if (row.familyLow == familyLow && (row.memberLow == memberLow || row.memberLow == anyMember))
                return &row;

        return nullptr;
    }
}

//==============================================================================
const juce::String& DeviceIdentity::unknownDevice()
{
    return unknownName;
}

bool DeviceIdentity::isIdentityReply (const juce::uint8* message, int size) noexcept
{
    return size > 4
        && message[1] == universalNonRealTime
        && message[3] == generalInformation
        && message[4] == identityReplySubId;
}

juce::String DeviceIdentity::nameFromReply (const juce::uint8* message, int size,
                                            const juce::String& previousName)
{
    if (size <= familyLowAt)
        return previousName;

    // Every reply that carries a family names the instrument afresh: unknown
    // unless one of the tables knows it, so a family that neither table lists
    // never keeps the name of an instrument that answered before.
    const juce::String* name = &unknownName;

    if (size > familyHighAt && message[familyHighAt] == firstTableFamilyHigh)
        name = &firstTableName (byteAt (message, size, memberHighAt));

    if (auto* row = secondTableRow (message[familyLowAt], byteAt (message, size, memberLowAt)))
        name = &row->name;

    return *name;
}
