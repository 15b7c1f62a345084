#include "Amount.h"

#include "BinaryData.h"

Amount::Amount()
    : FilmstripKnob (BinaryData::amount_png, BinaryData::amount_pngSize)
{
}

Amount::~Amount() = default;
