/*
 * Draws a small strip of window buttons and turns mouse clicks into codes for its listeners. A
 * press stores the code of the zone under the mouse, and in the three-zone style the release
 * reports only when it ends in that same zone. Mouse moves keep a separate hover code, which
 * decides the lit piece that paint lays over the unlit picture.
 */
#include "WinMovCan.h"

#include "VareskResources.h"
#include "widgets/PictureList.h"

// A plug-in never stops the host's message loop: quit on close changes nothing.
WinMovCan::WinMovCan (bool threeZoneFlag, bool second, bool, bool)
    : threeZone (threeZoneFlag),
      secondFlag (second)
{
    offImage = PictureList::load (resource_WinMovCan_buttonsOff_mac_pix, resource_WinMovCan_buttonsOff_mac_pix_size);
    onImage  = PictureList::load (resource_WinMovCan_buttonsOn_mac_pix,  resource_WinMovCan_buttonsOn_mac_pix_size);
    setSize (70, 22);
}

WinMovCan::~WinMovCan() = default;

void WinMovCan::addWinToolListener (winToolListener* listener)       { listeners.addIfNotAlreadyThere (listener); }
void WinMovCan::removeWinToolListener (winToolListener* listener)    { listeners.removeFirstMatchingValue (listener); }

// Gives a code for every x, even outside the control, so mouseUp checks the bounds first. With the
// edges 18 and 34, x = 17 is close, 18 to 34 minimise and 35 full screen.
int WinMovCan::zoneAt (int x)
{
    if (x < zoneEdges[1])
        return closeCode;

    return x > zoneEdges[2] ? fullScreenCode : minimiseCode;
}

void WinMovCan::mouseDown (const juce::MouseEvent& e)
{
    if (isThreeZone())
        pressedCode = zoneAt (e.x);
    else if (isCloseOnly())
        pressedCode = closeCode;
}

void WinMovCan::mouseUp (const juce::MouseEvent& e)
{
    // No position is checked in this style: a release outside the button still closes.
    if (isCloseOnly())
    {
        releasedCode = closeCode;
        report (closeCode);
        return;
    }

    if (! isThreeZone() || e.x < 0 || e.x > getWidth() || e.y < 0 || e.y > getHeight())
        return;

    releasedCode = zoneAt (e.x);

    // Sliding off cancels the click: pressed at x = 10 (close) and released at 20 (minimise),
    // nothing is reported.
    if (releasedCode == pressedCode)
        report (releasedCode);
}

void WinMovCan::report (int code)
{
    callLastFirst (*this, listeners, [code] (winToolListener& l) { l.WIN_Action (code); });
}

void WinMovCan::mouseMove (const juce::MouseEvent& e)
{
    if (isThreeZone())
        setHover (zoneAt (e.x));
    else if (isCloseOnly())
        setHover (closeCode);
}

void WinMovCan::mouseExit (const juce::MouseEvent&)
{
    setHover (0);
}

void WinMovCan::setHover (int code)
{
    // Repaints only when the zone changes, not on every mouse move.
    if (code == hoverCode)
        return;

    hoverCode = code;
    repaint();
}

void WinMovCan::paint (juce::Graphics& g)
{
    constexpr int pieceW = 16, pieceH = 17, top = 2;

    if (isCloseOnly())
    {
        g.drawImage (offImage, 0, top, pieceW, pieceH, 0, 0, pieceW, pieceH);

        if (hoverCode == closeCode)
            g.drawImage (onImage, 0, top, pieceW, pieceH, 0, 0, pieceW, pieceH);

        return;
    }

    if (! isThreeZone())
        return;

    g.drawImageAt (offImage, 0, top);

    // Must stay in the order of zoneEdges, as one index serves both. The edge is the x in the
    // picture as well as on screen, so onImage needs the same layout as offImage.
    const int zoneCodes[3] = { closeCode, minimiseCode, fullScreenCode };

    for (int zone = 0; zone < 3; ++zone)
        if (hoverCode == zoneCodes[zone])
            g.drawImage (onImage, zoneEdges[zone], top, pieceW, pieceH, zoneEdges[zone], 0, pieceW, pieceH);
}
