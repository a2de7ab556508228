#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

//==============================================================================
/** Children closed from within one of their own calls (a click on their own
    button, a word they sent): each is hidden and taken off its parent at once,
    and deleted from the message loop once that call has returned, or with its
    owner when the owner goes first. Message thread only. */
class RetiredChildren
{
public:
    /** Takes the child over; nullptr does nothing. */
    void retire (juce::Component* child)
    {
        if (child == nullptr)
            return;

        child->setVisible (false);

        if (auto* parent = child->getParentComponent())
            parent->removeChildComponent (child);

        held->add (child);

        std::weak_ptr<juce::OwnedArray<juce::Component>> stillHeld = held;
        juce::MessageManager::callAsync ([stillHeld]
        {
            if (auto children = stillHeld.lock())
                children->clear();
        });
    }

    template <typename ComponentType>
    void retire (std::unique_ptr<ComponentType> child)      { retire (child.release()); }

    /** Deletes every retired child now (an owner's destructor, before the
        rest of it goes). */
    void clear()                                            { held->clear(); }

private:
    std::shared_ptr<juce::OwnedArray<juce::Component>> held = std::make_shared<juce::OwnedArray<juce::Component>>();
};
