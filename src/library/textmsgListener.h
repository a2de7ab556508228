#pragma once

//==============================================================================
/** Told which button answered the in-window prompt: the request id of the
    question shown and the button's id (1202 the first, 1201 the second, 1200
    the third). Message thread. */
class textmsgListener
{
public:
    virtual ~textmsgListener() = default;
    virtual void Msg_Action (int requestId, int buttonId) = 0;
};
