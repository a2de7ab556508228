#pragma once

#include <cstddef>

//==============================================================================
/** The pictures a control's style loads into its image slots. The label boxes
    and the round LEDs look the same on every kind of control, so their styles
    live in one table here; a control keeps only its own styles' entries. */
struct StylePictures
{
    int style;
    const char* names[4];

    /** The entry for a style: from the control's own table `own` (of `count`
        entries), else from the styles every control shares; nullptr for a
        style that loads no pictures. */
    static const StylePictures* find (int style, const StylePictures* own, std::size_t count);

    template <std::size_t count>
    static const StylePictures* find (int style, const StylePictures (&own)[count])
    {
        return find (style, own, count);
    }
};
