#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "library/winToolListener.h"
#include "widgets/ListenerArray.h"

//==============================================================================
/**
    The small window control at a window's top left: either three zones
    (close 122, minimise 120, full screen 121) or a single close button (122).
    A completed click reports its code to the winToolListeners, last added
    first.

    "Quit on close" would end the application's message loop; inside a
    plug-in that loop belongs to the host, so a close always reports 122.
    Message thread only.
*/
class WinMovCan  : public juce::Component
{
public:
    /** Both flags true: three zones; both false: close only; anything else
        draws nothing and ignores the mouse. The fourth flag is not used. */
    WinMovCan (bool threeZoneFlag, bool secondFlag, bool quitOnClose, bool unusedFlag);
    ~WinMovCan() override;

    enum Code { minimiseCode = 120, fullScreenCode = 121, closeCode = 122 };

    void addWinToolListener (winToolListener* listener);
    void removeWinToolListener (winToolListener* listener);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    bool isThreeZone() const  { return threeZone && secondFlag; }
    bool isCloseOnly() const  { return ! threeZone && ! secondFlag; }

    /** The zone code under x (three-zone style). */
    static int zoneAt (int x);

    //==============================================================================
    ListenerArray<winToolListener> listeners;
    int releasedCode = 0;
    int pressedCode = 0;
    juce::Image offImage, onImage;
    static constexpr int zoneEdges[3] = { 0, 18, 34 };     // close, minimise, full screen
    int hoverCode = 0;                      // the zone lit under the mouse; 0 for none
    bool threeZone, secondFlag;

private:
    void setHover (int code);
    void report (int code);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WinMovCan)
};
