#pragma once

#include "PictureDemand.h"
#include "PictureStore.h"

namespace zp44test
{
/** Long enough for a loaded machine to decode every picture of a resolution. */
inline constexpr int decodeTimeoutMs = 30000;

/** Asks for the pictures of one resolution for as long as it lives, and waits until they are
    decoded: every 1x picture, or the 2x frames that paints have asked for (PictureStore::holds). */
struct DecodedPictures
{
    explicit DecodedPictures (bool sharp);

    PictureDemand demand;
};
} // namespace zp44test
