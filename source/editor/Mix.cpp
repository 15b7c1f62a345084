#include "Mix.h"

#include "BinaryData.h"

Mix::Mix()
    : FilmstripKnob (BinaryData::mix_png, BinaryData::mix_pngSize, BinaryData::mix2x_png, BinaryData::mix2x_pngSize)
{
}

Mix::~Mix() = default;
