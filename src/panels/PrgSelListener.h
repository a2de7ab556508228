#pragma once

//==============================================================================
/** Told, on the message thread, of every SelectionMessage word the program panel
    reports: a program chosen, shown or the panel closed. The main window is the
    only listener. */
class PrgSelListener
{
public:
    virtual ~PrgSelListener() = default;
    virtual void PrgSelMessage (unsigned long long word) = 0;
};
