#pragma once

#include <QString>
#include <map>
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
    void Flush() override;
    bool ReadProblem() const override { return m_readProblem; }
    bool WriteProblem() const override { return m_writeProblem; }
    // Where the settings are kept (a file path, or the registry path on Windows).
    std::string Location() const override;

    // Default INI file for a registry root: <config>/<organisation>/<application>.ini.
    static QString DefaultIniFile(const std::string& registryRoot);

private:
    QString StoredKey(const std::string& key);
    void CheckOpened();

    std::string m_root;  // lower-case registry root with a trailing backslash
    bool m_registry = false;
    std::unique_ptr<QSettings> m_settings;
    // Keys already in the store by their lower-case form: a key written by hand as "LabGen" is
    // read and written back under its own spelling, never doubled by a lower-case copy.
    std::map<QString, QString> m_keys;
    // A store that could not be read is never overwritten: its values are kept here for the run.
    bool m_readProblem = false;
    bool m_writeProblem = false;
    std::map<QString, QString> m_unsaved;
};
