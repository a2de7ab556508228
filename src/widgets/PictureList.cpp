#include "PictureList.h"

#include "VareskResources.h"
#include "widgets/FlatPicture.h"

#include <algorithm>

const juce::Array<PictureList::Entry>& PictureList::all()
{
   #define VARESK_PICTURE_ENTRY(name, w, h, painter, variant) \
        { #name, resource_##name##_pix, &resource_##name##_pix_size, w, h },

    static const Entry table[] = { VARESK_PICTURES (VARESK_PICTURE_ENTRY) };
    static const juce::Array<Entry> entries (table, (int) std::size (table));

   #undef VARESK_PICTURE_ENTRY
    return entries;
}

namespace
{
    // the prefetches alive; message thread only
    std::vector<PicturePrefetch*> activePrefetches;

    juce::int64 cacheKey (const unsigned char* data)
    {
        // the block's address, as the framework keys images it decodes from
        // memory: every widget and every instance shares one copy
        return (juce::int64) (juce::pointer_sized_int) data;
    }

    const PictureList::Entry* entryNamed (const juce::String& name)
    {
        for (auto& e : PictureList::all())
            if (name == e.name)
                return &e;

        return nullptr;
    }
}

juce::Image PictureList::load (const juce::String& name)
{
    if (auto* e = entryNamed (name))
        return load (e->data, *e->size);

    return {};
}

juce::Image PictureList::load (const unsigned char* data, int size)
{
    const auto key = cacheKey (data);
    auto image = juce::ImageCache::getFromHashCode (key);

    if (image.isNull() && size > 0)
    {
        bool prefetched = false;

        for (auto* prefetch : activePrefetches)
            if (! prefetched)
                prefetched = prefetch->take (data, image);

        if (! prefetched)
            image = FlatPicture::decode (data, (size_t) size);

        juce::ImageCache::addImageToCache (image, key);
    }

    return image;
}

//==============================================================================
PicturePrefetch::PicturePrefetch (const juce::StringArray& names)
{
    for (auto& name : names)
        if (auto* e = entryNamed (name); e != nullptr && ! juce::ImageCache::getFromHashCode (cacheKey (e->data)).isValid())
            slots.push_back ({ e, State::waiting, {} });

    activePrefetches.push_back (this);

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

    if (worker.joinable())
        worker.join();
}

void PicturePrefetch::decodeAll()
{
    for (auto& slot : slots)
    {
        {
            const std::lock_guard<std::mutex> held (lock);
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
            held.unlock();
            picture = FlatPicture::decode (data, (size_t) *slot.entry->size);
            return true;
        }

        slotReady.wait (held, [&slot] { return slot.state == State::ready; });
        picture = std::move (slot.image);
        slot.image = {};
        slot.state = State::handedOver;
        return true;
    }

    return false;
}
