/*
 * Checks how coupon print settings are parsed, formatted and stored for each edition, against an
 * in-memory settings store. Offsets travel as whole tenths of a millimetre: text such as "1,5"
 * becomes 15, and 15 becomes "1,5" again. The fixture installs the memory backend before each test
 * and puts the previous one back afterwards, so reads and writes never reach the real store. The
 * edition is global as well, and each test sets it itself.
 */
#include "output/coupon_settings.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/settings_store.h"

namespace {

class CouponSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = SetSettingsBackend(m_backend); }
    void TearDown() override { SetSettingsBackend(m_previous); }
    std::shared_ptr<MemorySettingsBackend> m_backend = std::make_shared<MemorySettingsBackend>();
    std::shared_ptr<SettingsBackend> m_previous;
};

TEST(CouponOffsetTest, OffsetTexts) {
    struct Case {
        const char* text;
        bool ok;
        int tenths;
    };
    const Case cases[] = {
        {"", true, 0},
        {"1,5", true, 15},
        {"0.3", true, 3},
        {"12", true, 120},
        // A value left by adding 0.1 ten times in floating point is read as the 1 mm it means.
        {"0,9999999999999999", true, 10},
        {"abc", false, 0},
        {"-0,1", false, 0},
        {"1e400", false, 0},
        {"2000", false, 0},
    };
    for (const Case& c : cases) {
        // Starts at -1 so that a parse reporting success without writing the value fails the
        // check.
        int tenths = -1;
        EXPECT_EQ(ParseOffsetSetting(c.text, tenths), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(tenths, c.tenths) << c.text;
        }
    }
    // Formatting uses the comma and drops a zero tenth: 15 gives "1,5" and 10 gives "1".
    EXPECT_EQ(FormatOffsetSetting(15), "1,5");
    EXPECT_EQ(FormatOffsetSetting(10), "1");
    EXPECT_EQ(FormatOffsetSetting(0), "0");
}

TEST_F(CouponSettingsTest, KeysOfEachEditionRoundTrip) {
    SetEdition(kQuendrafel);
    WriteCouponSettings(kQuendrafel, {{15, 230}, false, 0});
    // This edition keeps its values under a full key path, and horizontal false is stored as "0";
    // the other editions use bare names such as "iledruk".
    EXPECT_EQ(ReadSetting("Software\\Trevalo\\StartX"), "1,5");
    EXPECT_EQ(ReadSetting("Software\\Trevalo\\Poziom"), "0");
    const CouponSettings back = ReadCouponSettings(kQuendrafel);
    EXPECT_EQ(back.offset.xTenths, 15);
    EXPECT_EQ(back.offset.yTenths, 230);
    EXPECT_FALSE(back.horizontal);

    SetEdition(kPelisort);
    WriteCouponSettings(kPelisort, {{1, 2}, true, 7});
    EXPECT_EQ(ReadSetting("iledruk"), "7");
    EXPECT_EQ(ReadCouponSettings(kPelisort).drawsToMark, 7);
    WriteSetting("iledruk", "11");
    // A stored count of 11 is not accepted and reads back as 0.
    EXPECT_EQ(ReadCouponSettings(kPelisort).drawsToMark, 0);
    // Leaves the default edition behind, since the fixture restores only the backend.
    SetEdition(kKabrimet);
}

TEST_F(CouponSettingsTest, MissingAndBrokenValues) {
    SetEdition(kKabrimet);
    CouponSettings s = ReadCouponSettings(kKabrimet);
    EXPECT_EQ(s.offset.xTenths, 0);
    EXPECT_TRUE(s.horizontal);

    WriteSetting("StartX", "2,5");
    WriteSetting("StartY", "x1");
    WriteSetting("Poziom", "0");
    // One unreadable value, StartY, makes the whole record load as defaults, so StartX "2,5" and
    // Poziom "0" are ignored as well.
    s = ReadCouponSettings(kKabrimet);
    EXPECT_EQ(s.offset.xTenths, 0);
    EXPECT_EQ(s.offset.yTenths, 0);
    EXPECT_TRUE(s.horizontal);

    WriteSetting("StartY", "3");
    WriteSetting("Poziom", "yes");  // anything but "0" is horizontal
    s = ReadCouponSettings(kKabrimet);
    EXPECT_EQ(s.offset.xTenths, 25);
    EXPECT_EQ(s.offset.yTenths, 30);
    EXPECT_TRUE(s.horizontal);
}

}  // namespace
