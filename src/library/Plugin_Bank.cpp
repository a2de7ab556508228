#include "Plugin_Bank.h"

#include "plugin/PluginProcessor.h"

Plugin_Bank::Plugin_Bank (VareskAudioProcessor& p, juce::String path)
    : LibViewBase (p, std::make_unique<Plugin_File> (p, juce::File (path)), path),
      list (static_cast<Plugin_File&> (*listComponent))
{
    setSize (500, 600);
    reportStatus();
}

void Plugin_Bank::Msg_Action (int, int)
{
    hidePrompt();
}

void Plugin_Bank::reportStatus()
{
    callLastFirst (*this, listeners, [] (PBM_Listener& l) { l.KEEP_PBM_STATUS (0); });
}

void Plugin_Bank::Function_Preview()
{
    const int slot = list.selectedEntry;

    if (! juce::isPositiveAndBelow (slot, PlugBank::numSlots))
        return;

    auto& bank = processor.cntrState.plugBank;
    juce::MemoryBlock patch;
    bank.get_Program_MB (slot, patch);

    placePreview (340);
    preview.fillFromPatch (bank.Get_Program_Name (slot), static_cast<const juce::uint8*> (patch.getData()),
                           *processor.cntrState.zt3.programBank);
    preview.reveal();
}
