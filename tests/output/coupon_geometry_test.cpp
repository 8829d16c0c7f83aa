/*
 * Checks the coupon geometry of each edition. CouponLayouts gives an edition's layouts,
 * NumberPoint places a number of a bet field in coupon millimetres, and CouponMarks and
 * TestPageMarks turn a print job or a test page into points to mark. MarkRect turns a point and a
 * MarkShape into a page rectangle for either orientation, and ToPixels converts it with separate
 * horizontal and vertical resolutions. ComputePreview scales the page and the coupon into a
 * preview panel.
 */
#include "output/coupon_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Equal to within 1e-9 in both coordinates, since the expected points are sums and products of
// fractional pitches.
bool Near(CouponPoint a, CouponPoint b) { return std::abs(a.u - b.u) < 1e-9 && std::abs(a.v - b.v) < 1e-9; }

bool Contains(const std::vector<CouponPoint>& marks, CouponPoint p) {
    return std::any_of(marks.begin(), marks.end(), [&](CouponPoint m) { return Near(m, p); });
}

// Fills the leading number fields in the given order, without sorting.
NumberRow Row(std::initializer_list<int> numbers) {
    NumberRow r;
    size_t i = 0;
    for (int n : numbers) r.a[i++] = static_cast<int16_t>(n);
    return r;
}

TEST(CouponGeometryTest, NumberPositionsOfEveryCouponKind) {
    struct Case {
        const TEdition* edition;
        size_t kind;
        int field;
        int n;
        bool bonus;
        CouponPoint expected;
    };
    // u runs along the coupon and v across it. The Kabrimet points show fields in pairs: field 1
    // sits 38 across from field 0, and field 2 moves one 32.6 pitch along, so field 7 is three
    // pitches along and on the far side. Pelisort fields are not paired: field 4 is four 28.04
    // pitches along, and the bonus of field 0 lies 38 across.
    const Case cases[] = {
        {&kKabrimet, 0, 0, 1, false, {0.2, 0.2}},
        {&kKabrimet, 0, 1, 1, false, {0.2, 38.2}},  // the second bet lies across, not along
        {&kKabrimet, 0, 2, 10, false, {32.8, 6.603}},
        {&kKabrimet, 0, 7, 49, false, {32.6 * 3 + 3.45 * 3 + 0.2, 38 + 6.403 * 5 + 0.2}},
        {&kQuendrafel, 0, 7, 42, false, {32.4 * 3 + 3.5 * 5, 38 + 6.43 * 4}},
        {&kQuendrafel, 1, 5, 1, false, {67.8, 38}},
        {&kPelisort, 0, 4, 45, false, {28.04 * 4 + 3.505 * 4, 6.403 * 5 + 0.2}},
        {&kPelisort, 0, 0, 36, true, {3.505 * 3, 38 + 6.403 * 4 + 0.2}},
    };
    for (const Case& c : cases) {
        const CouponLayout& layout = CouponLayouts(*c.edition)[c.kind];
        const CouponPoint p = NumberPoint(layout, c.field, c.n, c.bonus);
        EXPECT_TRUE(Near(p, c.expected)) << c.edition->ProductName << " field " << c.field << " n " << c.n << ": "
                                         << p.u << ", " << p.v;
    }
}

TEST(CouponGeometryTest, BetsSpreadOverCoupons) {
    struct Case {
        const TEdition* edition;
        size_t kind;
        std::vector<long long> perCoupon;
    };
    // Seventeen bets are split by each layout's bets per coupon. At 8 per coupon they give 8, 8,
    // 1; at 6 they give 6, 6, 5; at 5 they give 5, 5, 5, 2.
    const Case cases[] = {
        {&kKabrimet, 0, {8, 8, 1}},
        {&kQuendrafel, 0, {8, 8, 1}},
        {&kQuendrafel, 1, {6, 6, 5}},
        {&kPelisort, 0, {5, 5, 5, 2}},
    };
    for (const Case& c : cases) {
        const int perCoupon = CouponLayouts(*c.edition)[c.kind].BetsPerCoupon();
        ASSERT_EQ(CouponCount(17, perCoupon), static_cast<int>(c.perCoupon.size())) << c.edition->ProductName;
        // Each coupon must start where the previous one ended, so no bet is skipped or repeated.
        long long next = 0;
        for (size_t k = 0; k < c.perCoupon.size(); ++k) {
            const BetRange r = BetsOfCoupon(17, perCoupon, static_cast<int>(k));
            EXPECT_EQ(r.first, next);
            EXPECT_EQ(r.count, c.perCoupon[k]);
            next += r.count;
        }
        // A coupon index past the last one gives zero bets.
        EXPECT_EQ(BetsOfCoupon(17, perCoupon, static_cast<int>(c.perCoupon.size())).count, 0);
    }
    EXPECT_EQ(CouponCount(0, 8), 0);
    // Zero bets need no coupon, and 16 bets fill two coupons of 8 exactly, with no empty third.
    EXPECT_EQ(CouponCount(16, 8), 2);
}

TEST(CouponGeometryTest, ControlBoxesFollowMarksAndDraws) {
    const CouponLayout& six = CouponLayouts(kKabrimet)[0];
    const NumberRow twelve = Row({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // One bet of twelve numbers, as a system of 12 over 10 draws, gives twelve number marks plus
    // three boxes.
    auto marks = CouponMarks(six, {{twelve}, 12, false, 10});
    EXPECT_EQ(marks.size(), 12u + 3u);
    EXPECT_TRUE(Contains(marks, {138.2, 70}));    // system of 12
    EXPECT_TRUE(Contains(marks, {131.2, 0}));     // always marked
    EXPECT_TRUE(Contains(marks, {138.2, 50.9}));  // 10 draws

    // Six numbers and one draw: only the always-marked box besides the numbers.
    marks = CouponMarks(six, {{Row({3, 7, 12, 25, 33, 41}), Row({1, 2, 3, 4, 5, 6})}, 6, false, 1});
    EXPECT_EQ(marks.size(), 13u);
    EXPECT_TRUE(Contains(marks, NumberPoint(six, 1, 6)));

    // The 5 of 42 game has system boxes from 6 marks on, on both coupons.
    const auto& five = CouponLayouts(kQuendrafel);
    // The 5 of 42 layout already marks a system box for six numbers, one more than its bet size.
    EXPECT_TRUE(Contains(CouponMarks(five[0], {{Row({1, 2, 3, 4, 5, 6})}, 6, false, 2}), {138.2, 57.29}));
    marks = CouponMarks(five[1], {{Row({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})}, 12, false, 10});
    EXPECT_TRUE(Contains(marks, {118.7, 6.43 * 8}));
    EXPECT_TRUE(Contains(marks, {101.5, 12.86}));
    EXPECT_TRUE(Contains(marks, {107, 63.72}));

    // The bonus game: the bonus number below the main numbers, no always or system box; the draws
    // box comes from its own choice.
    const CouponLayout& four = CouponLayouts(kPelisort)[0];
    NumberRow withBonus = Row({3, 7, 12, 25});
    withBonus.a[5] = 14;
    // Two bets of four numbers and a bonus give ten marks, plus one draws box for three draws.
    // With a single draw no draws box is added, so one bet gives only five.
    marks = CouponMarks(four, {{withBonus, withBonus}, 4, true, 3});
    EXPECT_EQ(marks.size(), 2u * 5u + 1u);
    EXPECT_TRUE(Contains(marks, NumberPoint(four, 1, 14, true)));
    EXPECT_TRUE(Contains(marks, {3.505, 70.215}));
    EXPECT_EQ(CouponMarks(four, {{withBonus}, 4, true, 1}).size(), 5u);
}

TEST(CouponGeometryTest, TestPagesFillEveryBox) {
    const auto kabrimet = TestPageMarks(CouponLayouts(kKabrimet)[0]);
    // Every number of all eight fields, plus 18 boxes.
    EXPECT_EQ(kabrimet.size(), 8u * 49u + 18u);
    // The test page keeps its own positions across, apart from the printing ones.
    for (CouponPoint p : {CouponPoint{131.2, 12.82}, CouponPoint{131.2, 25.64}, CouponPoint{138.2, 63.64},
                          CouponPoint{134.7, 70.05}, CouponPoint{131.2, 50.82}})
        EXPECT_TRUE(Contains(kabrimet, p)) << p.u << ", " << p.v;
    // The printing positions of the system-12 and 10-draws boxes are absent, because the test page
    // uses its own.
    EXPECT_FALSE(Contains(kabrimet, {138.2, 70}));
    EXPECT_FALSE(Contains(kabrimet, {131.2, 50.9}));

    // Eight or six fields of 42 numbers for the two 5 of 42 layouts, each plus the same 1, 9 and 7
    // further marks.
    EXPECT_EQ(TestPageMarks(CouponLayouts(kQuendrafel)[0]).size(), 8u * 42u + 1u + 9u + 7u);
    EXPECT_EQ(TestPageMarks(CouponLayouts(kQuendrafel)[1]).size(), 6u * 42u + 1u + 9u + 7u);
    const auto pelisort = TestPageMarks(CouponLayouts(kPelisort)[0]);
    // Five fields, each with 45 main and 36 bonus numbers, plus nine boxes.
    EXPECT_EQ(pelisort.size(), 5u * (45u + 36u) + 9u);
    EXPECT_TRUE(Contains(pelisort, {3.505 * 8, 70.215}));
}

TEST(CouponGeometryTest, MarksOnThePageInBothOrientations) {
    const PrintOffset offset{30, 15};  // 3 mm right, 1.5 mm down
    const MarkShape six = CouponLayouts(kKabrimet)[0].mark;
    // With the last argument false, the across coordinate is mirrored from 82 mm: left is 82 - v -
    // 2.6 and right is 82 - v, while top and bottom run from u to u + 1.6. The offset then adds 3
    // mm and 1.5 mm.
    MmRect r = MarkRect(six, {0.2, 0.2}, offset, false);
    EXPECT_NEAR(r.left, 3 + 82 - 0.2 - 2.6, 1e-9);
    EXPECT_NEAR(r.right, 3 + 82 - 0.2, 1e-9);
    EXPECT_NEAR(r.top, 1.5 + 0.2, 1e-9);
    EXPECT_NEAR(r.bottom, 1.5 + 1.8, 1e-9);
    // With true the point is used directly: u plus the 3 mm offset gives left 134.2, right adds
    // 1.6, and bottom is v plus 1.5 plus the 2.6 mm mark height.
    r = MarkRect(six, {131.2, 0}, offset, true);
    EXPECT_NEAR(r.left, 134.2, 1e-9);
    EXPECT_NEAR(r.right, 135.8, 1e-9);
    EXPECT_NEAR(r.bottom, 4.1, 1e-9);

    // The 5 of 42 mark: 0.2 to 1.6 along and 2.8 across lying; standing it is placed from 75.2.
    const MarkShape five = CouponLayouts(kQuendrafel)[0].mark;
    r = MarkRect(five, {10, 20}, {}, true);
    EXPECT_NEAR(r.left, 10.2, 1e-9);
    EXPECT_NEAR(r.right, 11.6, 1e-9);
    EXPECT_NEAR(r.bottom, 22.8, 1e-9);
    r = MarkRect(five, {10, 20}, {}, false);
    EXPECT_NEAR(r.left, 75.2 - 20 - 2.6, 1e-9);
    EXPECT_NEAR(r.right, 55.2, 1e-9);
    EXPECT_NEAR(r.top, 10.2, 1e-9);
    EXPECT_NEAR(r.bottom, 11.6, 1e-9);

    // Each edge converts at its own resolution and rounds to nearest. For example, 135.8 mm at 300
    // per inch is 1603.9, giving 1604, and 4.1 mm at 600 per inch is 96.9, giving 97.
    EXPECT_EQ(ToPixels({134.2, 1.5, 135.8, 4.1}, 300, 600), (PixelRect{1585, 35, 1604, 97}));
    // 25.4 mm is one inch, so the result is exactly the resolution.
    EXPECT_EQ(MmToPixels(25.4, 300), 300);
    EXPECT_NEAR(PixelsToMm(600, 300), 50.8, 1e-9);
}

TEST(CouponGeometryTest, PreviewToScale) {
    // 10 printer pixels per millimetre; a page of 100 x 200 mm in a panel that leaves 100 x 200.
    PreviewInput in{1000, 2000, 254, 254, 120, 220, {100, 50}, true};
    Preview p = ComputePreview(in);
    EXPECT_DOUBLE_EQ(p.scale, 10);
    EXPECT_EQ(p.page, (PreviewRect{10, 10, 100, 200}));
    // The coupon offset of 100 by 50 printer pixels becomes 10 by 5 preview pixels from the page
    // corner at 10, 10.
    EXPECT_EQ(p.coupon, (PreviewRect{20, 15, 185, 82}));
    EXPECT_EQ(p.arrow, (PreviewRect{21, 16, 22, 80}));
    in.horizontal = false;
    p = ComputePreview(in);
    // Standing, the coupon and arrow boxes swap width and height at the same corner.
    EXPECT_EQ(p.coupon, (PreviewRect{20, 15, 82, 185}));
    EXPECT_EQ(p.arrow, (PreviewRect{21, 16, 80, 22}));
    // A wide panel: the height decides and the page is centred along.
    in.panelWidth = 420;
    p = ComputePreview(in);
    // Only the height of 200 limits the fit, so the scale stays 10 and the 100-wide page is
    // centred: (420 - 100) / 2 = 160.
    EXPECT_EQ(p.page, (PreviewRect{160, 10, 100, 200}));
}

}  // namespace
