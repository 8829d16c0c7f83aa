/*
 * Converts the coupon dialog's settings to and from stored text. Offsets are kept as decimal
 * millimetres and held in whole tenths, and the orientation is stored as "0" or "1". The draws
 * count is read and written only for editions with a bonus game. The offset and orientation keys
 * carry the edition's prefix, while the draws count uses one key for all editions.
 */
#include "output/coupon_settings.h"

#include <cmath>

#include "app/settings_store.h"

namespace {

// Upper bound of an accepted offset, in millimetres; it allows at most 10000 tenths.
constexpr double kLargestOffsetMm = 1000;

}  // namespace

bool ParseOffsetSetting(const std::string& text, int& tenths) {
    if (text.find_first_not_of(" \t") == std::string::npos) {
        tenths = 0;
        return true;
    }
    double mm = 0;
    if (!ParseAmount(text, mm) || mm < 0 || mm > kLargestOffsetMm) return false;
    // Rounds to the nearest tenth: 0.37 mm gives 3.7 and so 4 tenths.
    tenths = static_cast<int>(std::nearbyint(mm * 10));
    return true;
}

std::string FormatOffsetSetting(int tenths) { return FormatAmountGeneral(tenths / 10.0); }

bool HasOwnDrawsChoice(const TEdition& edition) {
    // The coupon of the bonus game has no system boxes; its draws box is chosen apart from the
    // generator's draws.
    return edition.HasBonus();
}

CouponSettings ReadCouponSettings(const TEdition& edition) {
    const std::string& prefix = edition.StyleKeyPrefix;
    CouponSettings s;
    int x = 0;
    int y = 0;
    if (ParseOffsetSetting(ReadSetting(prefix + "startx"), x) &&
        ParseOffsetSetting(ReadSetting(prefix + "starty"), y)) {
        s.offset = {x, y};
        s.horizontal = ReadSetting(prefix + "poziom") != "0";
    }
    if (HasOwnDrawsChoice(edition)) {
        const int d = ReadIntSetting("iledruk", 0);
        // A stored count outside 0..10 becomes 0; it is not clamped to the nearer end.
        s.drawsToMark = d >= 0 && d <= 10 ? d : 0;
    }
    return s;
}

void WriteCouponSettings(const TEdition& edition, const CouponSettings& settings) {
    const std::string& prefix = edition.StyleKeyPrefix;
    WriteSetting(prefix + "StartX", FormatOffsetSetting(settings.offset.xTenths));
    WriteSetting(prefix + "StartY", FormatOffsetSetting(settings.offset.yTenths));
    WriteSetting(prefix + "Poziom", settings.horizontal ? "1" : "0");
    if (HasOwnDrawsChoice(edition)) WriteIntSetting("iledruk", settings.drawsToMark);
}
