#pragma once

//==============================================================================
/** Told by the library view that the state of its list may have changed, so
    that the buttons which apply to it can be shown. The argument is unused. */
class LIB_Listener
{
public:
    virtual ~LIB_Listener() = default;
    virtual void KEEP_LIB_STATUS (int) = 0;
};
