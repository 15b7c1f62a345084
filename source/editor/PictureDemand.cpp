#include "PictureDemand.h"

#include "PictureStore.h"

PictureDemand::PictureDemand (bool shouldBeSharp)
    : sharp (shouldBeSharp)
{
    PictureStore::getInstance()->add (*this);
}

PictureDemand::~PictureDemand()
{
    if (auto* store = PictureStore::getInstanceWithoutCreating())
        store->remove (*this);
}

void PictureDemand::setSharp (bool shouldBeSharp)
{
    if (sharp.exchange (shouldBeSharp) != shouldBeSharp)
        PictureStore::getInstance()->demandChanged();
}
