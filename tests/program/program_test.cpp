// The program binary from the outside: options, folders, the per-run log file,
// the window and the single-instance hand-over.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>

namespace {

// Generous: under a fully parallel test run the program can take long to start and to
// shut down. Waits poll for what they expect and end as soon as it is there.
constexpr int kStartTimeoutMs = 180000;

class Program {
 public:
  explicit Program(const QStringList& arguments, const QProcessEnvironment& extra = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("NO_COLOR", "1");
    environment.insert("VELTRIX_STANDIN_SPEED", "0");
    for (const QString& key : extra.keys()) environment.insert(key, extra.value(key));
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(QStringLiteral(VELTRIX_PROGRAM), arguments);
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
    if (!m_process.waitForFinished(timeoutMs)) return -1;
    output();
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
  }
  void terminate() { ::kill(static_cast<pid_t>(m_process.processId()), SIGTERM); }
  const QString& output() {
    m_output += QString::fromUtf8(m_process.readAll());
    return m_output;
  }

 private:
  QProcess m_process;
  QString m_output;
};

QStringList logFiles(const QString& dataDir) {
  return QDir(dataDir + "/logs").entryList({"app_*.log"}, QDir::Files, QDir::Name);
}

QString readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(Program, HelpEndsWithExitCodeZero) {
  Program program({"--help"});
  EXPECT_EQ(program.finish(), 0) << program.output().toStdString();
  EXPECT_FALSE(program.output().isEmpty());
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
  // A run without a TLS connection never reads the system's CA store, and its exit does
  // not wait for that.
  EXPECT_FALSE(log.contains("TLS trust built")) << log.toStdString();
}

TEST(Program, TerminationSignalRunsTheNormalShutDown) {
  QTemporaryDir temp;
  Program program({"-d=" + temp.filePath("profile")});
  ASSERT_TRUE(program.waitForOutput("starting application...")) << program.output().toStdString();
  program.terminate();
  EXPECT_EQ(program.finish(), 0);
  EXPECT_TRUE(program.output().contains("shutting down...")) << program.output().toStdString();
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
  EXPECT_EQ(logFiles(dataDir), logsBefore);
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
  first.terminate();
  EXPECT_EQ(first.finish(), 0);
}

}  // namespace
