/*
 * Finds the picture names for a style by scanning the control's own table first and the shared
 * table second, so an own entry hides a shared one.
 */
#include "StylePictures.h"

#include <iterator>

namespace
{
    // Slots without a name are nullptr through aggregate initialisation, so a reader must test
    // each name before loading it.
    const StylePictures sharedStylePictures[] =
    {
        { 0,   { "VuxResor_labelBoxL", "VuxResor_labelBoxR", "LabelGlass_lableGlass" } },
        { 8,   { "VuxResor_labelBoxL", "VuxResor_labelBoxR", "LabelGlass_lableGlass" } },
        { 1,   { "VuxBut_iLed_round_off", "VuxBut_iLed_round_white" } },
        { 101, { "VuxBut_iLed_round_off", "VuxBut_iLed_round_white" } },
    };

    const StylePictures* findIn (int style, const StylePictures* first, const StylePictures* last)
    {
        for (auto* entry = first; entry != last; ++entry)
            if (entry->style == style)
                return entry;

        return nullptr;
    }
}

const StylePictures* StylePictures::find (int style, const StylePictures* own, std::size_t count)
{
    // A count of 0 makes both pointers equal, and the search goes straight on to the shared table.
    if (auto* entry = findIn (style, own, own + count))
        return entry;

    return findIn (style, std::begin (sharedStylePictures), std::end (sharedStylePictures));
}
