#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/** The codec: factory bank loading, receive handlers, dump builder, object names, value texts and value menus. Holds every object store. */
class ZT3Class
{
public:
    ZT3Class() = default;
    ~ZT3Class() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZT3Class)
};
