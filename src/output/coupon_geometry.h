#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/edition.h"
#include "data/number_row.h"

// Where the marks of a bet go on the operator's paper coupon. Positions are in
// millimetres in the coupon's own frame: u along its long side, v across its
// short side, both from the corner that lies at the print offset.

struct CouponPoint {
    double u = 0;
    double v = 0;
    bool operator==(const CouponPoint&) const = default;
};

// Size of a mark and how it lies in each orientation:
// "Pozioma": u + uFrom .. u + uTo along x, v .. v + horizontalLength along y;
// "Pionowa": x from verticalWidth - v - verticalLength to verticalWidth - v,
//            y from u + uFrom to u + uTo.
struct MarkShape {
    double uFrom = 0;
    double uTo = 1.6;
    double horizontalLength = 2.6;
    double verticalWidth = 82;
    double verticalLength = 2.6;
};

// The number grid of a bet field: number n (1-based) lies in column (n - 1) mod perRow and row
// (n - 1) div perRow, at u = origin + columnPitch * column + shiftU, v = origin + firstRowV +
// rowPitch * row + shiftV.
struct NumberGrid {
    int count = 0;
    int perRow = 9;
    double columnPitch = 3.45;
    double rowPitch = 6.403;
    double firstRowV = 0;
    double shiftU = 0;
    double shiftV = 0;
};

// One kind of coupon of an edition.
struct CouponLayout {
    std::string name;                       // caption of the kind's choice ("8 zakładów"), "" when only one
    std::vector<CouponPoint> fieldOrigins;  // bet fields in the order the bets fill them
    NumberGrid mainNumbers;
    NumberGrid bonusNumbers;                 // count 0 when the coupon has no bonus numbers
    std::vector<CouponPoint> alwaysMarked;   // empty or one box
    std::map<int, CouponPoint> systemBoxes;  // by the marks of a bet
    std::map<int, CouponPoint> drawBoxes;    // by the number of draws
    std::vector<CouponPoint> testBoxes;      // control boxes the test page fills
    MarkShape mark;
    int BetsPerCoupon() const { return static_cast<int>(fieldOrigins.size()); }
};

// The coupon kinds of an edition, the default first (the 5 of 42 game has two).
const std::vector<CouponLayout>& CouponLayouts(const TEdition& edition);

// Number of coupons that `bets` bets fill, a partly filled last one included.
int CouponCount(long long bets, int betsPerCoupon);
// Positions (0-based, in the bet table's order) of the bets that coupon k carries.
struct BetRange {
    long long first = 0;
    long long count = 0;
};
BetRange BetsOfCoupon(long long bets, int betsPerCoupon, int coupon);

// What one printed coupon carries.
struct CouponContent {
    std::vector<NumberRow> bets;  // at most BetsPerCoupon, in field order
    int marksPerBet = 0;          // the first marksPerBet number fields are the main numbers
    bool bonusField = false;      // field "A6" holds a bonus number to mark
    int draws = 1;                // marks the draws box when the layout has one for it
};

// Every mark of a coupon: the numbers of each bet in its field, then the system box for
// marksPerBet, the always-marked box and the draws box.
std::vector<CouponPoint> CouponMarks(const CouponLayout& layout, const CouponContent& content);
// Every mark of the test page: all numbers in every field, then the layout's test boxes.
std::vector<CouponPoint> TestPageMarks(const CouponLayout& layout);
// The mark of main number n (1-based) in bet field `field`, or of bonus number n.
CouponPoint NumberPoint(const CouponLayout& layout, int field, int n, bool bonus = false);

// The print offset in whole tenths of a millimetre: a step of 0.1 mm is one unit exactly, so ten
// steps make 1 mm and comparisons against a step never drift.
struct PrintOffset {
    int xTenths = 0;  // to the right
    int yTenths = 0;  // down
    double XMm() const { return xTenths / 10.0; }
    double YMm() const { return yTenths / 10.0; }
};

// A rectangle on the printer page in millimetres from the printable area's top-left corner.
struct MmRect {
    double left = 0, top = 0, right = 0, bottom = 0;
};
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const PixelRect&) const = default;
};

MmRect MarkRect(const MarkShape& shape, CouponPoint p, PrintOffset offset, bool horizontal);
// Round(L * dotsPerInch / 25.4), rounding halves to even.
int MmToPixels(double mm, double dotsPerInch);
PixelRect ToPixels(const MmRect& r, double dpiX, double dpiY);
// p printer pixels as millimetres: p / dotsPerInch * 25.4.
double PixelsToMm(double pixels, double dotsPerInch);

// Coupon outline in millimetres: 185 x 82 lying ("Pozioma") or 82 x 185 standing ("Pionowa").
inline constexpr double kCouponLength = 185;
inline constexpr double kCouponWidth = 82;

// The preview of the page and the coupon in a panel, in preview pixels.
struct PreviewRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PreviewRect&) const = default;
};
struct Preview {
    double scale = 1;  // printer pixels per preview pixel
    PreviewRect page;
    PreviewRect coupon;
    PreviewRect arrow;  // along the coupon's leading short edge
};
struct PreviewInput {
    int pageWidthPx = 0;  // physical page in printer pixels
    int pageHeightPx = 0;
    double dpiX = 0;
    double dpiY = 0;
    int panelWidth = 0;  // preview panel's client size
    int panelHeight = 0;
    PrintOffset offset;
    bool horizontal = true;
};
Preview ComputePreview(const PreviewInput& in);
