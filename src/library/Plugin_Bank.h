#pragma once

#include "library/LibViewBase.h"
#include "library/PBM_Listener.h"
#include "library/Plugin_File.h"

//==============================================================================
/** The PRESET BANK view of the library window: the plug-in's 64 patches on
    the left and, for the slot last clicked, its 16 channel programs in the
    preview. The window's bank buttons act on it. Message thread only. */
class Plugin_Bank  : public LibViewBase
{
public:
    Plugin_Bank (VareskAudioProcessor& processor, juce::String libraryPath);
    ~Plugin_Bank() override = default;

    void Msg_Action (int requestId, int buttonId) override;
    void reportStatus() override;
    void Function_Preview() override;

    Plugin_File& list;
    LibListenerArray<PBM_Listener> listeners;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Plugin_Bank)
};
