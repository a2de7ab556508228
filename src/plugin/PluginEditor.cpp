#include "PluginEditor.h"
#include "PluginProcessor.h"
#include "mainwindow/MainComp.h"

namespace
{
    /** The large pictures of the window's first view, in the order its
        construction and first paint need them: the panel textures (after the
        font scan), the mixer's panel and slot icons, the splash on an
        instance's first opening, the mixer's knobs. */
    juce::StringArray firstViewPictureNames (bool withSplash)
    {
        juce::StringArray names { "FeelAndLook_qv6_color_bright", "FeelAndLook_qv6_color_dark", "FeelAndLook_qv6_color_panel",
                                  "FeelAndLook_mvpanel_gloss", "BrushedAl_topPortion_noGloss", "LCD_Cat_sm_lcd_catSm" };
        if (withSplash)
            names.add ("AboutPanel_m77_1024x768");

        names.add ("VuxResor_m77_knob_108");
        return names;
    }
}

VareskAudioProcessorEditor::VareskAudioProcessorEditor (VareskAudioProcessor& p)
    : juce::AudioProcessorEditor (p), processor (p),
      firstViewPictures (std::make_unique<PicturePrefetch> (firstViewPictureNames (! p.cntrState.splashShown)))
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
