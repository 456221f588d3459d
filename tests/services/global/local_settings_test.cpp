// The three local stores: INI files in the data folder's "qt" folder, owner-only,
// synced when written; defaults without a file; the per-profile file name made safe.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include "tests/services/signal_count.h"
#include <QTemporaryDir>

#include "qml_bridge/guard_check.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/local_account_settings.h"
#include "services/global/local_app_settings.h"

namespace {

using global::LocalAccountSensitiveSettings;
using global::LocalAccountSettings;
using global::LocalAppSettings;

class LocalSettingsTest : public ::testing::Test {
 protected:
  QString qtFolder() const { return m_temp.path() + "/qt"; }
  QVariant stored(const QString& file, const QString& key) const {
    return QSettings(qtFolder() + "/" + file, QSettings::IniFormat).value(key);
  }
  QTemporaryDir m_temp;
};

TEST_F(LocalSettingsTest, AppSettingsDefaultsAndWritesReachTheGlobalFileAtOnce) {
  LocalAppSettings settings(qtFolder() + "/global", false, "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(settings.getVisibility(), 2);
  EXPECT_EQ(settings.getLanguage(), "");
  EXPECT_EQ(settings.getSelectedProfileKeyUid(), "");
  EXPECT_EQ(settings.getSeenNetworkChains(), "[]");
  EXPECT_FALSE(settings.getUseSimulatedQuillet());
  EXPECT_FALSE(settings.getTestEnvironment());
  EXPECT_EQ(settings.getWalletConnectProjectID(), "0123456789abcdef0123456789abcdef");

  SignalCount language(&settings, &LocalAppSettings::languageChanged);
  settings.setLanguage("de");
  settings.setLanguage("de");
  EXPECT_EQ(language.count(), 2);
  EXPECT_EQ(stored("global", "global/language").toString(), "de");  // synced: readable from outside

  SignalCount seen(&settings, &LocalAppSettings::seenNetworkChainsChanged);
  settings.setSeenNetworkChains("[]");
  EXPECT_EQ(seen.count(), 0);
  EXPECT_FALSE(stored("global", "global/seenNetworkChains").isValid());
  settings.setSeenNetworkChains("[1]");
  settings.setSeenNetworkChains("[1]");
  EXPECT_EQ(seen.count(), 1);

  QSettings(qtFolder() + "/global", QSettings::IniFormat).setValue("global/refresh_token_enabled", "1");
  LocalAppSettings reopened(qtFolder() + "/global", true, "");
  EXPECT_TRUE(reopened.getRefreshTokenEnabled());
  EXPECT_TRUE(reopened.getTestEnvironment());
  EXPECT_EQ(reopened.getLanguage(), "de");

  EXPECT_EQ(QFile::permissions(qtFolder()) & (QFile::ReadOther | QFile::ReadGroup | QFile::ExeOther), 0);
  EXPECT_EQ(QFile::permissions(qtFolder() + "/global") & (QFile::ReadOther | QFile::ReadGroup), 0);
}

TEST_F(LocalSettingsTest, AccountSettingsWithoutAFileAnswerDefaultsAndDropWrites) {
  LocalAccountSettings settings(qtFolder(), false);
  SignalCount changed(&settings, &LocalAccountSettings::storeToKeychainValueChanged);
  EXPECT_EQ(settings.getStoreToKeychainValue(), "notNow");
  EXPECT_FALSE(settings.isFreshProfile());
  settings.setStoreToKeychainValue("store");
  EXPECT_EQ(changed.count(), 0);
  settings.setFileName("Ann", "0x01");
  settings.setStoreToKeychainValue("store");
  EXPECT_EQ(settings.getStoreToKeychainValue(), "store");
  EXPECT_EQ(changed.count(), 1);
  LocalAccountSettings testMode(qtFolder(), true);
  testMode.setFileName("Ann", "0x01");
  EXPECT_EQ(testMode.getStoreToKeychainValue(), "notNow");
}

TEST_F(LocalSettingsTest, ProfileNamesNeverEscapeTheFolder) {
  const struct {
    QString name;
    QString file;
  } cases[] = {
      {"Ann", "Ann"},
      {"../../etc/passwd", "%2E%2E%2F%2E%2E%2Fetc%2Fpasswd"},
      {"..", "%2E%2E"},
      {".hidden", "%2Ehidden"},
      {"a.b", "a.b"},
      {QString("a") + QChar(0) + "b\n", "a%00b%0A"},
      {"back\\slash 50%", "back%5Cslash 50%25"},
      {"", "%00"},
      {QString::fromUtf8("Zoë"), QString::fromUtf8("Zoë")},
  };
  for (const auto& c : cases) EXPECT_EQ(global::safeSettingsFileName(c.name), c.file) << c.name.toStdString();
  const QString longName = QString(300, QChar(0x00e9));  // two bytes each
  EXPECT_EQ(global::safeSettingsFileName(longName).toUtf8().size(), 200);
  EXPECT_EQ(global::safeSettingsFileName(QString(199, 'a') + "/").size(), 199);  // an escape is never cut

  LocalAccountSettings settings(qtFolder(), false);
  settings.setFileName("../outside", "0x01");
  settings.setStoreToKeychainValue("store");
  EXPECT_EQ(QFileInfo(settings.fileName()).absolutePath(), QDir(qtFolder()).absolutePath());
  EXPECT_FALSE(QFile::exists(m_temp.path() + "/outside"));
}

TEST_F(LocalSettingsTest, RenamingFollowsTheSameProfileOnly) {
  LocalAccountSettings settings(qtFolder(), false);
  settings.setFileName("Ann", "0x01");
  settings.setStoreToKeychainValue("store");
  // The same profile under a new name: the file moves, written out first.
  settings.setFileName("Anna", "0x01");
  EXPECT_FALSE(QFile::exists(qtFolder() + "/Ann"));
  EXPECT_EQ(settings.getStoreToKeychainValue(), "store");
  EXPECT_EQ(stored("Anna", "storeToKeychain").toString(), "store");
  // Another profile: its own file, nothing moved.
  settings.setFileName("Bob", "0x02");
  EXPECT_TRUE(QFile::exists(qtFolder() + "/Anna"));
  EXPECT_EQ(settings.getStoreToKeychainValue(), "");
  settings.setStoreToKeychainValue("never");
  // A rename onto an existing file leaves that file alone.
  settings.setFileName("Anna", "0x02");
  EXPECT_TRUE(QFile::exists(qtFolder() + "/Bob"));
  EXPECT_EQ(stored("Anna", "storeToKeychain").toString(), "store");
  EXPECT_EQ(stored("Bob", "storeToKeychain").toString(), "never");
  // The same name again reopens the same file.
  settings.setFileName("Anna", "0x02");
  EXPECT_EQ(settings.getStoreToKeychainValue(), "store");
}

TEST_F(LocalSettingsTest, SensitiveSettingsDefaultsKeysAndSections) {
  LocalAccountSensitiveSettings settings(qtFolder(), false, "/data/backups/");
  EXPECT_TRUE(settings.getExpandUsersList());
  EXPECT_FALSE(settings.getQuitOnClose());
  EXPECT_EQ(settings.getSelectedBrowserSearchEngineId(), 1);
  EXPECT_EQ(settings.getActiveSection(), "");
  EXPECT_FALSE(settings.getChatSplitView().isValid());
  EXPECT_TRUE(settings.getIsBrowserEnabled());
  EXPECT_EQ(settings.getLocalBackupChosenPath(), "/data/backups/");
  SignalCount quit(&settings, &LocalAccountSensitiveSettings::quitOnCloseChanged);
  settings.setQuitOnClose(true);
  EXPECT_EQ(quit.count(), 0);
  EXPECT_FALSE(settings.getQuitOnClose());
  settings.setSectionLastOpenChat("s", "c");
  EXPECT_EQ(settings.getSectionLastOpenChat("s"), "");

  settings.setFileName("0x04abc");
  EXPECT_TRUE(settings.getExpandUsersList());
  SignalCount engine(&settings, &LocalAccountSensitiveSettings::selectedBrowserSearchEngineIdChanged);
  settings.setSelectedBrowserSearchEngineId(3);
  EXPECT_EQ(engine.count(), 1);
  EXPECT_EQ(stored("0x04abc", "shouldShowBrowserSearchEngine").toLongLong(), 3);
  SignalCount expand(&settings, &LocalAccountSensitiveSettings::expandUsersListChanged);
  settings.setExpandUsersList(true);
  settings.setExpandUsersList(true);
  EXPECT_EQ(expand.count(), 2);

  settings.setSectionLastOpenChat("section-1", "chat-9");
  EXPECT_EQ(settings.getSectionLastOpenChat("section-1"), "chat-9");
  EXPECT_EQ(stored("0x04abc", "LastSectionChat/section-1").toString(), "chat-9");
  settings.removeSectionLastOpenChat("section-1");
  settings.removeSectionLastOpenChat("never-there");
  EXPECT_EQ(settings.getSectionLastOpenChat("section-1"), "");

  settings.setLocalBackupChosenPath("/mine");
  EXPECT_EQ(settings.getLocalBackupChosenPath(), "/mine");
  settings.setFileName("0x04other");
  EXPECT_EQ(settings.readLocalBackupChosenPath(), "");

  LocalAccountSensitiveSettings testMode(qtFolder(), true, "/data/backups/");
  EXPECT_FALSE(testMode.getIsBrowserEnabled());
  testMode.setFileName("0x04abc");
  EXPECT_EQ(testMode.readLocalBackupChosenPath(), "");
  EXPECT_EQ(testMode.getLocalBackupChosenPath(), "/data/backups/");
}

TEST_F(LocalSettingsTest, EverySlotRunsUnderTheBoundaryGuard) {
  LocalAppSettings app(qtFolder() + "/global", false, "");
  LocalAccountSettings account(qtFolder(), false);
  LocalAccountSensitiveSettings sensitive(qtFolder(), false, "");
  for (QObject* object : std::initializer_list<QObject*>{&app, &account, &sensitive})
    EXPECT_EQ(bridge::unguardedEntries(*object), QStringList());
}

}  // namespace
