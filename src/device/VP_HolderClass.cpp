#include "VP_HolderClass.h"

VP_HolderClass::VP_HolderClass()
{
    for (int i = 0; i < numLists; ++i)
    {
        counts[i].setSize (numChannels, true);
        controllers[i].setSize (numChannels * maxEntries, true);
    }
}
