// The program binary from the outside: options, folders, the per-run log file,
// the window and the single-instance hand-over.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QRectF>
#include <QSettings>
#include <QTemporaryDir>
#include <csignal>
#include <sys/stat.h>

namespace {

// Generous: under a fully parallel test run the program can take long to start and to
// shut down. Waits poll for what they expect and end as soon as it is there.
constexpr int kStartTimeoutMs = 180000;

class Program {
 public:
  explicit Program(const QStringList& arguments, const QProcessEnvironment& extra = {},
                   const QString& program = QStringLiteral(VELTRIX_PROGRAM), const QString& workingFolder = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("NO_COLOR", "1");
    environment.insert("VELTRIX_STANDIN_SPEED", "0");
    // A cache of its own, as a new user has: Qt's QML disk cache tells documents apart
    // by their path and file time only, and two test interfaces checked out in the same
    // second both hold qrc:/main.qml.
    environment.insert("XDG_CACHE_HOME", m_cache.path());
    for (const QString& key : extra.keys()) environment.insert(key, extra.value(key));
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingFolder.isEmpty()) m_process.setWorkingDirectory(workingFolder);
    m_process.start(program, arguments);
  }
  ~Program() {
    if (m_process.state() != QProcess::NotRunning) {
      m_process.kill();
      m_process.waitForFinished(5000);
    }
  }

  // Reads output until it holds the text; false when the program ended or the
  // time ran out first.
  bool waitForOutput(const QString& text, int timeoutMs = kStartTimeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!output().contains(text)) {
      if (timer.elapsed() > timeoutMs || m_process.state() == QProcess::NotRunning) return false;
      m_process.waitForReadyRead(100);
    }
    return true;
  }
  // Waits for the end; the exit code, or -1 when the program did not end normally.
  int finish(int timeoutMs = kStartTimeoutMs) {
    // waitForFinished is false for a program that has ended already.
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(timeoutMs)) return -1;
    output();
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
  }
  // Only a running program: the id of one that ended is 0, and kill(0) would end
  // the whole process group, this test and its runner with it.
  void terminate() {
    const qint64 pid = m_process.processId();
    if (pid > 0 && m_process.state() == QProcess::Running) ::kill(static_cast<pid_t>(pid), SIGTERM);
  }
  qint64 processId() const { return m_process.processId(); }
  const QString& output() {
    m_output += QString::fromUtf8(m_process.readAll());
    return m_output;
  }

 private:
  QTemporaryDir m_cache;
  QProcess m_process;
  QString m_output;
};

QStringList logFiles(const QString& dataDir) {
  return QDir(dataDir + "/logs").entryList({"app_*.log"}, QDir::Files, QDir::Name);
}

unsigned modeOf(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

QString readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(Program, HelpThroughAPipeHasOneLinePerEntryAndEndsWithExitCodeZero) {
  Program program({"--help"});
  EXPECT_EQ(program.finish(), 0) << program.output().toStdString();
  EXPECT_FALSE(program.output().isEmpty());
  // Standard output is a pipe here: one line per entry, nothing wrapped. The only
  // other lines are the heading and the log level's description.
  const QStringList lines = program.output().split("\r\n");
  ASSERT_GT(lines.size(), 5);
  int entries = 0;
  for (qsizetype i = 5; i < lines.size(); ++i) {
    const QString& line = lines[i];
    if (line.isEmpty()) continue;
    if (line.startsWith(" -") || line.startsWith("     --")) {
      ++entries;
      EXPECT_TRUE(line.endsWith(".")) << line.toStdString();
    } else {
      EXPECT_TRUE(lines[i - 1].contains("--LOG_LEVEL ")) << "a wrapped line: " << line.toStdString();
    }
  }
  EXPECT_EQ(entries, 41);
}

TEST(Program, PositionalArgumentIsRefused) {
  Program program({"stray"});
  EXPECT_EQ(program.finish(), 1);
  EXPECT_TRUE(program.output().contains("veltrix does not accept arguments"))
      << program.output().toStdString();
}

TEST(Program, UnusableDataFolderIsReportedAsUnhandledError) {
  QTemporaryDir temp;
  QFile blocker(temp.filePath("file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  Program program({"-d=" + temp.filePath("file/data")});
  EXPECT_EQ(program.finish(), 1);
  EXPECT_TRUE(program.output().contains("Error: unhandled exception: ")) << program.output().toStdString();
  EXPECT_TRUE(program.output().contains("IoError")) << program.output().toStdString();
}

TEST(Program, FirstStartMakesFoldersLogsAndShowsTheWindow) {
  QTemporaryDir temp;
  const QString dataDir = temp.filePath("profile");
  Program program({"-d=" + dataDir}, [] {
    QProcessEnvironment extra;
    extra.insert("VELTRIX_QUIT_AFTER_FIRST_FRAME", "1");
    return extra;
  }());
  EXPECT_TRUE(program.waitForOutput("first frame shown")) << program.output().toStdString();
  EXPECT_EQ(program.finish(), 0) << program.output().toStdString();

  for (const char* folder : {"data", "data/keystore", "tmp", "logs"}) {
    EXPECT_TRUE(QDir(dataDir + "/" + folder).exists()) << folder;
  }
  const QStringList logs = logFiles(dataDir);
  ASSERT_EQ(logs.size(), 1);
  EXPECT_TRUE(QRegularExpression("^app_\\d{8}_\\d{6}\\.log$").match(logs.front()).hasMatch())
      << logs.front().toStdString();
  const QString log = readFile(dataDir + "/logs/" + logs.front());
  for (const char* line : {"app info", "starting application controller...", "starting application...",
                           "shutting down...", "logging out..."}) {
    EXPECT_TRUE(log.contains(line)) << line << "\n" << log.toStdString();
  }
  EXPECT_TRUE(log.contains("version=")) << log.toStdString();
  EXPECT_FALSE(log.contains(" WRN ")) << log.toStdString();
  EXPECT_FALSE(log.contains(" ERR ")) << log.toStdString();

  // The logs and the keys are the user's alone.
  EXPECT_EQ(modeOf(dataDir + "/logs"), 0700u);
  EXPECT_EQ(modeOf(dataDir + "/logs/" + logs.front()), 0600u);
  EXPECT_EQ(modeOf(dataDir + "/data/keystore"), 0700u);
  // A run without a TLS connection never reads the system's CA store, and its exit does
  // not wait for that.
  EXPECT_FALSE(log.contains("TLS trust built")) << log.toStdString();
}

// Libraries a start does without, each mapped and bound at every start otherwise: the
// web engine's (well over a hundred megabytes and dozens of libraries behind them) are
// the browser's alone, loaded when the first page opens; OpenSSL's libcrypto, SQLite
// and the QR code maker are linked into the program and its backend library, and the
// log layer's spdlog and its formatting library are compiled into the program. The
// window is up all the same.
TEST(Program, AStartMapsNoLibraryItDoesWithout) {
  QTemporaryDir temp;
  Program program({"-d=" + temp.filePath("profile")});
  ASSERT_TRUE(program.waitForOutput("starting application...")) << program.output().toStdString();
  const QString maps = readFile(QStringLiteral("/proc/%1/maps").arg(program.processId()));
  ASSERT_TRUE(maps.contains("libQt6Quick.so")) << maps.toStdString();
  for (const char* library : {"libQt6WebEngine", "libcrypto.so", "libsqlite3.so", "libqrcodegen.so", "libspdlog.so",
                              "libfmt.so"})
    EXPECT_FALSE(maps.contains(QLatin1String(library))) << library << "\n" << maps.toStdString();
  program.terminate();
  EXPECT_EQ(program.finish(), 0) << program.output().toStdString();
}

// The loader looks for the program's libraries in its own library folder and the
// system's, never in the folder it is started from: a file there named like a library
// the program needs is not taken (a broken one would end the start at once).
TEST(Program, ALibraryInTheWorkingFolderIsNotLoaded) {
  QTemporaryDir temp;
  const QString working = temp.filePath("working");
  ASSERT_TRUE(QDir().mkpath(working));
  for (const char* name : {"libQt6Core.so.6", "libveltrix.so", "libstdc++.so.6"}) {
    QFile planted(working + "/" + name);
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.write("not a library");
  }
  QProcessEnvironment extra;
  extra.insert("VELTRIX_QUIT_AFTER_FIRST_FRAME", "1");
  Program program({"-d=" + temp.filePath("profile")}, extra, QStringLiteral(VELTRIX_PROGRAM), working);
  EXPECT_EQ(program.finish(), 0) << program.output().toStdString();
  EXPECT_TRUE(program.output().contains("first frame shown")) << program.output().toStdString();
}

// Every entry below the folder that group or others may read, write or enter.
QStringList openToOthers(const QString& root) {
  QStringList open;
  QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (!QFileInfo(path).isSymLink() && (modeOf(path) & 077) != 0) open << path;
  }
  return open;
}

TEST(Program, FoldersAndFilesLeftOpenByAnEarlierRunAreClosed) {
  QTemporaryDir temp;
  const QString dataDir = temp.filePath("profile");
  const char* folders[] = {"logs", "data/keystore", "data/standin", "tmp", "qt"};
  for (const char* folder : folders) ASSERT_TRUE(QDir().mkpath(dataDir + "/" + folder));
  for (const char* folder : {"", "/logs", "/data", "/data/keystore", "/data/standin", "/tmp", "/qt"})
    ::chmod(QFile::encodeName(dataDir + folder).constData(), 0755);
  // The application settings an earlier run left open (or `chmod -R go+rX` opened).
  QSettings(dataDir + "/qt/global", QSettings::IniFormat).setValue("global/language", "");
  ::chmod(QFile::encodeName(dataDir + "/qt/global").constData(), 0644);
  // And the network cache of its pages.
  ASSERT_TRUE(QDir().mkpath(dataDir + "/tmp/netcache/data8/3"));
  QFile cached(dataDir + "/tmp/netcache/data8/3/picture.d");
  ASSERT_TRUE(cached.open(QIODevice::WriteOnly));
  cached.close();
  for (const char* folder : {"/tmp/netcache", "/tmp/netcache/data8", "/tmp/netcache/data8/3"})
    ::chmod(QFile::encodeName(dataDir + folder).constData(), 0755);
  ::chmod(QFile::encodeName(cached.fileName()).constData(), 0644);
  // Under a umask that opens new files to everyone, as many users have.
  const mode_t before = ::umask(022);
  Program program({"-d=" + dataDir}, [] {
    QProcessEnvironment extra;
    extra.insert("VELTRIX_QUIT_AFTER_FIRST_FRAME", "1");
    return extra;
  }());
  ::umask(before);
  EXPECT_EQ(program.finish(), 0) << program.output().toStdString();
  // The profile list is made with the first profile, not before the first frame.
  EXPECT_FALSE(QFileInfo::exists(dataDir + "/data/standin/profiles.sqlite"));
  EXPECT_EQ(openToOthers(dataDir).join('\n').toStdString(), "");
  // The folder the user named keeps its own rights.
  EXPECT_EQ(modeOf(dataDir), 0755u);
}

TEST(Program, TerminationSignalRunsTheNormalShutDown) {
  QTemporaryDir temp;
  Program program({"-d=" + temp.filePath("profile")});
  ASSERT_TRUE(program.waitForOutput("starting application...")) << program.output().toStdString();
  program.terminate();
  EXPECT_EQ(program.finish(), 0);
  EXPECT_TRUE(program.output().contains("shutting down...")) << program.output().toStdString();
}

// The process ends without tearing its window down; what the window still had to keep
// (here the shown state of a window kept minimised, which it opens as a normal window:
// saved half a second after it changed, so still pending right after the first frame)
// reaches the settings file all the same, and the next start on the folder runs as the
// first instance. The place the window took by itself is not written.
TEST(Program, AnExitRightAfterTheFirstFrameKeepsTheWindowsStateAndFreesTheFolder) {
  QTemporaryDir temp;
  const QString dataDir = temp.filePath("profile");
  QSettings(dataDir + "/qt/global", QSettings::IniFormat).setValue("global/app_visibility", 3);  // minimised
  QProcessEnvironment quitAtOnce;
  quitAtOnce.insert("VELTRIX_QUIT_AFTER_FIRST_FRAME", "1");
  {
    Program program({"-d=" + dataDir}, quitAtOnce);
    EXPECT_EQ(program.finish(), 0) << program.output().toStdString();
    EXPECT_TRUE(program.output().contains("logging out...")) << program.output().toStdString();
  }
  QSettings settings(dataDir + "/qt/global", QSettings::IniFormat);
  EXPECT_EQ(settings.value("global/app_visibility").toInt(), 2);  // shown as a normal window
  EXPECT_FALSE(settings.contains("global/app_geometry"));

  Program again({"-d=" + dataDir}, quitAtOnce);
  EXPECT_TRUE(again.waitForOutput("first frame shown")) << again.output().toStdString();
  EXPECT_EQ(again.finish(), 0) << again.output().toStdString();
  EXPECT_FALSE(again.output().contains("second instance")) << again.output().toStdString();
}

TEST(Program, SecondInstanceHandsItsUrlToTheFirstAndLeavesItsFilesAlone) {
  QTemporaryDir temp;
  const QString dataDir = temp.filePath("profile");
  Program first({"-d=" + dataDir, "--log-level=DEBUG"});
  ASSERT_TRUE(first.waitForOutput("starting application...")) << first.output().toStdString();
  const QStringList logsBefore = logFiles(dataDir);

  Program second({"-d=" + dataDir, "--uri=veltrix-app://u/x"});
  EXPECT_EQ(second.finish(), 0) << second.output().toStdString();
  EXPECT_TRUE(second.output().contains("Terminating the app as the second instance"))
      << second.output().toStdString();

  EXPECT_TRUE(first.waitForOutput("url received")) << first.output().toStdString();
  // The second instance moves and cleans nothing: every file of the first is still
  // there. Its own line went to a per-run file of its own (or, started within the
  // same second, to the first's file).
  const QStringList logsAfter = logFiles(dataDir);
  for (const QString& file : logsBefore) EXPECT_TRUE(logsAfter.contains(file)) << file.toStdString();
  bool logged = false;
  for (const QString& file : logsAfter)
    logged = logged || readFile(dataDir + "/logs/" + file).contains("Terminating the app as the second instance");
  EXPECT_TRUE(logged) << "the second instance's line is in no log file";
  first.terminate();
  EXPECT_EQ(first.finish(), 0);
}

// The desktop entry starts the program as `veltrix --uri=<link>`: the link reaches
// the first instance.
TEST(Program, SecondInstanceStartedLikeTheDesktopEntryHandsItsLinkOver) {
  QTemporaryDir temp;
  const QString dataDir = temp.filePath("profile");
  Program first({"-d=" + dataDir, "--log-level=DEBUG"});
  ASSERT_TRUE(first.waitForOutput("starting application...")) << first.output().toStdString();
  Program second({"-d=" + dataDir, "--uri=veltrix-app://c/abc"});
  EXPECT_EQ(second.finish(), 0) << second.output().toStdString();
  EXPECT_TRUE(first.waitForOutput("url received")) << first.output().toStdString();
  first.terminate();
  EXPECT_EQ(first.finish(), 0);
}

TEST(Program, SecondInstanceWithoutUrlStillEndsWithExitCodeZero) {
  QTemporaryDir temp;
  const QString dataDir = temp.filePath("profile");
  Program first({"-d=" + dataDir});
  ASSERT_TRUE(first.waitForOutput("starting application...")) << first.output().toStdString();
  Program second({"-d=" + dataDir});
  EXPECT_EQ(second.finish(), 0);
  EXPECT_TRUE(second.output().contains("Terminating the app as the second instance"));
  // The configured level holds from the first line on.
  Program quiet({"-d=" + dataDir, "--log-level=WARN"});
  EXPECT_EQ(quiet.finish(), 0);
  EXPECT_FALSE(quiet.output().contains("Terminating the app as the second instance")) << quiet.output().toStdString();
  first.terminate();
  EXPECT_EQ(first.finish(), 0);
}

TEST(Program, EarlyLinesFollowTheLevelAndReachTheLogFile) {
  QTemporaryDir temp;
  const QString dataDir = temp.filePath("profile");
  ASSERT_TRUE(QDir().mkpath(dataDir));
  QFile scale(dataDir + "/ui-scale");
  ASSERT_TRUE(scale.open(QIODevice::WriteOnly));
  scale.write("big");
  scale.close();
  QProcessEnvironment quitAfterFirstFrame;
  quitAfterFirstFrame.insert("VELTRIX_QUIT_AFTER_FIRST_FRAME", "1");
  const QString warning = "Error parsing 'ui-scale' file contents, not a float";

  Program quiet({"-d=" + dataDir, "--log-level=ERROR"}, quitAfterFirstFrame);
  EXPECT_EQ(quiet.finish(), 0) << quiet.output().toStdString();
  EXPECT_FALSE(quiet.output().contains(warning)) << quiet.output().toStdString();

  Program program({"-d=" + dataDir}, quitAfterFirstFrame);
  EXPECT_EQ(program.finish(), 0) << program.output().toStdString();
  EXPECT_TRUE(program.output().contains(warning)) << program.output().toStdString();
  QString logs;
  for (const QString& file : logFiles(dataDir)) logs += readFile(dataDir + "/logs/" + file);
  EXPECT_EQ(logs.count(warning), 1) << logs.toStdString();
}

// A copy of the program in a folder of its own, with its backend library in ../lib as
// the build lays it out, and the given resources file as its ../resources/resources.rcc
// (none when empty).
QString programCopy(const QTemporaryDir& temp, const QString& resources) {
  const QString copy = temp.filePath("bin/veltrix");
  if (!QDir().mkpath(temp.filePath("bin")) || !QFile::copy(QStringLiteral(VELTRIX_PROGRAM), copy) ||
      !QFile::setPermissions(copy, QFile::permissions(QStringLiteral(VELTRIX_PROGRAM))))
    return {};
  const QString library = QFileInfo(QStringLiteral(VELTRIX_PROGRAM)).dir().filePath("../lib/libveltrix.so");
  if (!QDir().mkpath(temp.filePath("lib")) || !QFile::link(library, temp.filePath("lib/libveltrix.so"))) return {};
  if (!resources.isEmpty() &&
      (!QDir().mkpath(temp.filePath("resources")) || !QFile::copy(resources, temp.filePath("resources/resources.rcc"))))
    return {};
  return copy;
}

TEST(Program, WithoutAWindowTheProgramEndsWithAnError) {
  const struct {
    const char* what;
    QString resources;
    const char* error;
  } cases[] = {
      {"no resources file", {}, "resources.rcc"},
      {"a main document that does not load", QStringLiteral(BROKEN_INTERFACE_RCC), "qrc:///main.qml"},
  };
  for (const auto& c : cases) {
    QTemporaryDir temp;
    const QString copy = programCopy(temp, c.resources);
    ASSERT_FALSE(copy.isEmpty()) << c.what;
    Program program({"-d=" + temp.filePath("profile")}, {}, copy);
    EXPECT_EQ(program.finish(60000), 1) << c.what << "\n" << program.output().toStdString();
    EXPECT_TRUE(program.output().contains("Error: unhandled exception: ")) << c.what;
    EXPECT_TRUE(program.output().contains(c.error)) << c.what << "\n" << program.output().toStdString();
  }
}

// The window loads but its onboarding screen does not: the program ends with a
// failure instead of showing a window with no way on.
TEST(Program, AnOnboardingScreenThatDoesNotLoadEndsTheProgramWithAFailure) {
  QTemporaryDir temp;
  const QString copy = programCopy(temp, QStringLiteral(BROKEN_ONBOARDING_RCC));
  ASSERT_FALSE(copy.isEmpty());
  Program program({"-d=" + temp.filePath("profile")}, {}, copy);
  EXPECT_EQ(program.finish(60000), 1) << program.output().toStdString();
  EXPECT_TRUE(program.output().contains("qrc:/onboarding/OnboardingView.qml")) << program.output().toStdString();
}

// The program's QML compiled at build time serves only the resources it was compiled
// from: with the resources of another interface, that interface's own documents run.
TEST(Program, TheResourcesOfAnotherInterfaceRunTheirOwnDocuments) {
  QTemporaryDir temp;
  const QString copy = programCopy(temp, QStringLiteral(FOREIGN_INTERFACE_RCC));
  ASSERT_FALSE(copy.isEmpty());
  QProcessEnvironment environment;
  environment.insert("VELTRIX_QUIT_AFTER_FIRST_FRAME", "1");
  Program program({"-d=" + temp.filePath("profile")}, environment, copy);
  EXPECT_EQ(program.finish(), 0) << program.output().toStdString();
  EXPECT_TRUE(program.output().contains("the foreign interface is shown")) << program.output().toStdString();
}

// The name the single-instance guard derives from a data folder.
QString guardKey(const QString& dataDir) {
  return QString::fromLatin1(
      QCryptographicHash::hash((dataDir + "/").toUtf8(), QCryptographicHash::Keccak_256).toHex().toUpper().left(32));
}

TEST(Program, ANameTakenInTheSharedTmpDoesNotKeepTheProgramFromStarting) {
  QTemporaryDir temp;
  const QString dataDir = temp.filePath("profile");
  const QString squatted = QDir::tempPath() + "/" + guardKey(dataDir);
  ASSERT_TRUE(QDir().mkpath(squatted + "/inside"));
  Program program({"-d=" + dataDir});
  EXPECT_TRUE(program.waitForOutput("starting application...")) << program.output().toStdString();
  program.terminate();
  EXPECT_EQ(program.finish(), 0) << program.output().toStdString();
  QDir(squatted).removeRecursively();
}

TEST(Program, TheGuardListensInTheSessionsRuntimeFolder) {
  QTemporaryDir temp;
  QTemporaryDir runtime;
  ::chmod(QFile::encodeName(runtime.path()).constData(), 0700);
  const QString dataDir = temp.filePath("profile");
  QProcessEnvironment environment;
  environment.insert("XDG_RUNTIME_DIR", runtime.path());
  Program first({"-d=" + dataDir}, environment);
  ASSERT_TRUE(first.waitForOutput("starting application...")) << first.output().toStdString();
  struct stat st {};
  ASSERT_EQ(::lstat(QFile::encodeName(runtime.filePath(guardKey(dataDir))).constData(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));

  Program second({"-d=" + dataDir, "--uri=veltrix-app://u/x"}, environment);
  EXPECT_EQ(second.finish(), 0) << second.output().toStdString();
  EXPECT_TRUE(second.output().contains("Terminating the app as the second instance"))
      << second.output().toStdString();
  first.terminate();
  EXPECT_EQ(first.finish(), 0);
}

}  // namespace
