#include "LP.h"

#include "BinaryData.h"

LP::LP()
    : FilmstripKnob (BinaryData::lp_png, BinaryData::lp_pngSize)
{
}

LP::~LP() = default;
