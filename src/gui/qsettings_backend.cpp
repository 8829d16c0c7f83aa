#include "gui/qsettings_backend.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace {

std::string WithTrailingBackslash(std::string root) {
    if (!root.empty() && root.back() != '\\') root += '\\';
    return root;
}

// "Software\Orvex\Kabrimet4\" -> {"Orvex", "Kabrimet4"}: the leading "Software" part names
// no folder of its own.
QStringList RootParts(const std::string& registryRoot) {
    QStringList parts = QString::fromStdString(registryRoot).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (!parts.isEmpty() && parts.first().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    return parts;
}

}  // namespace

QString QSettingsBackend::DefaultIniFile(const std::string& registryRoot) {
    QStringList parts = RootParts(registryRoot);
    if (parts.isEmpty()) parts << QStringLiteral("settings");
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(parts.join(QLatin1Char('/')) + QStringLiteral(".ini"));
}

QSettingsBackend::QSettingsBackend(const std::string& registryRoot)
    : m_root(NormaliseSettingKey(WithTrailingBackslash(registryRoot))) {
#ifdef Q_OS_WIN
    // The registry matches key names without regard to case by itself.
    m_registry = true;
    QString path = QStringLiteral("HKEY_CURRENT_USER\\") + QString::fromStdString(registryRoot);
    while (path.endsWith(QLatin1Char('\\'))) path.chop(1);
    m_settings = std::make_unique<QSettings>(path, QSettings::NativeFormat);
#else
    m_settings = std::make_unique<QSettings>(DefaultIniFile(registryRoot), QSettings::IniFormat);
#endif
}

QSettingsBackend::QSettingsBackend(const QString& iniFile, const std::string& registryRoot)
    : m_root(NormaliseSettingKey(WithTrailingBackslash(registryRoot))),
      m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

QSettingsBackend::~QSettingsBackend() { m_settings->sync(); }

QString QSettingsBackend::StoredKey(const std::string& key) const {
    // The settings store passes RootAndName; the root is already the file or registry key.
    std::string name = key;
    if (NormaliseSettingKey(name.substr(0, m_root.size())) == m_root) name.erase(0, m_root.size());
    if (!m_registry) name = NormaliseSettingKey(name);
    QString stored = QString::fromStdString(name);
    stored.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // In the registry each setting is a key of its own whose default (unnamed) value, reached
    // through the name ".", holds the text; an INI file keeps the text under the key's path.
    return m_registry ? stored + QStringLiteral("/.") : stored;
}

std::string QSettingsBackend::Read(const std::string& key) {
    return m_settings->value(StoredKey(key)).toString().toStdString();
}

void QSettingsBackend::Write(const std::string& key, const std::string& value) {
    m_settings->setValue(StoredKey(key), QString::fromStdString(value));
}

QString QSettingsBackend::Location() const { return m_settings->fileName(); }

void QSettingsBackend::Sync() { m_settings->sync(); }
