// Hand-over of parameter changes to the host.

#include "MidiCntrState.h"

void MidiCntrState::setAutoParChange (int index, int value)
{
    hostParamQueue.push ({ index, value });

    if (handlerComp != nullptr)
        handlerComp->sendChangeMessage();
}
