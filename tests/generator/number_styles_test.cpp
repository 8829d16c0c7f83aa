/*
 * Tests loading and saving of per-number display styles through the settings store. The fixture
 * swaps in an in-memory backend before each test and restores the previous one afterwards. It also
 * resets the edition both times, so values and the edition one test sets never reach another. Each
 * style keeps three keys, panel colour, font colour and bold, written as decimal strings. A load
 * fills missing keys with defaults and falls back to defaults when a colour does not parse. One
 * edition keeps its keys under a prefix.
 */
#include "generator/number_styles.h"

#include <gtest/gtest.h>

#include "app/edition.h"
#include "app/settings_store.h"

namespace {

class NumberStylesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_backend = std::make_shared<MemorySettingsBackend>();
        // SetSettingsBackend returns the backend it replaces, which TearDown puts back.
        m_previous = SetSettingsBackend(m_backend);
        SetEdition(kKabrimet);
    }
    void TearDown() override {
        SetSettingsBackend(m_previous);
        // Restoring the edition undoes any SetEdition a test makes, such as the prefixed-edition
        // test below.
        SetEdition(kKabrimet);
    }
    std::shared_ptr<MemorySettingsBackend> m_backend;
    std::shared_ptr<SettingsBackend> m_previous;
};

// Compares only the three stored fields.
bool SameStyle(const NumberStyle& a, const NumberStyle& b) {
    return a.PanelColor == b.PanelColor && a.FontColor == b.FontColor && a.Bold == b.Bold;
}

TEST_F(NumberStylesTest, FirstLoadWritesTheDefaults) {
    NumberStyles styles{};
    EXPECT_TRUE(LoadNumberStyles(kKabrimet, styles));
    const NumberStyles defaults = DefaultNumberStyles();
    for (int i = 0; i < kNumberStyleCount; ++i) EXPECT_TRUE(SameStyle(styles[i], defaults[i])) << i;
    // Three keys for each of Styl0 to Styl3 make 12 entries written on the first load.
    EXPECT_EQ(m_backend->Size(), 12u);
    EXPECT_EQ(ReadSetting("Styl0\\PKolor"), "12632256");
    // Bold is stored as "1" and regular as "0".
    EXPECT_EQ(ReadSetting("Styl1\\FStyl"), "1");
    EXPECT_EQ(ReadSetting("Styl2\\FKolor"), "8421376");
    EXPECT_EQ(ReadSetting("Styl3\\PKolor"), "65535");
    EXPECT_EQ(ReadSetting("Styl3\\FKolor"), "255");
    EXPECT_EQ(ReadSetting("Styl3\\FStyl"), "1");
}

TEST_F(NumberStylesTest, StoredValuesAreReadAndOnlyEmptyOnesFilled) {
    WriteSetting("Styl1\\PKolor", "255");
    WriteSetting("Styl1\\FStyl", "0");
    WriteSetting("Styl2\\FStyl", "tak");  // anything but "1" is regular
    NumberStyles styles{};
    // True means no stored value had to be reset.
    EXPECT_TRUE(LoadNumberStyles(kKabrimet, styles));
    EXPECT_EQ(styles[1].PanelColor, 255);
    EXPECT_EQ(styles[1].FontColor, 0);
    EXPECT_FALSE(styles[1].Bold);
    EXPECT_FALSE(styles[2].Bold);
    // Stored values stay as written, including a bold flag that is not "0" or "1".
    EXPECT_EQ(ReadSetting("Styl1\\PKolor"), "255");
    EXPECT_EQ(ReadSetting("Styl2\\FStyl"), "tak");
}

TEST_F(NumberStylesTest, ColourThatIsNoIntegerResetsAllSettings) {
    NumberStyles custom = DefaultNumberStyles();
    custom[0] = {255, 65280, true};
    custom[1] = {16711680, 255, false};
    custom[3] = {0, 16777215, false};
    SaveNumberStyles(kKabrimet, custom);
    // A colour key holding text that is not an integer.
    WriteSetting("Styl2\\FKolor", "clTeal");

    NumberStyles styles{};
    // False reports that the settings were reset.
    EXPECT_FALSE(LoadNumberStyles(kKabrimet, styles));
    // Styles read before the faulty one stay in effect for this run.
    EXPECT_TRUE(SameStyle(styles[0], custom[0]));
    EXPECT_TRUE(SameStyle(styles[1], custom[1]));
    const NumberStyles defaults = DefaultNumberStyles();
    // The faulty style 2 and every style after it take their defaults.
    EXPECT_TRUE(SameStyle(styles[2], defaults[2]));
    EXPECT_TRUE(SameStyle(styles[3], defaults[3]));
    // The settings hold the defaults for every style, so the next start reads them.
    NumberStyles next{};
    EXPECT_TRUE(LoadNumberStyles(kKabrimet, next));
    for (int i = 0; i < kNumberStyleCount; ++i) EXPECT_TRUE(SameStyle(next[i], defaults[i])) << i;
}

TEST_F(NumberStylesTest, SaveThenLoadRoundTrips) {
    NumberStyles custom = DefaultNumberStyles();
    custom[2] = {8388736, 16776960, true};
    SaveNumberStyles(kKabrimet, custom);
    EXPECT_EQ(ReadSetting("Styl2\\PKolor"), "8388736");
    EXPECT_EQ(ReadSetting("Styl2\\FStyl"), "1");
    // A style that is not bold is written as "0".
    EXPECT_EQ(ReadSetting("Styl0\\FStyl"), "0");
    NumberStyles loaded{};
    EXPECT_TRUE(LoadNumberStyles(kKabrimet, loaded));
    for (int i = 0; i < kNumberStyleCount; ++i) EXPECT_TRUE(SameStyle(loaded[i], custom[i])) << i;
}

TEST_F(NumberStylesTest, QuendrafelKeepsTheStylesBelowItsPrefix) {
    SetEdition(kQuendrafel);
    // For this edition every key gets a prefix. The same index under the default edition has none.
    EXPECT_EQ(NumberStylePanelKey(kQuendrafel, 0), "Software\\Trevalo\\Styl0\\PKolor");
    EXPECT_EQ(NumberStyleFontKey(kQuendrafel, 3), "Software\\Trevalo\\Styl3\\FKolor");
    EXPECT_EQ(NumberStyleBoldKey(kQuendrafel, 1), "Software\\Trevalo\\Styl1\\FStyl");
    EXPECT_EQ(NumberStylePanelKey(kKabrimet, 0), "Styl0\\PKolor");

    NumberStyles saved = DefaultNumberStyles();
    saved[0].PanelColor = 255;
    SaveNumberStyles(kQuendrafel, saved);
    // The backend sees the key under the edition's settings root followed by the prefix.
    EXPECT_EQ(m_backend->Read("Software\\Orvex\\Quendrafel4\\Software\\Trevalo\\Styl0\\PKolor"), "255");
    EXPECT_EQ(ReadSetting("Styl0\\PKolor"), "");  // nothing written without the prefix
    NumberStyles loaded{};
    EXPECT_TRUE(LoadNumberStyles(kQuendrafel, loaded));
    EXPECT_EQ(loaded[0].PanelColor, 255);
}

}  // namespace
