#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/**
    Recognises the host application from its executable's path. The code decides
    whether the latency mode kept in the settings is used (only under code 6).
*/
class Plugin_Host_Type
{
public:
    /** The code of the process's host, worked out once and kept. */
    static int getHostType();

    /** The code for a host executable's full path; 0 for an unknown host. */
    static int hostTypeFor (const juce::String& fullPath);
};
