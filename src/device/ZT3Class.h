#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/** The codec: factory bank loading, receive handlers, dump builder, object names, value texts and value menus. Holds every object store. */
class ZT3Class
{
public:
    ZT3Class() = default;
    ~ZT3Class() = default;

    //==============================================================================
    // Object names on the wire

    /** The byte that stands for a one-character text in an object name sent to
        the instrument: the character's code when it is 20 to 159, else 32, the
        blank (also for an empty text or a longer one). */
    static int fromASC (const juce::String& character)
    {
        const auto code = character.length() == 1 ? (int) character[0] : -1;
        return (code >= 20 && code <= 159) ? code : 32;
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZT3Class)
};
