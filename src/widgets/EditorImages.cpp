/*
 * Forwards to the controller state, which keeps both objects; callers get a borrowed pointer or
 * reference.
 */
#include "EditorImages.h"

#include "plugin/PluginProcessor.h"

VuxResor* EditorImages::holderOf (VareskAudioProcessor* processor)
{
    return processor != nullptr ? &processor->cntrState.vuxResor.built() : nullptr;
}

FeelAndLook& EditorImages::lookOf (VareskAudioProcessor& processor)
{
    return processor.cntrState.editorLook();
}
