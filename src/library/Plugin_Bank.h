#pragma once

#include "library/LibViewBase.h"
#include "library/PBM_Listener.h"
#include "library/Plugin_File.h"

//==============================================================================
/** The PRESET BANK view of the library window: the plug-in's 64 patches on
    the left and, for the slot last clicked, its 16 channel programs in the
    preview. The window's bank buttons call its operations; the prompt's
    answers come to Msg_Action. Every change goes straight into the
    processor's bank, so the view saves nothing when it closes. Message
    thread only. */
class Plugin_Bank  : public LibViewBase
{
public:
    Plugin_Bank (VareskAudioProcessor& processor, juce::String libraryPath);
    ~Plugin_Bank() override = default;

    /** Prompt requests, by the button that opens them. */
    enum Request { renameRequest = 1203, loadRequest = 1211, setCurrentRequest = 1216 };

    /** SET CURRENT: asks for the name under which the current state goes
        into the selected slot. */
    void Function_SetCurrent();

    /** RENAME: asks for the selected slot's new name. */
    void Function_Rename();

    /** LOAD BANK: asks "Save changes?" first while the bank is modified. */
    void Function_LoadAs();

    /** SAVE BANK. */
    void Function_SaveAs();

    /** LOAD PRESET into the selected slot; the preview follows, also when
        the dialog was cancelled. */
    void Function_Load_FXPresetAs();

    /** SAVE PRESET of the selected slot, proposed under its name. */
    void Function_Save_FXPresetAs();

    /** APPLY: the selected slot becomes the current program, and the host's
        program display follows. */
    void Function_Apply();

    void reportStatus() override;
    void Function_Preview() override;

    /** The selected slot, or -1. */
    int selectedSlot() const;

    /** The name SET CURRENT proposes for a slot: its name, or "Untitled" for
        an empty slot or one whose name begins with "---". */
    static juce::String proposedName (const juce::String& slotName);

    /** The file name SAVE PRESET proposes for a slot's name. */
    static juce::String proposedFileName (const juce::String& slotName);

    Plugin_File& list;
    ListenerArray<PBM_Listener> listeners;

private:
    void answerYes (int requestId) override;
    void answerNo (int requestId) override;
    void storeCurrent();
    void loadBank (bool exportFirst);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Plugin_Bank)
};
