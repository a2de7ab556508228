#pragma once

#include "library/LibButListener.h"
#include "library/LibListBase.h"
#include "library/LibPreview.h"
#include "library/TextInputCont.h"

class VareskAudioProcessor;

//==============================================================================
/** What the library window's two views share: the list on the left, the
    preview beside it, the in-window prompt, their paint and layout, and the
    status call that lets the window show the buttons that apply.

    LibClass (the arrangement library) and Plugin_Bank (the plug-in's 64
    patches) derive from it. Message thread only. */
class LibViewBase  : public juce::Component,
                     public LibButListener,
                     public textmsgListener,
                     public juce::ChangeListener,
                     public juce::ChangeBroadcaster
{
public:
    LibViewBase (VareskAudioProcessor& processor, std::unique_ptr<LibListBase> list, juce::String libraryPath);
    ~LibViewBase() override;

    /** The prompt with its text field, the text in it and two buttons. */
    void getTextInput (juce::String title, juce::String text, juce::String first, juce::String second, int requestId);

    /** The prompt without a text field, with up to three buttons. */
    void getMessBox (juce::String title, juce::String first, juce::String second, juce::String third, int requestId);

    /** Hides the prompt (invisible, parked at (-100, -100, 50, 50)). */
    void hidePrompt();

    /** Tells the view's listeners that the list's state may have changed. */
    virtual void reportStatus() = 0;

    /** Fills and shows the preview for the list's selection. */
    virtual void Function_Preview() = 0;

    /** The prompt's answer: OK or YES, NO, or anything else (CANCEL), which
        only hides the prompt. */
    void Msg_Action (int requestId, int buttonId) override;

    void LibBut_Clicked (LibBut*, int) override {}
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    VareskAudioProcessor& processor;
    juce::String libraryPath;
    std::unique_ptr<LibListBase> listComponent;
    LibPreview preview;
    std::unique_ptr<TextInputCont> prompt;

protected:
    /** What each view does with OK/YES and NO to its own requests. */
    virtual void answerYes (int requestId) = 0;
    virtual void answerNo (int requestId) = 0;

    /** The preview's place right of the list, 520 high. */
    void placePreview (int width);

    /** The prompt's editor text ("" when there is no prompt). */
    juce::String promptText() const;

private:
    void showPrompt (bool withTextField, juce::String title, juce::String text, juce::String first,
                     juce::String second, juce::String third, int requestId);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibViewBase)
};
