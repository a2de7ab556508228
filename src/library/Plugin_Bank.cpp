/*
 * Runs the operations on the selected slot and on the whole bank. Those that need a name or a
 * confirmation only open a prompt; the work follows in answerYes or answerNo, picked by request
 * id, with the slot looked up again. The list does the reading, writing and locking, while this
 * view tells its listeners about the status and refreshes the preview. The view may be deleted
 * while a file dialog is open, so a SafePointer is tested afterwards before a member is touched.
 */
#include "Plugin_Bank.h"

#include "library/LibFileDialog.h"
#include "plugin/PluginProcessor.h"

// The base class is built first and receives a Plugin_File as its list component, which is what
// makes the cast to that type valid.
Plugin_Bank::Plugin_Bank (VareskAudioProcessor& p, juce::String path)
    : LibViewBase (p, std::make_unique<Plugin_File> (p, juce::File (path)), path),
      list (static_cast<Plugin_File&> (*listComponent))
{
    setSize (500, 600);
    reportStatus();
}

int Plugin_Bank::selectedSlot() const
{
    return juce::isPositiveAndBelow (list.selectedEntry, PlugBank::numSlots) ? list.selectedEntry : -1;
}

juce::String Plugin_Bank::proposedName (const juce::String& slotName)
{
    // Trimming serves only the test for a blank name; any other name is proposed with its spaces.
    return slotName.trim().isEmpty() || slotName.startsWith ("---") ? juce::String ("Untitled") : slotName;
}

juce::String Plugin_Bank::proposedFileName (const juce::String& slotName)
{
    const auto legal = juce::File::createLegalFileName (slotName.trim()).trim();
    return legal.isEmpty() ? juce::String ("Untitled") : legal;
}

//==============================================================================
void Plugin_Bank::Function_SetCurrent()
{
    const int slot = selectedSlot();

    if (slot >= 0)
        getTextInput ("Arrangement name: ", proposedName (list.slotName (slot)),
                      "CANCEL", "OK", setCurrentRequest);
}

void Plugin_Bank::Function_Rename()
{
    const int slot = selectedSlot();

    if (slot < 0)
        return;

    const auto name = list.slotName (slot).trim();
    getTextInput ("Rename " + name + ":", name, "CANCEL", "OK", renameRequest);
}

void Plugin_Bank::Function_LoadAs()
{
    juce::Component::SafePointer<Plugin_Bank> alive (this);

    // A modified bank is not replaced here: YES and NO lead to loadBank through loadRequest.
    if (list.modified)
        getMessBox ("Save changes?", "CANCEL", "YES", "NO", loadRequest);
    else
        list.Load_PlugBank_As();

    if (alive != nullptr)
        reportStatus();
}

void Plugin_Bank::Function_SaveAs()
{
    juce::Component::SafePointer<Plugin_Bank> alive (this);
    list.SaveAs_FXBankFile();

    if (alive != nullptr)
        reportStatus();
}

void Plugin_Bank::Function_Load_FXPresetAs()
{
    const int slot = selectedSlot();

    if (slot < 0)
        return;

    // The slot was taken before the dialog opens, so the file goes to the slot that was selected
    // when the operation began.
    juce::Component::SafePointer<Plugin_Bank> alive (this);
    juce::File chosen;
    const bool picked = LibFileDialog::choose (*this, Plugin_File::openMode, Plugin_File::openPresetKind, {}, chosen);

    if (alive == nullptr)
        return;

    if (picked)
        list.Load_FXPreset_File (chosen, slot);

    Function_Preview();
}

void Plugin_Bank::Function_Save_FXPresetAs()
{
    const int slot = selectedSlot();

    if (slot < 0)
        return;

    juce::Component::SafePointer<Plugin_Bank> alive (this);
    juce::File chosen;
    const auto name = proposedFileName (list.slotName (slot));

    // The order of the tests matters: alive can tell whether the view survived only after choose
    // has returned.
    if (LibFileDialog::choose (*this, Plugin_File::saveMode, Plugin_File::savePresetKind, name, chosen) && alive != nullptr)
        list.Save_FXPreset_File (chosen, slot);
}

void Plugin_Bank::Function_Apply()
{
    const int slot = selectedSlot();

    if (slot < 0)
        return;

    // The program is switched before the host is told, so a host that asks in response gets the
    // new one.
    processor.setCurrentProgram (slot);
    processor.updateHostDisplay (juce::AudioProcessorListener::ChangeDetails().withProgramChanged (true));
}

//==============================================================================
void Plugin_Bank::answerYes (int requestId)
{
    switch (requestId)
    {
        case renameRequest:
            hidePrompt();

            // An empty text renames nothing, because renameSlot ignores it.
            if (const int slot = selectedSlot(); slot >= 0)
                list.renameSlot (slot, promptText());

            reportStatus();
            Function_Preview();
            break;

        case loadRequest:
            // The prompt is hidden before the dialogs open, because the view may be gone when
            // loadBank returns.
            hidePrompt();
            loadBank (true);
            break;

        case setCurrentRequest:
            storeCurrent();
            reportStatus();
            Function_Preview();
            hidePrompt();
            break;

        default:
            hidePrompt();
            break;
    }
}

void Plugin_Bank::answerNo (int requestId)
{
    hidePrompt();

    // NO loads without exporting first; for the other requests it just closes the prompt.
    if (requestId == loadRequest)
        loadBank (false);
}

// The user is offered to export the bank before it is replaced; when that
// export does not happen, nothing is replaced, so nothing is lost.
void Plugin_Bank::loadBank (bool exportFirst)
{
    juce::Component::SafePointer<Plugin_Bank> alive (this);

    // A false result covers a cancelled dialog, a failed write and a view deleted meanwhile, so
    // alive is tested before the status is reported.
    if (exportFirst && ! list.SaveAs_FXBankFile())
    {
        if (alive != nullptr)
            reportStatus();

        return;
    }

    if (alive == nullptr)
        return;

    list.Load_PlugBank_As();

    if (alive != nullptr)
        reportStatus();
}

void Plugin_Bank::storeCurrent()
{
    const int slot = selectedSlot();

    if (slot < 0)
        return;

    const auto text = promptText();
    // Unlike a rename, an empty answer still changes the slot, under the name "Untitled".
    list.storeCurrentValues (slot, text.isNotEmpty() ? text : juce::String ("Untitled"));
}

//==============================================================================
void Plugin_Bank::reportStatus()
{
    callLastFirst (*this, listeners, [] (PBM_Listener& l) { l.KEEP_PBM_STATUS (0); });
}

void Plugin_Bank::Function_Preview()
{
    const int slot = selectedSlot();

    if (slot < 0)
        return;

    // This is a copy read under the lock, and it must stay in scope while fillFromPatch reads
    // through its pointer.
    const auto patch = list.slotRecord (slot);

    placePreview (340);
    preview.fillFromPatch (list.slotName (slot), static_cast<const juce::uint8*> (patch.getData()),
                           *processor.cntrState.zt3.programBank);
    preview.reveal();
}
