// The running transfer's numbers, armed and reset on the message thread.

#include "FIFO_Class.h"

void FIFO_Class::armRange (int type, int first, int last)
{
    discardWaiting();
    transferActive = true;
    currentId = first;
    transferType = type;
    firstId = first;
    lastId = last;
    transferMode = receiveRange;
    expectedLength = 0;
    chunkAssembly.reset();
    outstanding = {};
}

void FIFO_Class::armReadBack (int type, int id)
{
    discardWaiting();
    transferActive = true;
    transferMode = readBackOne;
    firstId = lastId = currentId = id;
    transferType = type;
    expectedLength = 0;
    chunkAssembly.reset();

    // The caller sends the open request itself, at once.
    outstanding = { FIFOclassRequest::Kind::open, type, id, 0, 0 };
    ++requestSerial;
}

void FIFO_Class::reportEnded()
{
    transferActive = false;
    expectedLength = 0;
    outstanding = {};

    // Listeners still being handed the message that ended the transfer would
    // otherwise see it as the end, and the end a second time.
    if (delivering)
        endedWhileDelivering = true;
    else
        announceEnd();
}

void FIFO_Class::resetTransfer()
{
    transferActive = false;
    transferMode = 0;
    expectedLength = 0;
    replyLength = 0;
    currentId = 0;
    chunkAssembly.reset();
    outstanding = {};
}
