/*
 * Hands the mix strip's id to FilmstripKnob, which draws it.
 */
#include "Mix.h"

Mix::Mix()
    : FilmstripKnob (PictureStore::Id::mix)
{
}

Mix::~Mix() = default;
