#pragma once

//==============================================================================
/** Told by the preset-bank view that the state of its slot list may have
    changed, so that the buttons which apply to it can be shown. The argument
    is unused. */
class PBM_Listener
{
public:
    virtual ~PBM_Listener() = default;
    virtual void KEEP_PBM_STATUS (int) = 0;
};
