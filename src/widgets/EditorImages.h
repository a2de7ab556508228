#pragma once

class FeelAndLook;
class VareskAudioProcessor;
class VuxResor;

//==============================================================================
/** The pictures a processor's controller state keeps for every editor, for the
    widgets that need them and nothing else of the state: they include this
    instead of the whole controller state. Message thread only. */
namespace EditorImages
{
    /** The processor's image holder, loaded on first use; nullptr without a processor. */
    VuxResor* holderOf (VareskAudioProcessor* processor);

    /** The processor's look, built (with the image holder) on first use. */
    FeelAndLook& lookOf (VareskAudioProcessor& processor);
}
