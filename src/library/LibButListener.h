#pragma once

class LibBut;

//==============================================================================
/** Told of every press of a LibBut, synchronously on the message thread. The
    listener may delete the button's owner from inside the call. */
class LibButListener
{
public:
    virtual ~LibButListener() = default;
    virtual void LibBut_Clicked (LibBut* button, int id) = 0;
};
