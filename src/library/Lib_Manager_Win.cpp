/*
 * Builds, raises and tears down a frameless window around a content component that it owns through
 * its own pointer.
 */
#include "Lib_Manager_Win.h"

namespace
{
    // setAlwaysOnTop ignores an unchanged value, so going off first makes the second call take
    // effect on an open window.
    void floatAbove (juce::Component& c)
    {
        c.setAlwaysOnTop (false);
        c.setAlwaysOnTop (true);
    }
}

Lib_Manager_Win::Lib_Manager_Win()
    : juce::DocumentWindow ({}, juce::Colour (0xff000000), 0, true)
{
    setUsingNativeTitleBar (false);
    setTitleBarHeight (0);
    setResizable (false, false);
}

Lib_Manager_Win::~Lib_Manager_Win()
{
    // The base class holds only a plain pointer to the content, so it lets go before the object is
    // deleted.
    clearContentComponent();
    content.reset();
}

std::unique_ptr<Lib_Manager_Win> Lib_Manager_Win::open (VareskAudioProcessor& processor, juce::ChangeListener* owner)
{
    auto window = std::make_unique<Lib_Manager_Win>();
    window->content = std::make_unique<Lib_Manager_Comp> (processor);
    auto& content = *window->content;
    content.buildContent();

    content.window = window.get();
    window->setContentNonOwned (&content, false);
    // The window's resized() is empty, so the content gets its size here.
    content.setBounds (0, 0, width, height);
    window->centreWithSize (width, height);

    if (owner != nullptr)
        content.addChangeListener (owner);

    floatAbove (*window);
    window->setVisible (true);
    return window;
}

void Lib_Manager_Win::bringToFront()
{
    floatAbove (*this);
    setVisible (false);
    setVisible (true);
}
