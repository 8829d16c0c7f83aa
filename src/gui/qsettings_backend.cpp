#include "gui/qsettings_backend.h"

#include <QDir>
#include <QFileInfo>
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
    CheckOpened();
}

QSettingsBackend::QSettingsBackend(const QString& iniFile, const std::string& registryRoot)
    : m_root(NormaliseSettingKey(WithTrailingBackslash(registryRoot))),
      m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {
    CheckOpened();
}

// QSettings reads the whole store when it is created; its status says whether that worked. A file
// that exists but cannot be opened as one (no read permission, a folder in its place) is a read
// problem too, whatever the status says.
void QSettingsBackend::CheckOpened() {
    m_readProblem = m_settings->status() != QSettings::NoError;
    if (!m_registry) {
        const QFileInfo file(m_settings->fileName());
        if (file.exists() && (!file.isFile() || !file.isReadable())) m_readProblem = true;
    }
    if (m_readProblem) return;
    for (const QString& key : m_settings->allKeys()) m_keys.emplace(key.toLower(), key);
}

QSettingsBackend::~QSettingsBackend() {
    if (!m_readProblem) m_settings->sync();
}

void QSettingsBackend::Flush() {
    if (m_readProblem) {
        // Nothing is written over a store that could not be read; the changes of this run are lost.
        m_writeProblem = m_writeProblem || !m_unsaved.empty();
        return;
    }
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError) m_writeProblem = true;
}

QString QSettingsBackend::StoredKey(const std::string& key) {
    // The settings store passes RootAndName; the root is already the file or registry key.
    std::string name = key;
    if (NormaliseSettingKey(name.substr(0, m_root.size())) == m_root) name.erase(0, m_root.size());
    if (!m_registry) name = NormaliseSettingKey(name);
    QString stored = QString::fromStdString(name);
    stored.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // In the registry each setting is a key of its own whose default (unnamed) value, reached
    // through the name ".", holds the text; an INI file keeps the text under the key's path.
    if (m_registry) return stored + QStringLiteral("/.");
    const auto known = m_keys.find(stored);
    return known == m_keys.end() ? stored : known->second;
}

std::string QSettingsBackend::Read(const std::string& key) {
    const QString stored = StoredKey(key);
    if (m_readProblem) {
        const auto kept = m_unsaved.find(stored);
        return kept == m_unsaved.end() ? std::string() : kept->second.toStdString();
    }
    return m_settings->value(stored).toString().toStdString();
}

void QSettingsBackend::Write(const std::string& key, const std::string& value) {
    const QString stored = StoredKey(key);
    if (m_readProblem) {
        m_unsaved[stored] = QString::fromStdString(value);
        return;
    }
    m_settings->setValue(stored, QString::fromStdString(value));
    m_keys.emplace(stored.toLower(), stored);
}

std::string QSettingsBackend::Location() const { return m_settings->fileName().toStdString(); }
