#pragma once

#include <array>
#include <string>

#include "app/edition.h"

// The look of a number box in the number-grid dialog, one record per box state.
// Colours are Windows RGB values: red in the low byte, then green, then blue.
struct NumberStyle {
    int PanelColor = 0;  // colour of the box
    int FontColor = 0;   // colour of the digits
    bool Bold = false;   // digits in bold
};

// Index of each style in NumberStyles.
inline constexpr int kStyleFree = 0;            // free number, not selected
inline constexpr int kStyleSelected = 1;        // free number, selected
inline constexpr int kStyleLocked = 2;          // locked number, not selected
inline constexpr int kStyleLockedSelected = 3;  // locked number, selected
inline constexpr int kNumberStyleCount = 4;

using NumberStyles = std::array<NumberStyle, kNumberStyleCount>;

// Silver / grey / silver with teal digits / yellow with bold red digits.
NumberStyles DefaultNumberStyles();

// Setting names of style `index`: StyleKeyPrefix + "Styl" + index + "\PKolor", "\FKolor" and "\FStyl".
std::string NumberStylePanelKey(const TEdition& edition, int index);
std::string NumberStyleFontKey(const TEdition& edition, int index);
std::string NumberStyleBoldKey(const TEdition& edition, int index);

// Reads the four styles from the settings. Every empty setting is first written
// with its default. When a stored colour is not an integer all twelve settings
// are written back with their defaults and reading stops there: the styles read
// before the faulty one keep their stored values, the faulty one and the rest
// take the defaults the settings now hold.
// Returns false when the defaults had to be restored.
bool LoadNumberStyles(const TEdition& edition, NumberStyles& styles);

// Writes the four styles in index order: colours as decimal integers, bold as "1"/"0".
void SaveNumberStyles(const TEdition& edition, const NumberStyles& styles);
