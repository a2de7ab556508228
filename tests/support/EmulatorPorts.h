#pragma once

// The emulated instrument's ports by the names the port lists show.

#include "emulator/EmulatedInstrument.h"

inline const juce::String emulatorIn = EmulatedInstrument::inputPortName, emulatorOut = EmulatedInstrument::outputPortName;
