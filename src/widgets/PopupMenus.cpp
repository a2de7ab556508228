/*
 * Runs a copy of the caller's menu, so setting the look leaves the original unchanged.
 */
#include "PopupMenus.h"

#include "device/ParDes.h"

int PopupMenus::show (const juce::PopupMenu& menu, juce::Component* anchor, juce::Rectangle<int> targetScreenArea)
{
    // The menu doesn't own its look, so this local keeps it alive until the blocking call returns.
    auto look = ParDes::setLAF();
    auto shown = menu;
    shown.setLookAndFeel (look.get());

    auto options = juce::PopupMenu::Options();

    if (anchor != nullptr)
        options = options.withTargetComponent (anchor);
    else if (! targetScreenArea.isEmpty())
        options = options.withTargetScreenArea (targetScreenArea);

    return shown.showMenu (options);   // modal: blocks until closed
}
