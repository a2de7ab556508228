/*
 * Decodes listed pictures ahead of use and hands each slot's image to the message thread once. A
 * slot moves from waiting through decoding and ready to handedOver, or straight to handedOver when
 * the message thread gets there first. The lock guards these states, while decoding runs outside
 * it.
 */
#include "PicturePrefetch.h"

#include "widgets/FlatPicture.h"

#include <algorithm>

namespace
{
    // the prefetches alive; message thread only
    std::vector<PicturePrefetch*> activePrefetches;
}

PicturePrefetch::PicturePrefetch (const juce::StringArray& names)
{
    for (auto& name : names)
        if (auto* e = PictureList::find (name); e != nullptr && ! PictureList::isCached (e->data))
            slots.push_back ({ e, State::waiting, {} });

    activePrefetches.push_back (this);

    // The list is complete before the thread starts and never grows afterwards, so the worker can
    // walk it and keep references without the lock.
    if (! slots.empty())
        worker = std::thread ([this] { decodeAll(); });
}

PicturePrefetch::~PicturePrefetch()
{
    activePrefetches.erase (std::find (activePrefetches.begin(), activePrefetches.end(), this));

    {
        const std::lock_guard<std::mutex> held (lock);
        stopping = true;
    }

    // Joined without the lock, which the worker needs to finish its slot. With no slots there is
    // no thread to join.
    if (worker.joinable())
        worker.join();
}

void PicturePrefetch::decodeAll()
{
    for (auto& slot : slots)
    {
        {
            const std::lock_guard<std::mutex> held (lock);
            // Checked only between pictures, so a slot already marked decoding is still finished.
            if (stopping)
                return;

            if (slot.state != State::waiting)
                continue;

            slot.state = State::decoding;
        }

        auto image = FlatPicture::decode (slot.entry->data, (size_t) *slot.entry->size);

        {
            const std::lock_guard<std::mutex> held (lock);
            slot.image = std::move (image);
            slot.state = State::ready;
        }

        slotReady.notify_all();
    }
}

bool PicturePrefetch::take (const unsigned char* data, juce::Image& picture)
{
    std::unique_lock<std::mutex> held (lock);

    for (auto& slot : slots)
    {
        if (slot.entry->data != data || slot.state == State::handedOver)
            continue;

        if (slot.state == State::waiting)
        {
            // not reached yet: decoded here, and the worker passes it by
            slot.state = State::handedOver;
            // The state changed before unlocking, so the worker cannot pick this slot up during
            // the decode.
            held.unlock();
            picture = FlatPicture::decode (data, (size_t) *slot.entry->size);
            return true;
        }

        // Waiting releases the lock so the worker can publish; the test is needed because a
        // notification may be for another slot.
        slotReady.wait (held, [&slot] { return slot.state == State::ready; });
        picture = std::move (slot.image);
        slot.image = {};
        slot.state = State::handedOver;
        return true;
    }

    return false;
}

bool PicturePrefetch::takeFromAny (const unsigned char* data, juce::Image& picture)
{
    for (auto* prefetch : activePrefetches)
        if (prefetch->take (data, picture))
            return true;

    return false;
}
