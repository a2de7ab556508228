#pragma once

#include <juce_core/juce_core.h>

/** The values of a settings file's text, in order (MidiCntrState::parseSettingsText).
    When bytesLookedAt is given, the bytes the marker searches examined are
    added to it: a file of any number of records is read in one pass. */
juce::StringArray parseSettingsRecords (const juce::String& text, size_t* bytesLookedAt = nullptr);
