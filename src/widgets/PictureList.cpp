#include "PictureList.h"

#include "VareskResources.h"

const juce::Array<PictureList::Entry>& PictureList::all()
{
   #define VARESK_PICTURE_ENTRY(name, w, h, painter, variant) \
        { #name, resource_##name##_png, &resource_##name##_png_size, w, h },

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
    return juce::ImageCache::getFromMemory (data, size);
}
