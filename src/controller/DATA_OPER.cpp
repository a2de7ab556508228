#include "DATA_OPER.h"

#include "device/ParDes.h"

#include <cmath>
#include <mutex>

namespace
{
    struct FixedRow
    {
        int sendKind, minimum, maximum, displayCode, captionCode, initialValue;
    };

    // The sixteen slots of every channel, in slot order.
    // Slot 14 carries program ÷ 128: programs run to 8191, so it reaches 63.
    const FixedRow channelSlots[16] =
    {
        { DATA_OPER::insertChain,      0, 8192, 2200, 216, 0 },   // RFU
        { DATA_OPER::instrumentEdit,   0,    1,  778, 201, 0 },   // Insert Out
        { DATA_OPER::instrumentEdit,   0,    1,  778, 202, 0 },   // FX Alloc
        { DATA_OPER::aux1Chain,        0, 8192, 2200, 216, 0 },   // RFU
        { DATA_OPER::instrumentEdit,   0,  100,  782, 204, 0 },   // Aux 1 Level
        { DATA_OPER::instrumentEdit,   0,    1,  778, 205, 0 },   // AUX 1 Out
        { DATA_OPER::aux2Chain,        0, 8192, 2200, 216, 0 },   // RFU
        { DATA_OPER::instrumentEdit,   0,  120,  118, 207, 0 },   // Aux 2 Level
        { DATA_OPER::instrumentEdit,   0,    1,  778, 208, 0 },   // AUX 2 Out
        { DATA_OPER::instrumentEdit, -64,   64,  107, 209, 0 },   // Pan
        { DATA_OPER::instrumentEdit, -96,   24,  108, 210, 0 },   // Level
        { DATA_OPER::channelProgram,   1, 8191, 2100, 211, 0 },   // Program
        { DATA_OPER::storedOnly,       0,    1,  778, 212, 0 },   // Solo
        { DATA_OPER::storedOnly,       0,    1,  778, 213, 0 },   // Mute
        { DATA_OPER::programHigh,      0,   63,  744, 215, 0 },   // Program Bank
        { DATA_OPER::programLow,       0,  127, 2102, 217, 0 }    // Program No.
    };

    // Rows 2304–2313. Multis, like programs, run to 8191: the multi number and
    // its high seven bits are given ranges that hold every multi.
    const FixedRow globalRows[10] =
    {
        { DATA_OPER::multiNumber,  1, 8191, 2800, 410, 1 },
        { DATA_OPER::playingMode,  1,    2,  400, 400, 1 },
        { 6,                       1, 2048, 2200, 402, 1 },
        { 8,                       0,    1,  778, 403, 0 },
        { 10,                      0,  255,    0, 404, 0 },
        { 7,                       1, 2048, 2200, 405, 1 },
        { 9,                       0,    1,  778, 406, 0 },
        { 11,                      0,  255,    0, 407, 0 },
        { DATA_OPER::multiHigh,    0,   63,  744, 409, 1 },
        { DATA_OPER::multiLow,     0,  127, 2800, 408, 1 }
    };

    // Indexed by caption code − 400; 401 is in the list though no row uses it.
    const char* const globalCaptionTexts[11] =
    {
        "Playing Mode", "Multi", "AUX 1 Override", "AUX 1 Ovr On/Off", "AUX 1 Ovr Mod",
        "AUX 2 Override", "AUX 2 Ovr On/Off", "AUX 2 Ovr Mod", "Multi Prog No", "Multi Bank No", "RFU Multi"
    };

    constexpr int pitchBendCentre = 8192;
    constexpr int noProgramChange = 0;

    /** What the patch record's field of each aux override row can carry:
        two 16-bit fields, the on/off bytes signed, the mod bytes unsigned. */
    const DATA_OPER::Range auxOverrideFieldRanges[6] =
    {
        { 0, 65535 }, { -128, 127 }, { 0, 255 }, { 0, 65535 }, { -128, 127 }, { 0, 255 }
    };

    constexpr int firstAuxOverride = DATA_OPER::firstGlobal + 2;
}

//==============================================================================
DATA_OPER::DATA_OPER()
{
    buildChannelRows();
    buildControllerRows();
    buildGlobalRows();
    buildChannelMessageRows();

    for (int i = 0; i < numParameters; ++i)
        values.set (i, initialValue (i));
}

void DATA_OPER::setRow (int index, int kind, int group, int sub, int rowChannel, int display)
{
    const auto range = rangeOf (index);
    sendKind[index]       = kind;
    parameterGroup[index] = group;
    subIndex[index]       = sub;
    channel[index]        = (juce::uint8) rowChannel;
    minimum[index]        = range.minimum;
    maximum[index]        = range.maximum;
    displayCode[index]    = display;
}

void DATA_OPER::buildChannelRows()
{
    for (int ch = 0; ch < 16; ++ch)
    {
        for (int slot = 0; slot < slotsPerChannel; ++slot)
        {
            const auto& row = channelSlots[slot];
            const auto index = channelRow (ch, slot);
            setRow (index, row.sendKind, channelGroup, slot, ch, row.displayCode);
            caption[index] = juce::String (row.captionCode);
        }
    }
}

void DATA_OPER::buildControllerRows()
{
    for (int ch = 0; ch < 16; ++ch)
    {
        for (int number = 0; number < 128; ++number)
        {
            const auto index = firstController + ch * 128 + number;
            setRow (index, controllerValue, controllerGroup, number, ch, 0);
            controller[index] = number;
        }
    }
}

void DATA_OPER::buildGlobalRows()
{
    for (int i = 0; i < 10; ++i)
    {
        const auto& row = globalRows[i];
        setRow (firstGlobal + i, row.sendKind, globalGroup, i, 0, row.displayCode);
        caption[firstGlobal + i] = juce::String (row.captionCode);
    }
}

void DATA_OPER::buildChannelMessageRows()
{
    for (int ch = 0; ch < 16; ++ch)
    {
        setRow (firstPitchBend + ch, pitchBend, pitchBendGroup, 0, ch, 0);
        setRow (firstPressure + ch, channelPressure, pressureGroup, 0, ch, 0);

        for (int note = 0; note < 128; ++note)
            setRow (firstAfterTouch + ch * 128 + note, polyAfterTouch, afterTouchGroup, note, ch, 0);
    }
}

int DATA_OPER::initialValue (int index) noexcept
{
    if (! isValidIndex (index))
        return 0;

    if (index < firstController)
        return channelSlots[index % slotsPerChannel].initialValue;

    if (index >= firstGlobal && index < firstPitchBend)
        return globalRows[index - firstGlobal].initialValue;

    if (index >= firstPitchBend && index < firstPressure)
        return pitchBendCentre;

    return 0;
}

DATA_OPER::Range DATA_OPER::rangeOf (int index) noexcept
{
    if (! isValidIndex (index))
        return { 0, 0 };

    if (index < firstController)
        return { channelSlots[index % slotsPerChannel].minimum, channelSlots[index % slotsPerChannel].maximum };

    if (index >= firstGlobal && index < firstPitchBend)
        return { globalRows[index - firstGlobal].minimum, globalRows[index - firstGlobal].maximum };

    if (index >= firstPitchBend && index < firstPressure)
        return { 0, 16383 };

    return { 0, 127 };
}

int DATA_OPER::limitTakenValue (int index, int value, int current) noexcept
{
    if (index < firstController && index % slotsPerChannel == programSlot && value == noProgramChange)
        return value;

    if (index == modeIndex)
        return namesPlayingMode (value) ? juce::jmax (value, programMode) : current;

    auto range = rangeOf (index);

    if (index >= firstAuxOverride && index < multiHighIndex)
        range = auxOverrideFieldRanges[index - firstAuxOverride];

    return juce::jlimit (range.minimum, range.maximum, value);
}

//==============================================================================
juce::String DATA_OPER::getCaption (int index) const
{
    if (! juce::isPositiveAndBelow (index, numRows))
        return {};

    const juce::SpinLock::ScopedLockType sl (captionLock);
    return caption[index];
}

void DATA_OPER::setCaption (int index, const juce::String& newCaption)
{
    if (! juce::isPositiveAndBelow (index, numRows))
        return;

    // The old texts are released after the lock, so the lock covers pointer
    // swaps only. The row's name is built again when next asked for.
    juce::String old (newCaption), oldName;
    {
        const juce::SpinLock::ScopedLockType sl (captionLock);
        caption[index].swapWith (old);

        if (isValidIndex (index))
            hostName[index].swapWith (oldName);
    }
}

juce::String DATA_OPER::getHostName (int index) const
{
    if (! isValidIndex (index))
        return {};

    juce::String rowCaption;
    {
        const juce::SpinLock::ScopedLockType sl (captionLock);

        if (hostName[index].isNotEmpty())
            return hostName[index];

        rowCaption = caption[index];
    }

    const auto name = sameInEveryInstance (index, rowCaption) ? standingName (index, rowCaption)
                                                               : hostNameFor (index, rowCaption);
    const juce::SpinLock::ScopedLockType sl (captionLock);

    // Kept unless the caption was rewritten meanwhile: the copy held here
    // keeps the old caption's text alive, so its address names it alone.
    if (hostName[index].isEmpty() && caption[index].getCharPointer() == rowCaption.getCharPointer())
        hostName[index] = name;

    return hostName[index].isNotEmpty() ? hostName[index] : name;
}

bool DATA_OPER::sameInEveryInstance (int index, const juce::String& rowCaption) const
{
    // A controller row's caption is the program's once the program names it;
    // every other row keeps the caption it was built with.
    return parameterGroup[index] != controllerGroup || rowCaption.isEmpty();
}

/*  Every instance's rows are built alike, so a name that depends on nothing
    but the row is built once per process, when first asked for, and shared: a
    copy of a juce::String shares its text. A host's walk over a later
    instance's names then neither builds nor allocates. */
juce::String DATA_OPER::standingName (int index, const juce::String& rowCaption) const
{
    static std::mutex lock;
    static juce::String names[numParameters];

    const std::lock_guard<std::mutex> held (lock);

    if (names[index].isEmpty())
        names[index] = hostNameFor (index, rowCaption);

    return names[index];
}

juce::String DATA_OPER::captionText (int index) const
{
    return isValidIndex (index) ? captionTextFor (index, getCaption (index)) : juce::String();
}

juce::String DATA_OPER::captionTextFor (int index, const juce::String& rowCaption) const
{
    switch (parameterGroup[index])
    {
        case channelGroup:      return mixerCaption (rowCaption.getIntValue());
        case controllerGroup:   return rowCaption.isNotEmpty() ? rowCaption : "MIDI " + juce::String (subIndex[index]);
        case globalGroup:       return globalCaption (rowCaption.getIntValue());
        case pitchBendGroup:    return "Pitch Wheel";
        case pressureGroup:     return "Channel Pressure";
        case afterTouchGroup:   return "AfterTch. Nt " + juce::String (subIndex[index] + 1);
        default:                return {};
    }
}

// The pieces are appended in place to one roomy block, and the name kept is
// an exact copy of it: two allocations, not one for every piece.
juce::String DATA_OPER::hostNameFor (int index, const juce::String& rowCaption) const
{
    const auto channelNumber = channel[index] + 1;
    juce::String name;
    name.preallocateBytes (64);

    switch (parameterGroup[index])
    {
        case channelGroup:
        case controllerGroup:   name << captionTextFor (index, rowCaption) << " Ch." << channelNumber; break;
        case globalGroup:       name << captionTextFor (index, rowCaption); break;
        case pitchBendGroup:    name << "Pitch Wheel Ch." << channelNumber; break;
        case pressureGroup:     name << "Channel " << channelNumber << " Pressure"; break;
        case afterTouchGroup:   name << "AfterTch." << channelNumber << " Nt " << subIndex[index] + 1; break;
        default:                break;
    }

    return juce::String (name.getCharPointer());
}

juce::String DATA_OPER::globalCaption (int captionCode)
{
    const auto entry = captionCode - 400;
    return juce::isPositiveAndBelow (entry, (int) std::size (globalCaptionTexts)) ? juce::String (globalCaptionTexts[entry])
                                                                                  : juce::String();
}

juce::String DATA_OPER::mixerCaption (int captionCode)
{
    return ParDes::Captions_MIX (captionCode);
}

//==============================================================================
float DATA_OPER::normalise (int index, int value) const noexcept
{
    if (! isValidIndex (index))
        return 0.0f;

    const auto span = maximum[index] - minimum[index];

    if (span <= 0)
        return 0.0f;

    // In 64 bits: a value far outside the range must not overflow on its way to 0 or 1.
    return juce::jlimit (0.0f, 1.0f, (float) ((juce::int64) value - minimum[index]) / (float) span);
}

int DATA_OPER::denormalise (int index, float normalised) const noexcept
{
    if (! isValidIndex (index))
        return 0;

    if (! (normalised >= 0.0f))     // also catches NaN
        normalised = 0.0f;
    else if (normalised > 1.0f)
        normalised = 1.0f;

    const auto span = (float) (maximum[index] - minimum[index]);
    return minimum[index] + (int) std::nearbyint (span * normalised);
}
