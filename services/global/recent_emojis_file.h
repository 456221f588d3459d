// Where the emoji pickers' recent emoji (bridge::RecentEmojis) of the logged-in profile
// are kept: a file of their own beside the profile's sensitive settings, in the "qt"
// folder's ".recent-emojis" folder under the same name as that file, key "emojis". No
// settings file name starts with a dot, so the folder meets none of them. While a file is
// open every pick is stored in it at once; without one the list lives only in memory.
#pragma once

#include <QString>

#include "services/global/settings_file.h"

namespace global {

class LocalAccountSensitiveSettings;

class RecentEmojisFile {
 public:
  RecentEmojisFile();
  // The pickers keep their list in memory only from here on.
  ~RecentEmojisFile();
  RecentEmojisFile(const RecentEmojisFile&) = delete;
  RecentEmojisFile& operator=(const RecentEmojisFile&) = delete;

  // Opens the file that goes with the profile's settings (opened already) and shows its
  // list. A list that an earlier version kept in the settings file itself moves here
  // first, and leaves that file once this one holds it.
  void openBeside(LocalAccountSensitiveSettings& settings);
  QString fileName() const { return m_file.fileName(); }

 private:
  SettingsFile m_file;
};

}  // namespace global
