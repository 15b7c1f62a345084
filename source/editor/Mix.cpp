#include "Mix.h"

#include "BinaryData.h"

Mix::Mix()
    : FilmstripKnob (BinaryData::mix_png, BinaryData::mix_pngSize)
{
}

Mix::~Mix() = default;
