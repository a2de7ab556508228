#pragma once

//==============================================================================
/** Told of the window control's zones: 120 and 121 the window's own actions,
    122 close. */
class winToolListener
{
public:
    virtual ~winToolListener() = default;
    virtual void WIN_Action (int code) = 0;
};
