// The three local stores: INI files in the data folder's "qt" folder, owner-only,
// synced when written; defaults without a file; the per-profile file name made safe.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include "tests/services/signal_count.h"
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "core/log/log_outputs.h"

#include "qml_bridge/guard_check.h"
#include "qml_bridge/recent_emojis.h"
#include "services/global/appearance_settings.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/local_account_settings.h"
#include "services/global/local_app_settings.h"
#include "services/global/recent_emojis_file.h"
#include "tests/support/eventually.h"

namespace {

using global::LocalAccountSensitiveSettings;
using global::LocalAccountSettings;
using global::LocalAppSettings;

// Application settings that choose German, with a long note that brings the file to
// `size` bytes.
QByteArray paddedTo(qsizetype size) {
  const QByteArray start = "[global]\nlanguage=de\nnotes=";
  return start + QByteArray(size - start.size() - 1, 'x') + "\n";
}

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

// A "qt" folder and files an earlier run left open (or `chmod -R go+rX` opened) are
// closed when the program opens them, before anything is written.
TEST_F(LocalSettingsTest, AFolderAndFilesFoundOpenAreClosedOnOpening) {
  ASSERT_TRUE(QDir().mkpath(qtFolder()));
  QSettings(qtFolder() + "/global", QSettings::IniFormat).setValue("global/language", "de");
  QSettings(qtFolder() + "/0x04first", QSettings::IniFormat).setValue("key", "1");
  for (const QString& path : {qtFolder(), qtFolder() + "/global", qtFolder() + "/0x04first"})
    ::chmod(QFile::encodeName(path).constData(), QFileInfo(path).isDir() ? 0755 : 0644);
  const auto openBits = QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther;

  LocalAppSettings settings(qtFolder() + "/global", false, "");
  EXPECT_EQ(settings.getLanguage(), "de");
  EXPECT_EQ(QFile::permissions(qtFolder()) & openBits, 0);
  EXPECT_EQ(QFile::permissions(qtFolder() + "/global") & openBits, 0);
  LocalAccountSettings account(qtFolder(), false);
  account.setFileName("0x04first", "0x04first");
  EXPECT_EQ(QFile::permissions(qtFolder() + "/0x04first") & openBits, 0);
}

// The window's colours: "system" until the user picks "light" or "dark"; an unknown stored
// text (an older or damaged file) reads as "system", and storing the kept value again says
// nothing, so that the window does not repaint for it.
TEST_F(LocalSettingsTest, AppearanceKeepsOneOfThreeChoices) {
  global::AppearanceSettings settings(qtFolder() + "/global");
  EXPECT_EQ(settings.getAppearance(), "system");
  SignalCount changed(&settings, &global::AppearanceSettings::appearanceChanged);
  settings.setAppearance("dark");
  settings.setAppearance("dark");
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(stored("global", "global/appearance").toString(), "dark");
  settings.setAppearance("purple");
  EXPECT_EQ(settings.getAppearance(), "system");
  EXPECT_EQ(changed.count(), 2);
  QSettings(qtFolder() + "/global", QSettings::IniFormat).setValue("global/appearance", "Light ");
  EXPECT_EQ(global::AppearanceSettings(qtFolder() + "/global").getAppearance(), "system");
  settings.setAppearance("light");
  EXPECT_EQ(global::AppearanceSettings(qtFolder() + "/global").getAppearance(), "light");
  // Without a file: "system", and nothing is kept.
  global::AppearanceSettings none{QString()};
  none.setAppearance("dark");
  EXPECT_EQ(none.getAppearance(), "system");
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
      // The application settings' file and the settings' lock files are not profiles' names.
      {"global", "%67lobal"},
      {"Global", "%47lobal"},
      {"global.lock", "global%2Elock"},
      {"Ann.lock", "Ann%2Elock"},
      {"Ann.LOCK", "Ann%2ELOCK"},
      {".lock", "%2Elock"},
      {"global2", "global2"},
      {"a.locks", "a.locks"},
      {"%67lobal", "%2567lobal"},
  };
  for (const auto& c : cases) EXPECT_EQ(global::safeSettingsFileName(c.name), c.file) << c.name.toStdString();
}

TEST_F(LocalSettingsTest, LongProfileNamesAreCutWithAHashOfTheWholeName) {
  const QString twoByteName = QString(300, QChar(0x00e9));
  const QString sameStart = twoByteName + "x";
  const QString cut = global::safeSettingsFileName(twoByteName);
  EXPECT_EQ(cut.toUtf8().size(), 200);  // 83 characters of two bytes, the marker, 32 hex digits
  EXPECT_TRUE(cut.startsWith(QString(83, QChar(0x00e9)) + "%~")) << cut.toStdString();
  EXPECT_NE(global::safeSettingsFileName(sameStart), cut);
  EXPECT_EQ(global::safeSettingsFileName(twoByteName), cut);  // stable: the same profile finds its file again

  // Exactly 200 bytes is not cut; one escape more is, and the escape is never split.
  EXPECT_EQ(global::safeSettingsFileName(QString(200, 'a')), QString(200, 'a'));
  const QString overByAnEscape = global::safeSettingsFileName(QString(199, 'a') + "/");
  EXPECT_EQ(overByAnEscape.size(), 200);
  EXPECT_TRUE(overByAnEscape.startsWith(QString(166, 'a') + "%~")) << overByAnEscape.toStdString();
  const QString escapeAtTheCut = global::safeSettingsFileName(QString(165, 'a') + "/" + QString(100, 'b'));
  EXPECT_TRUE(escapeAtTheCut.startsWith(QString(165, 'a') + "%~")) << escapeAtTheCut.toStdString();
  EXPECT_EQ(escapeAtTheCut.size(), 199);

  // Two profiles whose names share their first 200 bytes keep their own values.
  LocalAccountSettings settings(qtFolder(), false);
  settings.setFileName(QString(250, 'n') + "1", "0x01");
  settings.setStoreToKeychainValue("first");
  settings.setFileName(QString(250, 'n') + "2", "0x02");
  EXPECT_EQ(settings.getStoreToKeychainValue(), "");
  settings.setFileName(QString(250, 'n') + "1", "0x01");
  EXPECT_EQ(settings.getStoreToKeychainValue(), "first");
}

TEST_F(LocalSettingsTest, AProfileNamedLikeTheApplicationSettingsKeepsItsOwnFile) {
  LocalAppSettings app(qtFolder() + "/global", false, "");
  app.setLanguage("de");
  for (const char* name : {"global", "global.lock"}) {
    LocalAccountSettings settings(qtFolder(), false);
    settings.setFileName(name, "0x01");
    settings.setStoreToKeychainValue("store");
    EXPECT_NE(QFileInfo(settings.fileName()).fileName(), name);
    EXPECT_FALSE(stored("global", "storeToKeychain").isValid()) << name;
  }
  EXPECT_EQ(stored("global", "global/language").toString(), "de");
  app.setLanguage("fr");  // the lock file is still the store's own
  EXPECT_EQ(stored("global", "global/language").toString(), "fr");
}

TEST_F(LocalSettingsTest, ProfileNamesKeepTheirFilesInTheFolder) {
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

// What cannot serve as the application settings' file (a FIFO would block the start
// for good, a folder or a damaged file would be written over) is left alone: defaults
// hold, nothing is written, and the log says why.
TEST_F(LocalSettingsTest, AnUnusableGlobalFileFallsBackToDefaultsWithAWarning) {
  const auto writing = [](QByteArray bytes) {
    return [bytes](const QString& path) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(bytes);
    };
  };
  struct Case {
    const char* what;
    std::function<void(const QString& path)> make;
    const char* warning;
  };
  const Case cases[] = {
      {"fifo", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
       "settings file unusable"},
      {"folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }, "settings file unusable"},
      {"damaged", writing("[global\nlanguage=de\n"), "settings file unreadable"},
      // Qt reads bytes that are no INI text as a file without values, and says nothing.
      {"random bytes", writing(QByteArray::fromHex("8f00c3ff1b5b2d41e29c0a7a9bfe00ff13")), "settings file unusable"},
      {"not UTF-8", writing("[global]\nlanguage=\xC0\xAF\n"), "settings file unusable"},
      // Settings Qt would read, but more than any file the program writes: it is not read.
      {"larger than 1 MiB", writing(paddedTo(1024 * 1024 + 1)), "is larger than 1 MiB"},
      // Valid UTF-8 text of which Qt reads no value, and says nothing.
      {"comments and section names only", writing("; my notes\n[global]\n"), "is not a settings text"},
      {"a name in brackets", writing("[language]=de\n"), "is not a settings text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir temp;
    const QString path = temp.path() + "/qt/global";
    ASSERT_TRUE(QDir().mkpath(temp.path() + "/qt"));
    c.make(path);
    const QByteArray before = QFileInfo(path).isFile() ? [&] {
      QFile file(path);
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }() : QByteArray();

    const std::string logPath = (temp.path() + "/run.log").toStdString();
    ASSERT_TRUE(vlog::openLogFile(logPath));
    const vlog::Level fileLevel = vlog::exchangeFileLevel(vlog::Level::Warn);
    // Should opening block on the FIFO, a writer that opens and closes it ends the wait.
    std::atomic<bool> done{false};
    std::thread watchdog([&] {
      for (int i = 0; i < 500 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (!done && QFileInfo(path).exists() && !QFileInfo(path).isFile() && !QFileInfo(path).isDir()) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
        if (fd >= 0) ::close(fd);
      }
    });
    {
      LocalAppSettings settings(path, false, "");
      done = true;
      EXPECT_EQ(settings.getVisibility(), 2);
      EXPECT_EQ(settings.getLanguage(), "");
      EXPECT_EQ(settings.getSeenNetworkChains(), "[]");
      settings.setLanguage("fr");
      EXPECT_EQ(settings.getLanguage(), "");
    }
    watchdog.join();
    vlog::exchangeFileLevel(fileLevel);
    vlog::closeLogFile();
    if (!before.isEmpty()) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_EQ(file.readAll(), before);  // left as it was
    }
    QFile log(QString::fromStdString(logPath));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray lines = log.readAll();
    EXPECT_TRUE(lines.contains(c.warning)) << lines.toStdString();
    EXPECT_EQ(lines.count("WRN"), 1) << lines.toStdString();
  }
}

// A file of exactly the bound is read as any other.
TEST_F(LocalSettingsTest, AGlobalFileOfUpTo1MiBIsRead) {
  ASSERT_TRUE(QDir().mkpath(qtFolder()));
  {
    QFile file(qtFolder() + "/global");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(paddedTo(1024 * 1024)), 1024 * 1024);
  }
  LocalAppSettings settings(qtFolder() + "/global", false, "");
  EXPECT_EQ(settings.getLanguage(), "de");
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
  ASSERT_EVENTUALLY_EQ(stored("0x04abc", "LastSectionChat/section-1").toString(), QStringLiteral("chat-9"));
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

// The emoji pickers' recent row is the profile's, in a file of its own beside the profile's
// settings: what was picked reaches that file and never the settings file, a later start
// on the same profile shows it again, another profile has its own row, and once the
// file is gone a pick is stored nowhere.
TEST_F(LocalSettingsTest, RecentEmojisAreKeptInAFileOfTheirOwnBesideTheProfilesSettings) {
  auto& recent = bridge::RecentEmojis::instance();
  {
    LocalAccountSensitiveSettings settings(qtFolder(), false, "/data/backups/");
    global::RecentEmojisFile emojis;
    settings.setFileName("0x04emoji");
    emojis.openBeside(settings);
    EXPECT_EQ(emojis.fileName(), qtFolder() + "/.recent-emojis/0x04emoji");
    EXPECT_EQ(recent.emojis(), QStringList());
    recent.use(QStringLiteral("😀"));
    recent.use(QStringLiteral("❤️"));
    recent.use(QStringLiteral("😀"));
    EXPECT_EQ(stored(".recent-emojis/0x04emoji", "emojis").toStringList(), (QStringList{"😀", "❤️"}));
    settings.setFileName("0x04other");
    emojis.openBeside(settings);
    EXPECT_EQ(recent.emojis(), QStringList());
    recent.use(QStringLiteral("🎉"));
    EXPECT_EQ(stored(".recent-emojis/0x04other", "emojis").toStringList(), QStringList{"🎉"});
  }
  recent.use(QStringLiteral("👍"));
  EXPECT_EQ(stored(".recent-emojis/0x04other", "emojis").toStringList(), QStringList{"🎉"});
  for (const QString file : {"0x04emoji", "0x04other"})
    EXPECT_TRUE(QSettings(qtFolder() + "/" + file, QSettings::IniFormat).allKeys().isEmpty()) << file.toStdString();

  LocalAccountSensitiveSettings again(qtFolder(), false, "/data/backups/");
  global::RecentEmojisFile emojis;
  again.setFileName("0x04emoji");
  emojis.openBeside(again);
  EXPECT_EQ(recent.emojis(), (QStringList{"😀", "❤️"}));
}

// A settings file of an earlier version kept the recent row under "recentEmojis": the row
// moves to its own file once, and the settings file keeps only its own values.
TEST_F(LocalSettingsTest, ARecentRowThatAnEarlierVersionKeptInTheSettingsFileMovesToItsOwnFile) {
  struct Case {
    const char* name;
    QStringList earlier;  // the settings file's "recentEmojis" (none when empty)
    QStringList own;      // the row's own file (none when empty)
    QStringList shown;
  };
  const Case cases[] = {
      {"only the earlier place", {"😀", "❤️"}, {}, {"😀", "❤️"}},
      {"both: the row's own file wins", {"😀"}, {"🎉"}, {"🎉"}},
      {"neither", {}, {}, {}},
  };
  auto& recent = bridge::RecentEmojis::instance();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString key = QStringLiteral("0x04moved%1").arg(++n);
    {
      QSettings file(qtFolder() + "/" + key, QSettings::IniFormat);
      file.setValue("expandUsersList", false);
      if (!c.earlier.isEmpty()) file.setValue("recentEmojis", c.earlier);
    }
    if (!c.own.isEmpty()) QSettings(qtFolder() + "/.recent-emojis/" + key, QSettings::IniFormat).setValue("emojis", c.own);
    for (int start = 0; start < 2; ++start) {  // the second start finds the row moved already
      LocalAccountSensitiveSettings settings(qtFolder(), false, "/data/backups/");
      global::RecentEmojisFile emojis;
      settings.setFileName(key);
      emojis.openBeside(settings);
      EXPECT_EQ(recent.emojis(), c.shown) << "start " << start;
      EXPECT_EQ(QSettings(qtFolder() + "/" + key, QSettings::IniFormat).allKeys(), QStringList{"expandUsersList"});
      EXPECT_FALSE(settings.getExpandUsersList());
      EXPECT_EQ(stored(".recent-emojis/" + key, "emojis").toStringList(), c.shown) << "start " << start;
    }
  }
}

// The chat a section shows is stored at every chat opening and written out after it; a
// file closed or replaced before that is written out with it, so nothing is lost.
TEST_F(LocalSettingsTest, TheLastOpenChatReachesTheFileAfterTheOpeningOrWithTheFilesClose) {
  {
    LocalAccountSensitiveSettings settings(qtFolder(), false, "/data/backups/");
    settings.setFileName("0x04first");
    settings.setSectionLastOpenChat("section-1", "chat-1");
    settings.setSectionLastOpenChat("section-2", "chat-2");
    ASSERT_EVENTUALLY_EQ(stored("0x04first", "LastSectionChat/section-2").toString(), QStringLiteral("chat-2"));
    EXPECT_EQ(stored("0x04first", "LastSectionChat/section-1").toString(), "chat-1");

    // Another profile's file before the loop ran: the first file has the chat.
    settings.setSectionLastOpenChat("section-1", "chat-3");
    settings.setFileName("0x04second");
    EXPECT_EQ(stored("0x04first", "LastSectionChat/section-1").toString(), "chat-3");
    settings.setSectionLastOpenChat("section-1", "chat-4");
  }
  // Gone before the loop ran: its file has the chat too.
  EXPECT_EQ(stored("0x04second", "LastSectionChat/section-1").toString(), "chat-4");
  EXPECT_EQ(QFile::permissions(qtFolder() + "/0x04second") & (QFile::ReadOther | QFile::ReadGroup), 0);
}

// A chat opening does not wait for the disk, nor does the frame it brings: the chat is
// read back at once, the file gets it a while after the opening's passes of the event
// loop, and the chats opened meanwhile reach the file together, the last one kept.
TEST_F(LocalSettingsTest, TheLastOpenChatWaitsInMemoryWhileTheOpeningsOwnPassesRun) {
  LocalAccountSensitiveSettings settings(qtFolder(), false, "/data/backups/");
  settings.setFileName("0x04held");
  settings.setSectionLastOpenChat("section-1", "chat-1");
  settings.setSectionLastOpenChat("section-1", "chat-2");
  settings.setSectionLastOpenChat("section-2", "chat-3");
  EXPECT_EQ(settings.getSectionLastOpenChat("section-1"), "chat-2");
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_FALSE(stored("0x04held", "LastSectionChat/section-1").isValid());
  EXPECT_FALSE(QFile::exists(qtFolder() + "/0x04held"));

  ASSERT_EVENTUALLY_EQ(stored("0x04held", "LastSectionChat/section-1").toString(), QStringLiteral("chat-2"));
  EXPECT_EQ(stored("0x04held", "LastSectionChat/section-2").toString(), "chat-3");
  // A chat removed while it waits is not written afterwards.
  settings.setSectionLastOpenChat("section-2", "chat-4");
  settings.removeSectionLastOpenChat("section-2");
  EXPECT_EQ(settings.getSectionLastOpenChat("section-2"), "");
  settings.setSectionLastOpenChat("section-1", "chat-5");
  ASSERT_EVENTUALLY_EQ(stored("0x04held", "LastSectionChat/section-1").toString(), QStringLiteral("chat-5"));
  EXPECT_FALSE(stored("0x04held", "LastSectionChat/section-2").isValid());
}

TEST_F(LocalSettingsTest, EverySlotRunsUnderTheBoundaryGuard) {
  LocalAppSettings app(qtFolder() + "/global", false, "");
  LocalAccountSettings account(qtFolder(), false);
  LocalAccountSensitiveSettings sensitive(qtFolder(), false, "");
  for (QObject* object : std::initializer_list<QObject*>{&app, &account, &sensitive})
    EXPECT_EQ(bridge::unguardedEntries(*object), QStringList());
}

}  // namespace
