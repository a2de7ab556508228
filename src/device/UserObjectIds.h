#pragma once

//==============================================================================
/** The ids of the instrument's user objects: a store keeps the factory's
    objects below this range and the user's in it. */
namespace UserObjectIds
{
    constexpr int first = 4096, last = 8191;
}
