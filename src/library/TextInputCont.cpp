/*
 * Shows one question at a time and passes on its answer. showTextInp stores the request id, fills
 * the field and the captions and lays the buttons out again. A click or an answering key then ends
 * in LibBut_Clicked, which sends the stored id together with the button's id to the listeners.
 */
#include "TextInputCont.h"

#include "widgets/PromptField.h"

namespace
{
    constexpr int answerTop = 116, answerPitch = 120;

    void giveText (LibBut& button, const juce::String& text)
    {
        if (text.isNotEmpty())
            button.text = text;

        // Visibility is set each time, so a button hidden by one question comes back with the next
        // one that gives it a text.
        button.setVisible (text.isNotEmpty());
    }

    void place (LibBut& button, int x)
    {
        button.setBounds (x, answerTop, LibButSize::width, LibButSize::height);
        // setBounds repaints nothing when the bounds stay the same, yet the caption may have
        // changed.
        button.repaint();
    }
}

TextInputCont::TextInputCont()
{
    textField = std::make_unique<juce::TextEditor>();
    textField->setMultiLine (false, false);
    textField->setReturnKeyStartsNewLine (false);
    textField->setReadOnly (false);
    textField->setCaretVisible (true);
    textField->setScrollbarsShown (true);
    textField->setPopupMenuEnabled (true);
    // The buttons do not exist yet, so the lambdas look them up when a key is pressed. Keys then
    // take the same route as clicks.
    PromptField::answerKeys (*textField, [this] { LibBut_Clicked (okButton.get(), okId); },
                             [this] { LibBut_Clicked (cancelButton.get(), cancelId); });
    addAndMakeVisible (*textField);

    auto makeButton = [this] (const char* caption, int id, bool visible)
    {
        auto button = std::make_unique<LibBut> (caption, id, 12.0f);
        button->listeners.addIfNotAlreadyThere (this);
        addChildComponent (*button);
        button->setVisible (visible);
        return button;
    };

    okButton = makeButton ("OK", okId, true);
    cancelButton = makeButton ("Cancel", cancelId, false);
    noButton = makeButton ("NO", noId, false);

    message = std::make_unique<juce::Label>();
    message->setFont (juce::Font (27.0f));
    message->setJustificationType (juce::Justification::centred);
    message->setEditable (false, false, false);
    message->setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
    addAndMakeVisible (*message);

    // This comes last because it triggers resized(), which uses the field, the label and all three
    // buttons.
    setSize (600, 400);
}

TextInputCont::~TextInputCont() = default;

void TextInputCont::showTextInp (juce::String messageText, juce::String text, juce::String first,
                                 juce::String second, juce::String third, int request)
{
    message->setText (messageText, juce::dontSendNotification);
    PromptField::propose (*textField, text);
    requestId = request;

    giveText (*cancelButton, first);
    giveText (*okButton, second);
    giveText (*noButton, third);
    // The size has not changed, so the layout must be called for directly: it depends on whether
    // the NO button is visible.
    resized();

    // A question with a text field takes the keys at once.
    if (textField->isVisible() && isShowing())
        textField->grabKeyboardFocus();
}

void TextInputCont::LibBut_Clicked (LibBut*, int id)
{
    callLastFirst (*this, listeners, [this, id] (textmsgListener& l) { l.Msg_Action (requestId, id); });
}

void TextInputCont::paint (juce::Graphics& g)
{
    g.fillAll (background);
}

// A hidden cancel button keeps its slot, so a question with only OK shows it
// right of an empty place; the NO button keeps its place while hidden.
void TextInputCont::resized()
{
    const int w = getWidth();
    textField->setBounds ((w - 280) / 2, 64, 280, 24);
    message->setBounds (20, 24, w - 40, 30);

    if (noButton->isVisible())
    {
        // At the initial width of 600 this is (600 - 340) / 2 = 130, so the buttons start at 130,
        // 250 and 370.
        const int left = (w - 340) / 2;
        place (*cancelButton, left);
        place (*noButton, left + answerPitch);
        place (*okButton, left + 2 * answerPitch);
    }
    else
    {
        // At a width of 600 this is 190, so the two places start at 190 and 310.
        const int left = (w - 220) / 2;
        place (*cancelButton, left);
        place (*okButton, left + answerPitch);
    }
}
