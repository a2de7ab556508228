#pragma once

#include "widgets/PictureList.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

//==============================================================================
/** Decodes the large pictures a window shows first on a worker thread while
    the message thread builds the window (scans the fonts, lays out the
    panels). A load of one of them takes the worker's copy, waiting while the
    worker is on it, or decodes it itself if the worker has not reached it;
    nothing is decoded twice. Pictures already in the image cache are left
    out, so a reopening window starts no worker.

    Made and destroyed on the message thread; the destructor stops the worker
    after the picture it is on and joins it.
*/
class PicturePrefetch
{
public:
    /** Starts decoding the named pictures, in this order. */
    explicit PicturePrefetch (const juce::StringArray& names);
    ~PicturePrefetch();

    /** Message thread: the picture of that block, if this prefetch holds it
        and has not handed it over yet. */
    bool take (const unsigned char* data, juce::Image& picture);

    /** Message thread: the picture of that block from whichever living
        prefetch holds it. */
    static bool takeFromAny (const unsigned char* data, juce::Image& picture);

private:
    enum class State { waiting, decoding, ready, handedOver };

    struct Slot
    {
        const PictureList::Entry* entry;
        State state = State::waiting;
        juce::Image image;              // set by the worker, taken by the message thread
    };

    void decodeAll();                   // the worker

    // slots' states and images: under lock, on both threads
    std::vector<Slot> slots;
    std::mutex lock;
    std::condition_variable slotReady;
    bool stopping = false;
    std::thread worker;

    JUCE_DECLARE_NON_COPYABLE (PicturePrefetch)
};
