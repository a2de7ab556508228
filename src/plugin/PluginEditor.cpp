#include "PluginEditor.h"
#include "PluginProcessor.h"
#include "mainwindow/MainComp.h"

VareskAudioProcessorEditor::VareskAudioProcessorEditor (VareskAudioProcessor& p)
    : juce::AudioProcessorEditor (p), processor (p)
{
    // Built whole before it is registered: display updates may arrive from
    // the moment it is on the controller state's list (added once, under its lock).
    mainComp = new MainComp (p);
    mainComp->Constuct();
    p.cntrState.addStateListener (mainComp);

    addAndMakeVisible (mainComp);
    mainComp->setBounds (0, 0, 10, 10);
    mainComp->addChangeListener (this);

    resizeCorner = new juce::ResizableCornerComponent (this, &sizeLimits);
    addAndMakeVisible (resizeCorner);

    sizeLimits.setSizeLimits (452, 150, 1233, 1092);
    setConstrainer (&sizeLimits);
    setSize (p.editorWidth, p.editorHeight);

    p.addChangeListener (this);

    // A tooltip window polls the mouse all the time it exists.
    if (hasTooltips (*this))
        tooltipWindow = std::make_unique<juce::TooltipWindow>();
}

bool VareskAudioProcessorEditor::hasTooltips (juce::Component& root)
{
    if (auto* client = dynamic_cast<juce::TooltipClient*> (&root); client != nullptr && client->getTooltip().isNotEmpty())
        return true;

    for (auto* child : root.getChildren())
        if (hasTooltips (*child))
            return true;

    return false;
}

VareskAudioProcessorEditor::~VareskAudioProcessorEditor()
{
    processor.removeChangeListener (this);
    tooltipWindow = nullptr;
    deleteAllChildren();
    mainComp = nullptr;
    resizeCorner = nullptr;
}

void VareskAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void VareskAudioProcessorEditor::resized()
{
    if (mainComp != nullptr)
        mainComp->setBounds (mainComp->getX(), mainComp->getY(), getWidth(), getHeight());

    if (resizeCorner != nullptr)
        resizeCorner->setBounds (getWidth() - 16, getHeight() - 16, 16, 16);

    processor.editorWidth = getWidth();
    processor.editorHeight = getHeight();
}

void VareskAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster*)
{
}
