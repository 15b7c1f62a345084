/*
 * Asks for the pictures in the initialiser, then blocks until they are held.
 */
#include "DecodedPictures.h"

#include <gtest/gtest.h>

namespace zp44test
{
DecodedPictures::DecodedPictures (bool sharp)
    : demand (sharp)
{
    EXPECT_TRUE (PictureStore::getInstance()->waitUntilHeld (sharp, decodeTimeoutMs));
}
} // namespace zp44test
