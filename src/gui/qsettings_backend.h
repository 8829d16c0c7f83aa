#pragma once

#include <QString>
#include <memory>
#include <string>

#include "app/settings_store.h"

class QSettings;

// Keeps the program's settings through QSettings: on Windows the registry below
// HKEY_CURRENT_USER\<registry root>, one key per setting holding its default
// value; elsewhere an INI file named after the registry root in the user's
// configuration folder (Software\Orvex\Kabrimet4\ -> ~/.config/Orvex/Kabrimet4.ini).
// Keys are matched without regard to case; a backslash in a name makes a key path.
class QSettingsBackend final : public SettingsBackend {
public:
    // The platform's store for the edition's registry root.
    explicit QSettingsBackend(const std::string& registryRoot);
    // An INI file at `iniFile` (tests and non-Windows platforms).
    QSettingsBackend(const QString& iniFile, const std::string& registryRoot);
    ~QSettingsBackend() override;

    std::string Read(const std::string& key) override;
    void Write(const std::string& key, const std::string& value) override;

    // Where the settings are kept (a file path, or the registry path on Windows).
    QString Location() const;
    void Sync();

    // Default INI file for a registry root: <config>/<organisation>/<application>.ini.
    static QString DefaultIniFile(const std::string& registryRoot);

private:
    QString StoredKey(const std::string& key) const;

    std::string m_root;  // lower-case registry root with a trailing backslash
    bool m_registry = false;
    std::unique_ptr<QSettings> m_settings;
};
