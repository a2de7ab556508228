/*
 * Joins a list, a preview and a prompt into one view, while the derived class decides what
 * answers, status reports and previews mean. A change message from the list leads to reportStatus
 * and then Function_Preview; a button of the prompt leads through Msg_Action to answerYes or
 * answerNo with the request id. The prompt is built on first use and then kept.
 */
#include "LibViewBase.h"

#include "library/LibFileDialog.h"
#include "plugin/PluginProcessor.h"

LibViewBase::LibViewBase (VareskAudioProcessor& p, std::unique_ptr<LibListBase> list, juce::String path)
    : processor (p), libraryPath (std::move (path)), listComponent (std::move (list))
{
    addAndMakeVisible (*listComponent);
    listComponent->addChangeListener (this);
    addChildComponent (preview);
}

LibViewBase::~LibViewBase()
{
    listComponent->removeChangeListener (this);
}

void LibViewBase::getTextInput (juce::String title, juce::String text, juce::String first, juce::String second, int requestId)
{
    showPrompt (true, std::move (title), std::move (text), std::move (first), std::move (second), {}, requestId);
}

void LibViewBase::getMessBox (juce::String title, juce::String first, juce::String second, juce::String third, int requestId)
{
    showPrompt (false, std::move (title), {}, std::move (first), std::move (second), std::move (third), requestId);
}

void LibViewBase::showPrompt (bool withTextField, juce::String title, juce::String text, juce::String first,
                              juce::String second, juce::String third, int requestId)
{
    if (prompt == nullptr)
    {
        prompt = std::make_unique<TextInputCont>();
        addChildComponent (*prompt);
    }

    // The kept prompt is set up afresh each time: the view must not be registered twice, and
    // hidePrompt has moved the bounds away.
    prompt->listeners.addIfNotAlreadyThere (this);
    prompt->textField->setVisible (withTextField);
    prompt->setBounds (getLocalBounds());
    prompt->setVisible (true);
    prompt->showTextInp (title, text, first, second, third, requestId);
}

void LibViewBase::Msg_Action (int requestId, int buttonId)
{
    // The answer would act on the list while the window's file dialog still
    // works on it (an export of a list the answer empties).
    if (LibFileDialog::isOpenFor (*this))
        return;

    // Only the last branch hides the prompt here; after an answer that is left to the derived
    // view.
    if (buttonId == TextInputCont::okId)
        answerYes (requestId);
    else if (buttonId == TextInputCont::noId)
        answerNo (requestId);
    else
        hidePrompt();
}

void LibViewBase::hidePrompt()
{
    if (prompt == nullptr)
        return;

    prompt->setVisible (false);
    prompt->setBounds (-100, -100, 50, 50);
}

juce::String LibViewBase::promptText() const
{
    return prompt != nullptr ? prompt->textField->getText() : juce::String();
}

// The list's words only say that a row was clicked: the selection is read
// from the list itself.
void LibViewBase::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != listComponent.get())
        return;

    WidgetEvents::take (listComponent->eventQueue);
    // A listener of the status report may delete this view, so Function_Preview runs only if it is
    // still there.
    juce::Component::SafePointer<LibViewBase> alive (this);
    reportStatus();

    if (alive != nullptr)
        Function_Preview();
}

void LibViewBase::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff373535));
    g.setColour (juce::Colour (0xff0a0a0a));
    g.fillRect (0, 4, getWidth(), 2);
}

void LibViewBase::resized()
{
    const int rowHeight = listComponent->rowHeight;
    // Whole rows only: with a row height of 20 and a view 528 high, 508 / 20 gives 25 rows, so the
    // list is 500 high.
    const int height = juce::jmax (0, (getHeight() - 20) / rowHeight * rowHeight);
    listComponent->setBounds (20, 10, 334, height);
    listComponent->splitPosition = 302;
    reportStatus();
}

void LibViewBase::placePreview (int width)
{
    const auto& list = *listComponent;
    // This reads the list's bounds, so the list must be laid out first; after resized the preview
    // starts at x 364.
    preview.setBounds (list.getRight() + 10, list.getY(), width, 520);
}
