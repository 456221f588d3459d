// The store of a locally kept settings object: a QSettings file in INI format under
// the data folder's "qt" folder (never QSettings' default location). The folder is
// made owner-only (0700) and the file owner read/write; every write is synced to
// disk at once, except the values written "soon", which are held in memory and reach the
// disk a second later (or when the file is closed or replaced, whichever comes first).
// Without an open file, reads give the default and writes are dropped.
// A file that cannot serve as a store (a folder, FIFO or other special file, an
// unreadable or damaged file, one larger than 1 MiB, text of which no value reads) is
// not opened: a warning is logged and the defaults hold, and the file is left untouched.
#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>

class QSettings;
class QTimer;

namespace global {

// A profile name as the name of its settings file in the "qt" folder, one file per
// name and none shared with another file there: "%", "/", "\", NUL and other control
// characters, a leading "." and every dot of a run of dots are percent-encoded (UTF-8
// bytes, upper-case hex). The application settings' names are reserved: "global" (in
// any letter case) has its first letter encoded, and the dot of a closing ".lock"
// (the settings' lock files; in any letter case) is encoded. A result of more than 200 bytes is cut,
// without cutting an escape or a character, and ends with "%~" and a hash of the
// whole name, so two long names that share their start keep files of their own
// ("%~" is never part of an escape). An empty name gives "%00".
QString safeSettingsFileName(const QString& name);

class SettingsFile {
 public:
  SettingsFile();
  ~SettingsFile();
  SettingsFile(const SettingsFile&) = delete;
  SettingsFile& operator=(const SettingsFile&) = delete;

  // Writes the current file out, then opens the INI file at path (created on the
  // first write), making its folder if needed; none is open when it cannot serve.
  void replace(const QString& path);
  // Writes the current file out and closes it.
  void close();
  bool isOpen() const { return m_settings != nullptr; }
  QString fileName() const;

  QVariant value(const QString& key, const QVariant& defaultValue = {}) const;
  void setValue(const QString& key, const QVariant& value);
  void remove(const QString& key);
  // The same inside a group (the group is left again before returning).
  QVariant groupValue(const QString& group, const QString& key, const QVariant& defaultValue = {}) const;
  void setGroupValue(const QString& group, const QString& key, const QVariant& value);
  void removeGroupValue(const QString& group, const QString& key);
  // The same, held in memory and written to disk a second later: for values a click
  // stores (the chat a section shows), so that neither the click nor the frame it
  // brings waits for the disk (QSettings writes a value it is given on the event
  // loop's next pass), and the clicks of that second are written once.
  void setGroupValueSoon(const QString& group, const QString& key, const QVariant& value);
  // Hands the values held for later to the file and writes it out, if any are held: for
  // a process that ends without closing its files.
  void writeHeldValues();

 private:
  // Stores the value in the group unless it holds it already; whether it stored it.
  bool putGroupValue(const QString& group, const QString& key, const QVariant& value);
  void synced();

  std::unique_ptr<QSettings> m_settings;
  bool m_writeFailed = false;
  // The values written "soon" and not yet handed to the file, by group and key.
  QHash<QString, QHash<QString, QVariant>> m_held;
  std::unique_ptr<QTimer> m_heldTimer;
};

}  // namespace global
