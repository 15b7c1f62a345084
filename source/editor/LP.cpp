/*
 * Hands the lp strip's id to FilmstripKnob, which draws it.
 */
#include "LP.h"

LP::LP()
    : FilmstripKnob (PictureStore::Id::lp)
{
}

LP::~LP() = default;
