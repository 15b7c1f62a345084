/*
 * Hands FilmstripKnob the picture strip whose frames that base class draws.
 */
#include "Amount.h"

Amount::Amount()
    : FilmstripKnob (PictureStore::Id::amount)
{
}

Amount::~Amount() = default;
