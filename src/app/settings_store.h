#pragma once

#include <map>
#include <memory>
#include <string>

// Every setting is a text stored under the edition's registry root, one key per
// setting. The names may contain backslashes ("Styl0\PKolor"), and are matched
// without regard to case. Callers convert the texts and choose their defaults.

class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;
    // `key` is the full key: RegistryRoot + name. A missing key reads as "".
    virtual std::string Read(const std::string& key) = 0;
    virtual void Write(const std::string& key, const std::string& value) = 0;
    // Writes what is pending to the store now.
    virtual void Flush() {}
    // The store could not be read when it was opened (the program then runs on defaults and
    // leaves the store as it was), or a write to it failed.
    virtual bool ReadProblem() const { return false; }
    virtual bool WriteProblem() const { return false; }
    // Where the settings are kept (a file, or the registry key), for messages.
    virtual std::string Location() const { return {}; }
};

// Keeps the settings in memory; used by tests and as the fallback before a
// program installs its real backend.
class MemorySettingsBackend : public SettingsBackend {
public:
    std::string Read(const std::string& key) override;
    void Write(const std::string& key, const std::string& value) override;
    size_t Size() const { return m_values.size(); }

private:
    std::map<std::string, std::string> m_values;  // keyed by the normalised key
};

// Lower-case form of a key (ASCII letters only; the keys are ASCII), used by
// backends whose storage is case-sensitive.
std::string NormaliseSettingKey(const std::string& key);

// Installs the backend ReadSetting/WriteSetting use; the previous one is returned.
std::shared_ptr<SettingsBackend> SetSettingsBackend(std::shared_ptr<SettingsBackend> backend);
SettingsBackend& CurrentSettingsBackend();

std::string ReadSetting(const std::string& name);
void WriteSetting(const std::string& name, const std::string& value);

// Typed helpers with the fallbacks the settings table gives.
// Whole text must be a decimal integer (surrounding blanks allowed); otherwise `fallback`.
int ReadIntSetting(const std::string& name, int fallback);
void WriteIntSetting(const std::string& name, long long value);
// An index into a list of `count` items kept as a setting; `fallback` when out of range.
int ReadIndexSetting(const std::string& name, int count, int fallback);

// Parses a decimal integer text; false when the text is not an integer.
bool ParseInt(const std::string& text, long long& out);
// Parses an amount with either a comma or a point as the decimal separator.
bool ParseAmount(const std::string& text, double& out);
// General floating-point text with at most 15 significant digits and a decimal
// comma; integral values have no decimal part ("0", "17,5", "2310").
std::string FormatAmountGeneral(double value);
