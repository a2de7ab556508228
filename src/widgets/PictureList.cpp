#include "PictureList.h"

#include "VareskResources.h"
#include "widgets/FlatPicture.h"

const juce::Array<PictureList::Entry>& PictureList::all()
{
   #define VARESK_PICTURE_ENTRY(name, w, h, painter, variant) \
        { #name, resource_##name##_pix, &resource_##name##_pix_size, w, h },

    static const Entry table[] = { VARESK_PICTURES (VARESK_PICTURE_ENTRY) };
    static const juce::Array<Entry> entries (table, (int) std::size (table));

   #undef VARESK_PICTURE_ENTRY
    return entries;
}

juce::Image PictureList::load (const juce::String& name)
{
    for (auto& e : all())
        if (name == e.name)
            return load (e.data, *e.size);

    return {};
}

juce::Image PictureList::load (const unsigned char* data, int size)
{
    // keyed by the block's address, as the framework keys images it decodes
    // from memory: every widget and every instance shares one copy
    const auto key = (juce::int64) (juce::pointer_sized_int) data;
    auto image = juce::ImageCache::getFromHashCode (key);

    if (image.isNull() && size > 0)
    {
        image = FlatPicture::decode (data, (size_t) size);
        juce::ImageCache::addImageToCache (image, key);
    }

    return image;
}
