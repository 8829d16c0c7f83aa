/*
 * Checks the settings store and two helpers it ships with: text settings written and read back,
 * key lookup that ignores case, integer reads that fall back to a default on bad text, amount
 * formatting with a decimal comma, and the per-edition records. Each fixture test swaps in an
 * in-memory backend in SetUp and restores the previous one in TearDown.
 */
#include "app/settings_store.h"

#include <gtest/gtest.h>

#include "app/edition.h"

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetSettingsBackend returns the backend it replaces; keeping it lets TearDown put it back
        // for the tests that follow.
        m_previous = SetSettingsBackend(std::make_shared<MemorySettingsBackend>());
        SetEdition(kKabrimet);
    }
    void TearDown() override { SetSettingsBackend(m_previous); }
    std::shared_ptr<SettingsBackend> m_previous;
};

TEST_F(SettingsStoreTest, RoundTripKeepsSpacesAndPolishLetters) {
    WriteSetting("LabGen", "20 ciągów ( ciąg 8 liczbowy ) żółć");
    EXPECT_EQ(ReadSetting("LabGen"), "20 ciągów ( ciąg 8 liczbowy ) żółć");
    // A key never written reads as empty text, not as an error.
    EXPECT_EQ(ReadSetting("Missing"), "");
}

TEST_F(SettingsStoreTest, KeysMatchWithoutRegardToCase) {
    WriteSetting("StartX", "12");
    EXPECT_EQ(ReadSetting("startx"), "12");
    WriteSetting("STYL0\\PKOLOR", "255");
    EXPECT_EQ(ReadSetting("Styl0\\PKolor"), "255");
}

TEST_F(SettingsStoreTest, NumbersFallBackOnBadText) {
    struct Case {
        const char* text;
        int expected;
    };
    // "12x" falls back to 7 because trailing text spoils the whole value, while " 42 " reads as
    // 42, so surrounding spaces are accepted, and "-3" shows negatives are kept.
    for (const Case& c : {Case{"", 7}, Case{"abc", 7}, Case{"12x", 7}, Case{" 42 ", 42}, Case{"-3", -3}}) {
        WriteSetting("SymGen", c.text);
        EXPECT_EQ(ReadIntSetting("SymGen", 7), c.expected) << c.text;
    }
}

TEST(AmountText, GeneralFormatWithDecimalComma) {
    EXPECT_EQ(FormatAmountGeneral(0.0), "0");
    EXPECT_EQ(FormatAmountGeneral(17.5), "17,5");
    EXPECT_EQ(FormatAmountGeneral(2310.0), "2310");
    // 0.1 + 0.2 is not exactly 0.3 in binary floating point, yet the general format still gives
    // "0,3".
    EXPECT_EQ(FormatAmountGeneral(0.1 + 0.2), "0,3");
}

TEST(EditionRecord, EditionsDifferByData) {
    EXPECT_EQ(kKabrimet.PoolSize, 49);
    EXPECT_EQ(kQuendrafel.ReducedSystems.size(), 10u);
    EXPECT_EQ(kPelisort.HitThresholds.size(), 10u);
    EXPECT_EQ(kKabrimet.StatisticItems.back(), "Liczebność szóstek");
    EXPECT_EQ(kPelisort.StatisticItems.back(), "Liczebność piątek");
    EXPECT_EQ(kQuendrafel.HelpDocumentName(), "Quendrafel.html");
    EXPECT_TRUE(kPelisort.HasBonus());
    EXPECT_FALSE(kQuendrafel.HasBonus());
}

}  // namespace
