// Coupon settings as the settings store hands them back: any text under the offset, orientation
// and draws keys must give offsets from 0 to 1000 mm in whole tenths, or the defaults.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/settings_store.h"
#include "output/coupon_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool installed = [] {
        SetSettingsBackend(std::make_shared<MemorySettingsBackend>());
        return true;
    }();
    (void)installed;
    // The input is split at newlines into the texts of the four keys.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* const keys[] = {"StartX", "StartY", "Poziom", "iledruk"};
    size_t start = 0;
    for (const char* key : keys) {
        const size_t end = text.find('\n', start);
        WriteSetting(key, text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    for (const TEdition* edition : {&kKabrimet, &kPelisort}) {
        const CouponSettings s = ReadCouponSettings(*edition);
        if (s.offset.xTenths < 0 || s.offset.xTenths > 10000 || s.offset.yTenths < 0 || s.offset.yTenths > 10000 ||
            s.drawsToMark < 0 || s.drawsToMark > 10)
            std::abort();
        int tenths = 0;
        if (ParseOffsetSetting(text, tenths) && (tenths < 0 || tenths > 10000)) std::abort();
    }
    return 0;
}
