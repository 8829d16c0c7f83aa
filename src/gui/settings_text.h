/*
 * Converts label text between QString and the UTF-8 std::string that the settings store keeps.
 */
#pragma once

#include <QString>
#include <string>

#include "app/settings_store.h"

// Settings that hold a label's text.
inline QString ReadSettingText(const std::string& name) { return QString::fromStdString(ReadSetting(name)); }
inline void WriteSettingText(const std::string& name, const QString& text) { WriteSetting(name, text.toStdString()); }
