/*
 * Builds the fixed coupon layouts of each edition and turns bet rows into mark positions on them,
 * then maps those positions to page millimetres, printer pixels and a scaled preview. A caller
 * picks a layout from CouponLayouts, splits the bets into coupons with CouponCount and
 * BetsOfCoupon, gets points from CouponMarks or TestPageMarks, and converts each with MarkRect and
 * ToPixels. The layouts are built once into function-local statics and handed out by reference.
 * ComputePreview uses only the outline constants and the print offset, not the layouts.
 */
#include "output/coupon_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Bet fields `along` x `across`, filled across first: (0,0), (0,1), (1,0), (1,1) ...
std::vector<CouponPoint> Fields(int along, int across, double pitchU, double pitchV) {
    // For Fields(4, 2, 32.6, 38) the third origin is (32.6, 0) and the eighth is (97.8, 38).
    std::vector<CouponPoint> out;
    for (int c = 0; c < along; ++c)
        for (int r = 0; r < across; ++r) out.push_back({pitchU * c, pitchV * r});
    return out;
}

// Three boxes along at u = 131.2, 134.7, 138.2 on one line across.
void RowOfThree(std::map<int, CouponPoint>& boxes, int first, double v) {
    const double us[] = {131.2, 134.7, 138.2};
    for (int i = 0; i < 3; ++i) boxes[first + i] = {us[i], v};
}

// std::map iterates in ascending key order, so the points come out sorted by key; SixOfFortyNine
// slices this result by position and depends on that order.
std::vector<CouponPoint> Values(const std::map<int, CouponPoint>& boxes) {
    std::vector<CouponPoint> out;
    for (const auto& [key, point] : boxes) out.push_back(point);
    return out;
}

// The main grid holds 49 numbers, nine to a row, at the default pitches and shifted 0.2 mm both
// ways. The bonus grid keeps count 0, so no bonus marks are made. System keys run 7..12 and draws
// keys 2..10.
CouponLayout SixOfFortyNine() {
    CouponLayout l;
    l.fieldOrigins = Fields(4, 2, 32.6, 38);
    l.mainNumbers = {49, 9, 3.45, 6.403, 0, 0.2, 0.2};
    l.alwaysMarked = {{131.2, 0}};
    RowOfThree(l.systemBoxes, 7, 64);
    RowOfThree(l.systemBoxes, 10, 70);
    RowOfThree(l.drawBoxes, 2, 38);
    RowOfThree(l.drawBoxes, 5, 44.41);
    RowOfThree(l.drawBoxes, 8, 50.9);
    // The test page's boxes lie on the 6.41 mm pitch of the coupon's printed grid, which is not
    // quite where the printing puts the system and the last draws row.
    std::map<int, CouponPoint> test;
    // The keys here only fix the order: Values yields the two system rows (keys 0..5), then the
    // three draws rows (keys 6..14).
    RowOfThree(test, 0, 63.64);
    RowOfThree(test, 3, 70.05);
    RowOfThree(test, 6, 38);
    RowOfThree(test, 9, 44.41);
    RowOfThree(test, 12, 50.82);
    // The test boxes end as two boxes at u 131.2, the six system positions, one box at v 25.64,
    // then the nine draws positions: 18 in all.
    l.testBoxes = {{131.2, 12.82}, {131.2, 0}};
    const auto rows = Values(test);
    l.testBoxes.insert(l.testBoxes.end(), rows.begin(), rows.begin() + 6);
    l.testBoxes.push_back({131.2, 25.64});
    l.testBoxes.insert(l.testBoxes.end(), rows.begin() + 6, rows.end());
    return l;
}

// The 5 of 42 coupons: their own mark, and a test page that fills the always-marked box, every
// draws box and every system box.
void FiveOfFortyTwoCommon(CouponLayout& l) {
    // This must run after the layout's own boxes are set, because it copies alwaysMarked,
    // drawBoxes and systemBoxes into testBoxes. The grid has 42 numbers, nine to a row, with no
    // shift.
    l.mainNumbers = {42, 9, 3.5, 6.43, 0, 0, 0};
    l.mark = {0.2, 1.6, 2.8, 75.2, 2.6};
    l.testBoxes = l.alwaysMarked;
    for (const auto& boxes : {Values(l.drawBoxes), Values(l.systemBoxes)})
        l.testBoxes.insert(l.testBoxes.end(), boxes.begin(), boxes.end());
}

CouponLayout FiveOfFortyTwoEight() {
    CouponLayout l;
    l.name = "8 zakładów";
    l.fieldOrigins = Fields(4, 2, 32.4, 38);
    l.alwaysMarked = {{131.2, 12.86}};
    RowOfThree(l.drawBoxes, 2, 38);
    RowOfThree(l.drawBoxes, 5, 44.43);
    RowOfThree(l.drawBoxes, 8, 50.86);
    // System box 6 sits alone above the two rows of three, giving system keys 6..12.
    l.systemBoxes[6] = {138.2, 57.29};
    RowOfThree(l.systemBoxes, 7, 63.72);
    RowOfThree(l.systemBoxes, 10, 70.15);
    FiveOfFortyTwoCommon(l);
    return l;
}

CouponLayout FiveOfFortyTwoSix() {
    CouponLayout l;
    l.name = "6 zakładów";
    l.fieldOrigins = Fields(3, 2, 33.9, 38);
    l.alwaysMarked = {{101.5, 12.86}};
    const double rows[] = {38, 44.43, 50.86, 57.29};
    for (int i = 0; i < 4; ++i) {
        // Draws keys 2..9 come in pairs on four rows, and key 10 stands alone on a fifth row.
        l.drawBoxes[2 + 2 * i] = {107, rows[i]};
        l.drawBoxes[3 + 2 * i] = {110.5, rows[i]};
    }
    l.drawBoxes[10] = {107, 63.72};
    // The system boxes form one column, with v stepping 6.43 from 12.86 (n = 6) to 51.44 (n = 12).
    for (int n = 6; n <= 12; ++n) l.systemBoxes[n] = {118.7, 6.43 * (n - 4)};
    FiveOfFortyTwoCommon(l);
    return l;
}

// There are five fields in one line along u, 28.04 mm apart. The 36-number bonus grid starts 38 mm
// below the field origin, and both grids are shifted 0.2 mm across.
CouponLayout FourOfFortyFivePlusOne() {
    CouponLayout l;
    l.fieldOrigins = Fields(5, 1, 28.04, 0);
    l.mainNumbers = {45, 8, 3.505, 6.403, 0, 0, 0.2};
    l.bonusNumbers = {36, 8, 3.505, 6.403, 38, 0, 0.2};
    // Draws boxes 2..10 lie on one line, 3.505 mm apart, starting at u 0.
    for (int d = 2; d <= 10; ++d) l.drawBoxes[d] = {3.505 * (d - 2), 70.215};
    l.testBoxes = Values(l.drawBoxes);
    return l;
}

}  // namespace

// Kabrimet and any id not listed in the switch fall through to the SixOfFortyNine layout.
const std::vector<CouponLayout>& CouponLayouts(const TEdition& edition) {
    static const std::vector<CouponLayout> six{SixOfFortyNine()};
    static const std::vector<CouponLayout> five{FiveOfFortyTwoEight(), FiveOfFortyTwoSix()};
    static const std::vector<CouponLayout> four{FourOfFortyFivePlusOne()};
    switch (edition.Id) {
        case EditionId::Quendrafel:
            return five;
        case EditionId::Pelisort:
            return four;
        case EditionId::Kabrimet:
            break;
    }
    return six;
}

// Rounds up: 17 bets at 8 per coupon give (17 + 7) / 8 = 3 coupons. Non-positive inputs give 0,
// which also keeps the division away from zero.
int CouponCount(long long bets, int betsPerCoupon) {
    if (bets <= 0 || betsPerCoupon <= 0) return 0;
    return static_cast<int>((bets + betsPerCoupon - 1) / betsPerCoupon);
}

// Coupon 2 of 17 bets at 8 per coupon starts at 16 and carries min(8, 1) = 1 bet. A negative
// coupon, or one past the end, gets count 0, with first still the product.
BetRange BetsOfCoupon(long long bets, int betsPerCoupon, int coupon) {
    const long long first = static_cast<long long>(coupon) * betsPerCoupon;
    if (coupon < 0 || first >= bets) return {first, 0};
    return {first, std::min<long long>(betsPerCoupon, bets - first)};
}

// The caller keeps field below BetsPerCoupon and the grid's perRow above zero; neither is checked
// here. Example: n = 10 with 9 per row is column 0, row 1.
CouponPoint NumberPoint(const CouponLayout& layout, int field, int n, bool bonus) {
    const NumberGrid& g = bonus ? layout.bonusNumbers : layout.mainNumbers;
    const CouponPoint origin = layout.fieldOrigins[static_cast<size_t>(field)];
    const int column = (n - 1) % g.perRow;
    const int row = (n - 1) / g.perRow;
    return {origin.u + g.columnPitch * column + g.shiftU, origin.v + g.firstRowV + g.rowPitch * row + g.shiftV};
}

namespace {

// Marks the numbers of one grid that are flagged, in ascending order.
void MarkFlagged(const CouponLayout& layout, int field, const std::vector<bool>& flags, bool bonus,
                 std::vector<CouponPoint>& out) {
    // Index 0 stands for no number, so the scan starts at 1.
    for (size_t n = 1; n < flags.size(); ++n)
        if (flags[n]) out.push_back(NumberPoint(layout, field, static_cast<int>(n), bonus));
}

void AddBox(const std::map<int, CouponPoint>& boxes, int key, std::vector<CouponPoint>& out) {
    if (const auto found = boxes.find(key); found != boxes.end()) out.push_back(found->second);
}

}  // namespace

std::vector<CouponPoint> CouponMarks(const CouponLayout& layout, const CouponContent& content) {
    std::vector<CouponPoint> out;
    // Bets beyond the layout's fields are dropped rather than carried to another coupon.
    const size_t fields = std::min(content.bets.size(), layout.fieldOrigins.size());
    const int marks = std::clamp(content.marksPerBet, 0, kNumberFieldCount);
    for (size_t f = 0; f < fields; ++f) {
        const NumberRow& bet = content.bets[f];
        // A flag per number marks each number once, whatever the row repeats.
        std::vector<bool> flags(static_cast<size_t>(layout.mainNumbers.count) + 1);
        for (int i = 0; i < marks; ++i) {
            const int n = bet.a[static_cast<size_t>(i)];
            // Values outside 1..count, such as 0 in unused fields, are ignored.
            if (n >= 1 && n <= layout.mainNumbers.count) flags[static_cast<size_t>(n)] = true;
        }
        MarkFlagged(layout, static_cast<int>(f), flags, false, out);
        // The bonus is always read from A6 (index 5), whatever marksPerBet is. It is marked only
        // when the content asks for it and the bonus grid covers it.
        const int bonus = bet.a[5];
        if (content.bonusField && bonus >= 1 && bonus <= layout.bonusNumbers.count)
            out.push_back(NumberPoint(layout, static_cast<int>(f), bonus, true));
    }
    // The system box is looked up with the unclamped marksPerBet. A key with no box adds nothing,
    // for example draws 1 on layouts whose draws keys start at 2.
    AddBox(layout.systemBoxes, content.marksPerBet, out);
    out.insert(out.end(), layout.alwaysMarked.begin(), layout.alwaysMarked.end());
    AddBox(layout.drawBoxes, content.draws, out);
    return out;
}

std::vector<CouponPoint> TestPageMarks(const CouponLayout& layout) {
    std::vector<CouponPoint> out;
    // For SixOfFortyNine this gives 8 × 49 number marks plus the 18 test boxes: 410 marks.
    for (int f = 0; f < layout.BetsPerCoupon(); ++f) {
        for (int n = 1; n <= layout.mainNumbers.count; ++n) out.push_back(NumberPoint(layout, f, n));
        for (int b = 1; b <= layout.bonusNumbers.count; ++b) out.push_back(NumberPoint(layout, f, b, true));
    }
    out.insert(out.end(), layout.testBoxes.begin(), layout.testBoxes.end());
    return out;
}

// Lying, u runs along x and v along y, measured from the offset. Standing, the coupon is turned: x
// is measured back from verticalWidth by v, and u runs along y. Example: lying, with zero offset
// and the default shape, point (10, 5) spans x 10..11.6 and y 5..7.6.
MmRect MarkRect(const MarkShape& shape, CouponPoint p, PrintOffset offset, bool horizontal) {
    const double x0 = offset.XMm();
    const double y0 = offset.YMm();
    if (horizontal) return {x0 + p.u + shape.uFrom, y0 + p.v, x0 + p.u + shape.uTo, y0 + p.v + shape.horizontalLength};
    const double right = x0 + shape.verticalWidth - p.v;
    return {right - shape.verticalLength, y0 + p.u + shape.uFrom, right, y0 + p.u + shape.uTo};
}

// Example: 10 mm at 600 dpi is 236.22, which rounds to 236.
int MmToPixels(double mm, double dotsPerInch) {
    // nearbyint rounds in the default mode: to the nearest, halves to even.
    return static_cast<int>(std::nearbyint(mm * dotsPerInch / 25.4));
}

PixelRect ToPixels(const MmRect& r, double dpiX, double dpiY) {
    return {MmToPixels(r.left, dpiX), MmToPixels(r.top, dpiY), MmToPixels(r.right, dpiX), MmToPixels(r.bottom, dpiY)};
}

// A non-positive resolution gives 0 instead of being divided by.
double PixelsToMm(double pixels, double dotsPerInch) { return dotsPerInch > 0 ? pixels / dotsPerInch * 25.4 : 0; }

// The scale is the larger of the two page-to-panel ratios, taken with a 10-pixel margin on each
// side, so the whole page fits. Sizes are floored at 1. Example: a 4960 x 7016 page in a 520 x 720
// panel gives ratios 9.92 and 10.02, so the scale is 10.02 and the page is 495 x 700 at y 10. Its
// x is round(12.5) = 12, because halves round to even.
Preview ComputePreview(const PreviewInput& in) {
    auto round = [](double v) { return static_cast<int>(std::nearbyint(v)); };
    Preview p;
    const double w = std::max(1, in.pageWidthPx);
    const double h = std::max(1, in.pageHeightPx);
    const double byWidth = w / std::max(1, in.panelWidth - 20);
    const double byHeight = h / std::max(1, in.panelHeight - 20);
    p.scale = std::max(byWidth, byHeight);
    p.page.width = round(w / p.scale);
    p.page.height = round(h / p.scale);
    if (byWidth >= byHeight) {
        p.page.x = 10;
        p.page.y = round((in.panelHeight - p.page.height) / 2.0);
    } else {
        p.page.y = 10;
        p.page.x = round((in.panelWidth - p.page.width) / 2.0);
    }
    // Lying, the 185 mm length runs along x; standing, it runs along y. The offset and sizes pass
    // through printer pixels before scaling, so the preview follows the printed rounding.
    const double along = in.horizontal ? kCouponLength : kCouponWidth;
    const double across = in.horizontal ? kCouponWidth : kCouponLength;
    p.coupon.x = p.page.x + round(MmToPixels(in.offset.XMm(), in.dpiX) / p.scale);
    p.coupon.y = p.page.y + round(MmToPixels(in.offset.YMm(), in.dpiY) / p.scale);
    p.coupon.width = round(MmToPixels(along, in.dpiX) / p.scale);
    p.coupon.height = round(MmToPixels(across, in.dpiY) / p.scale);
    p.arrow.x = p.coupon.x + 1;
    p.arrow.y = p.coupon.y + 1;
    // The arrow spans the short edge less one pixel on each side. For a coupon 100 pixels high, it
    // is 98 high and round((7000 - 140) / 250) = 27 wide.
    if (in.horizontal) {
        p.arrow.height = p.coupon.height - 2;
        p.arrow.width = round((p.coupon.height * 70.0 - 140) / 250);
    } else {
        p.arrow.width = p.coupon.width - 2;
        p.arrow.height = round((p.coupon.width * 70.0 - 140) / 250);
    }
    return p;
}
