/*
 * Builds a text field above two buttons and routes the field's Return and Escape keys through
 * those buttons, so the listener registered on them handles keys and clicks alike. The children
 * are raw pointers that live until the destructor deletes them.
 */
#include "RenameCnt.h"

#include "widgets/PromptField.h"
#include "widgets/VuxBut_ZT4.h"

RenameCnt::RenameCnt (const juce::String& currentName)
{
    setSize (216, 43);

    nameEditor = new juce::TextEditor();
    nameEditor->setBounds (0, 0, 216, 24);
    nameEditor->setReadOnly (false);
    nameEditor->setCaretVisible (true);
    nameEditor->setColour (juce::TextEditor::highlightColourId, juce::Colour (0x40ffffff));
    nameEditor->setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    nameEditor->setInputRestrictions (16);      // the instrument keeps 16 characters of a name
    PromptField::propose (*nameEditor, currentName);
    addAndMakeVisible (nameEditor);

    okButton = new VuxBut ("OK", 1111, 140, false, 12.0f, 20);
    okButton->SetPosition (166, 26, 50, 18);
    addAndMakeVisible (okButton);

    cancelButton = new VuxBut ("Cancel", 1113, 140, false, 12.0f, 20);
    cancelButton->SetPosition (0, 26, 50, 18);
    addAndMakeVisible (cancelButton);

    PromptField::answerKeys (*nameEditor, [this] { okButton->press(); }, [this] { cancelButton->press(); });
}

RenameCnt::~RenameCnt()
{
    // Adding a child does not pass ownership to the component, so each is deleted here. Counting
    // down keeps the remaining indexes valid as removals shorten the list.
    for (int i = getNumChildComponents(); --i >= 0;)
    {
        auto* child = getChildComponent (i);
        removeChildComponent (child);
        delete child;
    }
}

void RenameCnt::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff221414));
}
