#include "LP.h"

#include "BinaryData.h"

LP::LP()
    : FilmstripKnob (BinaryData::lp_png, BinaryData::lp_pngSize, BinaryData::lp2x_png, BinaryData::lp2x_pngSize)
{
}

LP::~LP() = default;
