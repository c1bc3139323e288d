#pragma once
// Per-user settings by application, section and key, as texts. Each user has his own
// store under his configuration folder; protected values are enciphered with a key
// that only the same user can read.

#include <QList>
#include <QString>
#include <utility>

namespace settings {

QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue = {});
void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value);
// Every key of a section with its value, in the store's order (GetAllSettings).
QList<std::pair<QString, QString>> GetAllSettings(const QString& app, const QString& section);
// Removes one key, or the whole section when key is empty.
void DeleteSetting(const QString& app, const QString& section, const QString& key = {});

// Booleans are kept as the text of a Boolean; a missing or empty value reads false.
bool GetBoolSetting(const QString& app, const QString& section, const QString& key);
void SaveBoolSetting(const QString& app, const QString& section, const QString& key, bool value);

// A value only this user can read back: enciphered with the user's own key (created on
// first use, readable by the user alone). Unprotect gives the empty text for anything it
// cannot decipher.
QString Protect(const QString& plain);
QString Unprotect(const QString& stored);

// The folder of this user's settings; tests point it at a temporary folder.
QString settingsFolder();
void setSettingsFolder(const QString& folder);

}  // namespace settings
