/*
 * Keeps one process-wide settings backend that can be swapped at run time and starts as an
 * in-memory store. ReadSetting and WriteSetting put the edition's registry root in front of each
 * name and pass the full key to that backend. The typed helpers turn the stored text into numbers
 * and fall back to the caller's default on bad text. Number parsing and formatting avoid the C
 * locale, and amounts accept a comma or a point but are always written with a comma.
 */
#include "app/settings_store.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/edition.h"

namespace {

std::shared_ptr<SettingsBackend>& Backend() {
    // Built on the first call, so any read or write made before a real backend is installed goes
    // to a private memory store.
    static std::shared_ptr<SettingsBackend> backend = std::make_shared<MemorySettingsBackend>();
    return backend;
}

std::string Trim(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return text.substr(b, e - b);
}

}  // namespace

std::string NormaliseSettingKey(const std::string& key) {
    std::string out = key;
    for (char& c : out) {
        // Only ASCII A–Z are folded and every other byte stays as it is, so "Styl0\PKolor" becomes
        // "styl0\pkolor".
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string MemorySettingsBackend::Read(const std::string& key) {
    const auto it = m_values.find(NormaliseSettingKey(key));
    // A missing key gives an empty text, which ParseInt rejects, so the typed readers then return
    // their fallback.
    return it == m_values.end() ? std::string() : it->second;
}

void MemorySettingsBackend::Write(const std::string& key, const std::string& value) {
    m_values[NormaliseSettingKey(key)] = value;
}

std::shared_ptr<SettingsBackend> SetSettingsBackend(std::shared_ptr<SettingsBackend> backend) {
    auto previous = Backend();
    // A null argument installs a fresh, empty memory store, so CurrentSettingsBackend can always
    // dereference the pointer.
    Backend() = backend ? std::move(backend) : std::make_shared<MemorySettingsBackend>();
    return previous;
}

SettingsBackend& CurrentSettingsBackend() { return *Backend(); }

std::string ReadSetting(const std::string& name) { return Backend()->Read(Edition().RegistryRoot + name); }

void WriteSetting(const std::string& name, const std::string& value) {
    Backend()->Write(Edition().RegistryRoot + name, value);
}

bool ParseInt(const std::string& text, long long& out) {
    const std::string t = Trim(text);
    if (t.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(t.c_str(), &end, 10);
    // A non-zero errno catches values beyond long long, and the end check rejects trailing text
    // such as "12x".
    if (errno != 0 || end != t.c_str() + t.size()) return false;
    out = v;
    return true;
}

bool ParseAmount(const std::string& text, double& out) {
    std::string t = Trim(text);
    if (t.empty()) return false;
    for (char& c : t) {
        if (c == ',') c = '.';
    }
    // Only plain decimal notation: digits, one point, an optional sign and exponent.
    for (char c : t) {
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    }
    // from_chars is independent of the C locale, which Qt may have changed.
    if (t[0] == '+') t.erase(0, 1);
    double v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

std::string FormatAmountGeneral(double value) {
    char buffer[64];
    // Precision 15 in general format drops trailing zeros, so 17.5 gives "17.5" and then "17,5";
    // very large or small values come out in exponent form.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string s(buffer, result.ptr);
    if (s == "-0") s = "0";
    for (char& c : s) {
        if (c == '.') c = ',';
    }
    return s;
}

int ReadIntSetting(const std::string& name, int fallback) {
    long long v = 0;
    // The range check comes before the narrowing cast, so "3000000000" gives the fallback and does
    // not wrap.
    if (!ParseInt(ReadSetting(name), v) || v < INT32_MIN || v > INT32_MAX) return fallback;
    return static_cast<int>(v);
}

int ReadIndexSetting(const std::string& name, int count, int fallback) {
    const int value = ReadIntSetting(name, fallback);
    // A count of 0 always gives the fallback, and the fallback is returned even if it is itself
    // out of range.
    return value >= 0 && value < count ? value : fallback;
}

void WriteIntSetting(const std::string& name, long long value) { WriteSetting(name, std::to_string(value)); }
