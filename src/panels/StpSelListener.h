#pragma once

//==============================================================================
/** Told, on the message thread, of every SelectionMessage word the multi
    selector reports: a multi chosen, shown or the panel closed. */
class StpSelListener
{
public:
    virtual ~StpSelListener() = default;
    virtual void StpSelMessage (unsigned long long word) = 0;
};
