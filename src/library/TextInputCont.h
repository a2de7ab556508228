#pragma once

#include "library/LibBut.h"
#include "library/textmsgListener.h"

//==============================================================================
/** The prompt with which the library window's views ask inside the window: a
    message, an optional one-line text field and up to three buttons. The
    button that answers is reported with the request id of the question shown
    to the textmsgListeners; the prompt never hides itself. In the text field
    the proposed text is selected, Return answers OK and Escape Cancel.

    Its owner adds it as a child covering itself, shows or hides the text
    field and calls showTextInp. Message thread only. */
class TextInputCont  : public juce::Component,
                       public LibButListener,
                       public juce::ChangeBroadcaster
{
public:
    TextInputCont();
    ~TextInputCont() override;

    /** Shows a question: the three texts go to the buttons with the ids 1202,
        1201 and 1200 in this order; an empty text hides its button and keeps
        the button's old text. */
    void showTextInp (juce::String message, juce::String text, juce::String first,
                      juce::String second, juce::String third, int requestId);

    void LibBut_Clicked (LibBut* button, int id) override;

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override    { return false; }
    void resized() override;

    enum ButtonId { noId = 1200, okId = 1201, cancelId = 1202 };

    ListenerArray<textmsgListener> listeners;
    std::unique_ptr<juce::TextEditor> textField;
    juce::Colour background { 0xff191919 };
    int requestId = 0;
    std::unique_ptr<LibBut> okButton, cancelButton, noButton;
    std::unique_ptr<juce::Label> message;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextInputCont)
};
