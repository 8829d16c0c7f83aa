/*
 * Keeps the four number-box styles of an edition in the settings, under keys built from the
 * edition's StyleKeyPrefix and the style index. LoadNumberStyles runs in two passes: it first
 * writes a default into every empty setting, then parses all twelve values into the caller's
 * array. SaveNumberStyles writes the same twelve keys, so a failed load replaces everything stored
 * with DefaultNumberStyles.
 */
#include "generator/number_styles.h"

#include <climits>

#include "app/settings_store.h"

namespace {

// For index 2 and field "PKolor" this gives StyleKeyPrefix + "Styl2\PKolor".
std::string StyleKey(const TEdition& edition, int index, const char* field) {
    return edition.StyleKeyPrefix + "Styl" + std::to_string(index) + "\\" + field;
}

// Values outside int's range are rejected like non-numbers; on failure `out` is left untouched.
bool ParseColour(const std::string& text, int& out) {
    long long value = 0;
    if (!ParseInt(text, value) || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

NumberStyles DefaultNumberStyles() {
    return {{
        {12632256, 0, false},        // silver box, black digits
        {8421504, 0, true},          // grey box, bold black digits
        {12632256, 8421376, false},  // silver box, teal digits
        {65535, 255, true},          // yellow box, bold red digits
    }};
}

std::string NumberStylePanelKey(const TEdition& edition, int index) { return StyleKey(edition, index, "PKolor"); }
std::string NumberStyleFontKey(const TEdition& edition, int index) { return StyleKey(edition, index, "FKolor"); }
std::string NumberStyleBoldKey(const TEdition& edition, int index) { return StyleKey(edition, index, "FStyl"); }

bool LoadNumberStyles(const TEdition& edition, NumberStyles& styles) {
    const NumberStyles defaults = DefaultNumberStyles();
    for (int i = 0; i < kNumberStyleCount; ++i) {
        const NumberStyle& d = defaults[static_cast<size_t>(i)];
        // Filling empty settings first means the parsing pass below reads each missing value as
        // its default text.
        if (ReadSetting(NumberStylePanelKey(edition, i)).empty())
            WriteSetting(NumberStylePanelKey(edition, i), std::to_string(d.PanelColor));
        if (ReadSetting(NumberStyleFontKey(edition, i)).empty())
            WriteSetting(NumberStyleFontKey(edition, i), std::to_string(d.FontColor));
        if (ReadSetting(NumberStyleBoldKey(edition, i)).empty())
            WriteSetting(NumberStyleBoldKey(edition, i), d.Bold ? "1" : "0");
    }
    for (int i = 0; i < kNumberStyleCount; ++i) {
        NumberStyle style;
        if (!ParseColour(ReadSetting(NumberStylePanelKey(edition, i)), style.PanelColor) ||
            !ParseColour(ReadSetting(NumberStyleFontKey(edition, i)), style.FontColor)) {
            SaveNumberStyles(edition, defaults);
            // Only entries from i onward are replaced; entries before i keep what was read, though
            // the settings now hold defaults for them.
            for (int j = i; j < kNumberStyleCount; ++j)
                styles[static_cast<size_t>(j)] = defaults[static_cast<size_t>(j)];
            return false;
        }
        // Anything other than exactly "1", including "true" or "2", reads as not bold.
        style.Bold = ReadSetting(NumberStyleBoldKey(edition, i)) == "1";
        styles[static_cast<size_t>(i)] = style;
    }
    return true;
}

void SaveNumberStyles(const TEdition& edition, const NumberStyles& styles) {
    for (int i = 0; i < kNumberStyleCount; ++i) {
        const NumberStyle& s = styles[static_cast<size_t>(i)];
        WriteSetting(NumberStylePanelKey(edition, i), std::to_string(s.PanelColor));
        WriteSetting(NumberStyleFontKey(edition, i), std::to_string(s.FontColor));
        WriteSetting(NumberStyleBoldKey(edition, i), s.Bold ? "1" : "0");
    }
}
