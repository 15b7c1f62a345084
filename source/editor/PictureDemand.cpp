#include "PictureDemand.h"

#include "PictureStore.h"

PictureDemand::PictureDemand (bool shouldBeSharp)
    : sharp (shouldBeSharp)
{
    PictureStore::getInstance()->countDemand (sharp, 1);
}

PictureDemand::~PictureDemand()
{
    if (auto* store = PictureStore::getInstanceWithoutCreating())
        store->countDemand (sharp, -1);
}

void PictureDemand::setSharp (bool shouldBeSharp)
{
    if (shouldBeSharp == sharp)
        return;

    // The new resolution is counted first, so the store never sees this window draw nothing.
    auto* store = PictureStore::getInstance();
    store->countDemand (shouldBeSharp, 1);
    store->countDemand (sharp, -1);
    sharp = shouldBeSharp;
}
