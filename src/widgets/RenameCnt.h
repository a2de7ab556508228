#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class VuxBut;

//==============================================================================
/** The dark backdrop of the in-place rename field of the write dialog: a
    16-character text field over an OK (id 1111) and a Cancel (id 1113)
    button. The field opens with the current name selected; Return presses OK
    and Escape presses Cancel. The dialog registers itself as the buttons'
    listener. The backdrop owns its children. Message thread only.
*/
class RenameCnt  : public juce::Component
{
public:
    explicit RenameCnt (const juce::String& currentName);
    ~RenameCnt() override;

    void paint (juce::Graphics&) override;

    VuxBut* okButton = nullptr;
    VuxBut* cancelButton = nullptr;
    juce::TextEditor* nameEditor = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RenameCnt)
};
