#pragma once

// A processor's parameter values as the tests compare them.

#include "plugin/PluginProcessor.h"

#include <vector>

/** Every parameter value, in row order. */
inline std::vector<int> valuesOf (VareskAudioProcessor& processor)
{
    std::vector<int> values;

    for (int i = 0; i < processor.cntrState.dataOper.values.size(); ++i)
        values.push_back (processor.cntrState.dataOper.values[i]);

    return values;
}
