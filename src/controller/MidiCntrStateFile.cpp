// The settings file, the port file and the whole-file writer of the controller.

#include "MidiCntrState.h"
#include "SettingsText.h"
#include "controller/Plugin_Host_Type.h"
#include "library/FileMan.h"
#include "library/KeptFile.h"

#include <string_view>

namespace
{
    /** The settings slot of user delay i: 11-16 by rate code, 18 the USER mode's. */
    int userDelaySlot (int i) noexcept
    {
        return i < 6 ? MidiCntrState::firstUserDelaySlot + i : MidiCntrState::modeUserDelaySlot;
    }

    constexpr int settingsFileSlots = 55;
    constexpr int appendedSlots = 32;
    constexpr int latencyMarker = 333;
    constexpr int firstStartLatencyMode = 402;

    constexpr const char* settingsDefaults[settingsFileSlots] =
    {
        "1.0.0 - 0 0 0", "-1", "-1", "-1", "100", "0", "", "", "1", "0",     //  0- 9
        "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",                    // 10-19
        "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",                    // 20-29
        "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",                    // 30-39
        "0", "0", "0", "0", "0", "0", "0", "1", "0", "0",                    // 40-49
        "0", "0", "0", "0", "0"                                              // 50-54
    };

    constexpr char recordOpen[] = "^|";
    constexpr char recordClose[] = "|^";

    // The port file: each name followed by its own separator byte.
    constexpr char portSeparators[3] = { 0x0F, 0x10, 0x11 };

    int lastIndexOfByte (const juce::MemoryBlock& data, juce::uint8 value)
    {
        for (auto i = (int) data.getSize(); --i >= 0;)
            if ((juce::uint8) data[i] == value)
                return i;

        return -1;
    }

    /** A name's bytes as text, up to the first zero byte. Names are kept as UTF-8;
        a file from an older writer that stored one byte per character is read as
        Latin-1, so such a name still matches its device. */
    juce::String nameFromBytes (const char* bytes, int numBytes)
    {
        numBytes = (int) ::strnlen (bytes, (size_t) juce::jmax (0, numBytes));

        if (juce::CharPointer_UTF8::isValidString (bytes, numBytes))
            return juce::String::fromUTF8 (bytes, numBytes);

        juce::String text;
        text.preallocateBytes ((size_t) numBytes * 2);

        for (int i = 0; i < numBytes; ++i)
            text += (juce::juce_wchar) (juce::uint8) bytes[i];

        return text;
    }
}

//==============================================================================
juce::String MidiCntrState::ArrayToString (juce::StringArray values)
{
    // Into a stream: a string grown by appending copies itself at every step.
    juce::MemoryOutputStream text;

    for (auto& value : values)
        text << recordOpen << value << recordClose;

    return text.toUTF8();
}

void MidiCntrState::INI_Defaults()
{
    iniSettings = juce::StringArray (settingsDefaults, settingsFileSlots);
}

/*  Each record is the text between the first opening and the first closing
    marker at or after the end of the record before it. Walked in the UTF-8
    bytes, and each marker's position kept while it lies ahead, so that a file
    of any number of records is read in one pass. */
juce::StringArray parseSettingsRecords (const juce::String& text, size_t* bytesLookedAt)
{
    juce::StringArray values;
    const std::string_view bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());

    if (text.length() < 6)
        return values;

    // A search examines the bytes from where it starts to the end of the
    // marker it finds, or to the end of the text.
    const auto find = [&] (std::string_view marker, size_t from)
    {
        const auto at = bytes.find (marker, from);

        if (bytesLookedAt != nullptr)
            *bytesLookedAt += (at == std::string_view::npos ? bytes.size() : at + marker.size()) - from;

        return at;
    };

    auto open = std::string_view::npos, close = std::string_view::npos;
    bool openAhead = false, closeAhead = false;

    for (size_t pos = 0; pos < bytes.size();)
    {
        if (! openAhead)
            open = find (recordOpen, pos);

        if (! closeAhead)
            close = find (recordClose, pos);

        if (open == std::string_view::npos || close == std::string_view::npos || close == 0)
            break;

        const auto start = open + 2;
        values.add (close > start ? juce::String::fromUTF8 (bytes.data() + start, (int) (close - start)) : juce::String());
        pos = close + 1;
        openAhead = open >= pos;
        closeAhead = false;
    }

    return values;
}

juce::StringArray MidiCntrState::parseSettingsText (const juce::String& text)
{
    return parseSettingsRecords (text);
}

int MidiCntrState::readSettingNumber (const juce::String& text)
{
    auto p = text.getCharPointer();
    const bool negative = *p == '-';

    if (*p == '-' || *p == '+')
        ++p;

    juce::int64 value = 0;

    while (p.isDigit() && value <= std::numeric_limits<int>::max())
        value = value * 10 + (p.getAndAdvance() - '0');

    value = juce::jmin (value, (juce::int64) std::numeric_limits<int>::max());
    return (int) (negative ? -value : value);
}

int MidiCntrState::getSettingNumber (int slot) const
{
    return readSettingNumber (iniSettings[slot]);
}

// A file that is there but cannot be read leaves the defaults in use and is
// never written over (KeptFile), so the user's settings survive a run that
// could not see them.
void MidiCntrState::ReadWriteIni (int mode)
{
    if (mode == 1)
    {
        // A save with nothing loaded (the file went, or was never read) writes
        // the current values, completed with the defaults if there are none.
        if (iniSettings.isEmpty())
            INI_Defaults();

        settingsFile->save (ArrayToString (iniSettings));
        return;
    }

    juce::MemoryBlock content;
    const auto found = settingsFile->load (content);
    const auto values = parseSettingsText (content.toString());

    if (found == WholeFile::Found::content && values.size() > 2)
    {
        iniSettings.clearQuick();

        for (int i = 0; i < juce::jmin (values.size(), settingsFileSlots); ++i)
            iniSettings.add (values[i]);
    }
    else
    {
        // An empty or foreign file gets the defaults, written at the next save.
        INI_Defaults();

        if (found == WholeFile::Found::content)
            settingsFile->forgetLoaded();
    }

    // First start: the defaults are written at once.
    if (found == WholeFile::Found::nothing)
        settingsFile->save (ArrayToString (iniSettings));

    while (iniSettings.size() < settingsFileSlots)
        iniSettings.add ("0");
}

void MidiCntrState::SaveFiles (juce::MemoryBlock& data, const juce::File& file)
{
    FileMan::writeWholeFile (file, data);
}

//==============================================================================
void MidiCntrState::loadSettingsAtStartUp()
{
    ReadWriteIni (0);

    for (int i = 0; i < appendedSlots; ++i)
        iniSettings.add ("0");

    if (! juce::isPositiveAndNotGreaterThan (getSettingNumber (midiChannelSlot) - 1, 15))
        iniSettings.set (midiChannelSlot, "1");

    globalMidiChannel = 1;
}

void MidiCntrState::applySettingsAfterPorts (int hostCode)
{
    clockOption = getSettingNumber (clockSlot) == 1;
    programChangeOption = getSettingNumber (programChangeSlot) == 1;

    if (getSettingNumber (latencyMarkerSlot) != latencyMarker)
    {
        iniSettings.set (latencyMarkerSlot, juce::String (latencyMarker));

        for (int slot = firstUserDelaySlot; slot < latencyModeSlot; ++slot)
            iniSettings.set (slot, "0");

        iniSettings.set (latencyModeSlot, juce::String (firstStartLatencyMode));
        iniSettings.set (modeUserDelaySlot, "0");
    }

    // Only the host of code 6 gets the stored mode; every other host sends with
    // the user delay of its rate code.
    hostFlag = hostCode == 6 ? 1 : 0;
    latencyMode = hostFlag == 1 ? getSettingNumber (latencyModeSlot) : 0;

    // Held to what the MIDI window's slider offers: a huge delay from a
    // damaged file would hold back every edit for days.
    for (int i = 0; i < UserDelayList::numEntries; ++i)
        userLatency.set (i, juce::jlimit (0, UserDelayList::maxDelayMs, getSettingNumber (userDelaySlot (i))));
}

void MidiCntrState::keepLatencyChoice (int mode, const juce::Array<int>& userDelays)
{
    // Only the host whose buffer range is chosen by mode reads the mode at
    // start-up; under any other host the stored mode stays as it was.
    if (hostFlag == 1)
    {
        latencyMode = mode;
        iniSettings.set (latencyModeSlot, juce::String (mode));
    }

    for (int i = 0; i < UserDelayList::numEntries; ++i)
    {
        userLatency.set (i, userDelays[i]);
        iniSettings.set (userDelaySlot (i), juce::String (userDelays[i]));
    }
}

//==============================================================================
void MidiCntrState::SavePortStrings()
{
    juce::MemoryBlock bytes;

    for (int i = 0; i < 3; ++i)
    {
        const auto name = portNames[i].toUTF8();
        bytes.append (name.getAddress(), name.sizeInBytes() - 1);
        bytes.append (portSeparators + i, 1);
    }

    portFile->save (bytes);
}

void MidiCntrState::ReadWritePorts (int mode)
{
    if (portNames.size() <= 2)
        for (int i = 0; i < 3; ++i)
            portNames.add (noPortName);

    if (mode == 1)
    {
        SavePortStrings();
        return;
    }

    juce::MemoryBlock bytes;
    const auto found = portFile->load (bytes);

    if (found == WholeFile::Found::unreadable)
        return;

    // A first start, or a file too short to name anything, gets the names in use.
    if (found == WholeFile::Found::nothing || bytes.getSize() < 3)
    {
        SavePortStrings();
        return;
    }

    const auto firstEnd = lastIndexOfByte (bytes, (juce::uint8) portSeparators[0]);
    const auto secondEnd = lastIndexOfByte (bytes, (juce::uint8) portSeparators[1]);

    if (firstEnd < 1 || secondEnd < 1)
        return;

    const auto* data = static_cast<const char*> (bytes.getData());
    const auto inputName = nameFromBytes (data, firstEnd);

    // A second separator before the first leaves no room for a second name.
    const auto outputName = secondEnd > firstEnd ? nameFromBytes (data + firstEnd + 1, secondEnd - firstEnd - 1)
                                                 : juce::String();

    portNames.set (0, inputName);
    portNames.set (1, outputName);
}
