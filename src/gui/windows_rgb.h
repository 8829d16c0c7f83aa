#pragma once

#include <QColor>

// Colours are stored as Windows RGB values: red in the low byte, then green,
// then blue. Bits above the low 24 are ignored.
inline QColor WindowsRgbToColor(int value) {
    const unsigned v = static_cast<unsigned>(value);
    return QColor(static_cast<int>(v & 0xFFu), static_cast<int>((v >> 8) & 0xFFu), static_cast<int>((v >> 16) & 0xFFu));
}

inline int ColorToWindowsRgb(const QColor& color) { return color.red() | (color.green() << 8) | (color.blue() << 16); }
