/*
 * Ties the shared recent emoji list to a file that follows the profile's settings file. openBeside
 * picks the file, moves an older list into it and then attaches a callback that stores later
 * changes.
 */
#include "services/global/recent_emojis_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "qml_bridge/recent_emojis.h"
#include "services/global/local_account_sensitive_settings.h"

namespace global {

namespace {
const QString kFolder = QStringLiteral(".recent-emojis");
const QString kEmojis = QStringLiteral("emojis");
}  // namespace

RecentEmojisFile::RecentEmojisFile() = default;

// The attached callback captures this object and writes to m_file, so it is detached here, before
// the members are destroyed.
RecentEmojisFile::~RecentEmojisFile() { bridge::RecentEmojis::instance().detach(this); }

void RecentEmojisFile::openBeside(LocalAccountSensitiveSettings& settings) {
  const QString settingsFile = settings.fileName();
  if (settingsFile.isEmpty()) {
    m_file.close();
  } else {
    const QFileInfo beside(settingsFile);
    m_file.replace(QDir(beside.absolutePath()).filePath(kFolder + QLatin1Char('/') + beside.fileName()));
  }
  const QVariant earlier = settings.earlierRecentEmojis();
  if (m_file.isOpen() && earlier.isValid()) {
    // Stored here first, so that a stop between the two steps loses nothing.
    if (!m_file.value(kEmojis).isValid()) m_file.setValue(kEmojis, earlier.toStringList());
    // Also reached when the file already had a list: that one wins and the earlier one is dropped.
    settings.forgetEarlierRecentEmojis();
  }
  const QStringList stored = m_file.isOpen() ? m_file.value(kEmojis).toStringList() : earlier.toStringList();
  bridge::RecentEmojis::instance().attach(this, stored, [this](const QStringList& emojis) {
    if (m_file.isOpen()) m_file.setValue(kEmojis, emojis);
  });
}

}  // namespace global
