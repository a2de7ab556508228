/*
 * Decodes the picture once and keeps it; a null result is retried.
 */
#include "LazyPicture.h"

#include "widgets/PictureList.h"

const juce::Image& LazyPicture::get() const
{
    if (image.isNull())
        image = PictureList::load (data, *size);

    return image;
}
