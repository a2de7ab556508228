/*
 * Builds the lookup table of embedded pictures from the macro list and decodes their blocks on
 * demand. A load looks in the image cache first, then asks the living prefetches, and only then
 * decodes; the result is cached under the block's address.
 */
#include "PictureList.h"

#include "VareskResources.h"
#include "widgets/FlatPicture.h"
#include "widgets/PicturePrefetch.h"

const juce::Array<PictureList::Entry>& PictureList::all()
{
   #define VARESK_PICTURE_ENTRY(name, w, h, painter, variant) \
        { #name, resource_##name##_pix, &resource_##name##_pix_size, w, h },

    // Built on the first call and kept until exit, so the entry pointers that find returns stay
    // valid.
    static const Entry table[] = { VARESK_PICTURES (VARESK_PICTURE_ENTRY) };
    static const juce::Array<Entry> entries (table, (int) std::size (table));

   #undef VARESK_PICTURE_ENTRY
    return entries;
}

namespace
{
    juce::int64 cacheKey (const unsigned char* data)
    {
        // the block's address, as the framework keys images it decodes from
        // memory: every widget and every instance shares one copy
        return (juce::int64) (juce::pointer_sized_int) data;
    }
}

const PictureList::Entry* PictureList::find (const juce::String& name)
{
    for (auto& e : all())
        if (name == e.name)
            return &e;

    return nullptr;
}

bool PictureList::isCached (const unsigned char* data)
{
    return juce::ImageCache::getFromHashCode (cacheKey (data)).isValid();
}

juce::Image PictureList::load (const juce::String& name)
{
    if (auto* e = find (name))
        return load (e->data, *e->size);

    return {};
}

juce::Image PictureList::load (const unsigned char* data, int size)
{
    const auto key = cacheKey (data);
    auto image = juce::ImageCache::getFromHashCode (key);

    if (image.isNull() && size > 0)
    {
        if (! PicturePrefetch::takeFromAny (data, image))
            image = FlatPicture::decode (data, (size_t) size);

        // A prefetch hands a slot's picture over once, so later loads rely on this cache entry or
        // decode again.
        juce::ImageCache::addImageToCache (image, key);
    }

    return image;
}
