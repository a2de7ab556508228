#pragma once

class VuxBut;

//==============================================================================
/** Receives every press of a VuxBut, synchronously on the message thread.
    The listener may delete panels, show windows or change the button's public
    members from inside the call.
*/
class vuxbutListener
{
public:
    virtual ~vuxbutListener() = default;

    virtual void Action_Button (VuxBut* button, int id) = 0;
};
