#pragma once

#include <string>

#include "app/edition.h"
#include "output/coupon_geometry.h"

// What the coupon dialog keeps between runs: the print offset, the orientation and, in the
// edition whose draws box has its own spin edit, the draws to mark.
struct CouponSettings {
    PrintOffset offset;
    bool horizontal = true;
    int drawsToMark = 0;  // "iledruk"; 0 when the edition has no such setting
};

// An offset text as the settings keep it ("1,5", "12", "0.3"): true and whole tenths of a
// millimetre in `tenths` when it is a number from 0 to 1000 mm; an empty text is 0.
bool ParseOffsetSetting(const std::string& text, int& tenths);
// The offset in the general floating-point form with a decimal comma ("1,5", "0", "12").
std::string FormatOffsetSetting(int tenths);

// Reads "startx", "starty", "poziom" (with the edition's key prefix) and, where the edition keeps
// it, "iledruk". An offset that is not a number resets both offsets to 0 and the orientation to
// horizontal.
CouponSettings ReadCouponSettings(const TEdition& edition);
// Writes "StartX", "StartY", "Poziom" and, where the edition keeps it, "iledruk".
void WriteCouponSettings(const TEdition& edition, const CouponSettings& settings);
// Whether the edition chooses its draws box with a spin edit of its own (kept as "iledruk").
bool HasOwnDrawsChoice(const TEdition& edition);
