#include "Amount.h"

#include "BinaryData.h"

Amount::Amount()
    : FilmstripKnob (BinaryData::amount_png, BinaryData::amount_pngSize, BinaryData::amount2x_png, BinaryData::amount2x_pngSize)
{
}

Amount::~Amount() = default;
