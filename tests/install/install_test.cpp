// The program as an installation: the desktop entry passes the freedesktop.org
// validator, `cmake --install` puts every part in its place below the prefix, and the
// installed copy finds its interface and its backend library from there.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

constexpr int kTimeoutMs = 180000;
const QString kDesktopEntry = QStringLiteral(VELTRIX_SOURCE_DIR "/app/desktop/veltrix-desktop.desktop");

struct ProcessResult {
  int exitCode = -1;
  QString output;
};

ProcessResult run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment = {}) {
  QProcess process;
  if (!environment.isEmpty()) process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  ProcessResult result;
  if (!process.waitForFinished(kTimeoutMs)) {
    process.kill();
    process.waitForFinished();
  } else if (process.exitStatus() == QProcess::NormalExit) {
    result.exitCode = process.exitCode();
  }
  result.output = QString::fromUtf8(process.readAll());
  return result;
}

// Reads the entry's [Desktop Entry] group as plain key=value lines.
QMap<QString, QString> desktopEntry(const QString& path) {
  QFile file(path);
  QMap<QString, QString> entry;
  if (!file.open(QIODevice::ReadOnly)) return entry;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const qsizetype at = line.indexOf('=');
    if (at > 0) entry.insert(QString::fromUtf8(line.left(at)), QString::fromUtf8(line.mid(at + 1)));
  }
  return entry;
}

TEST(DesktopEntry, PassesTheValidator) {
  const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
  ASSERT_FALSE(validator.isEmpty()) << "desktop-file-validate is missing: run scripts/setup.sh";
  const ProcessResult result = run(validator, {kDesktopEntry});
  EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
  // The validator's hints are worth mending too.
  EXPECT_TRUE(result.output.trimmed().isEmpty()) << result.output.toStdString();
}

TEST(DesktopEntry, OpensVeltrixLinksThroughTheUriSwitch) {
  const QMap<QString, QString> entry = desktopEntry(kDesktopEntry);
  EXPECT_EQ(entry.value("Exec"), "veltrix --uri=%u");
  EXPECT_EQ(entry.value("MimeType"), "x-scheme-handler/veltrix-app;");
  EXPECT_EQ(entry.value("Icon"), "veltrix-desktop");
  EXPECT_FALSE(entry.value("Name").isEmpty());
  EXPECT_FALSE(entry.value("Categories").isEmpty());
}

class Installation : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_prefix = new QTemporaryDir();
    const ProcessResult result = run(QStringLiteral(VELTRIX_CMAKE),
                           {"--install", VELTRIX_BINARY_DIR, "--prefix", s_prefix->path()});
    s_installOutput = new QString(result.output);
    s_installed = result.exitCode == 0;
  }
  static void TearDownTestSuite() {
    delete s_prefix;
    delete s_installOutput;
  }
  void SetUp() override { ASSERT_TRUE(s_installed) << s_installOutput->toStdString(); }

  static QString path(const QString& relative) { return s_prefix->path() + "/" + relative; }

  static QTemporaryDir* s_prefix;
  static QString* s_installOutput;
  static bool s_installed;
};

QTemporaryDir* Installation::s_prefix = nullptr;
QString* Installation::s_installOutput = nullptr;
bool Installation::s_installed = false;

TEST_F(Installation, PutsEveryPartInItsPlace) {
  const QString bin = VELTRIX_INSTALL_BINDIR;
  const QString data = VELTRIX_INSTALL_DATADIR;
  const QStringList files = {
      bin + "/veltrix",
      VELTRIX_INSTALL_LIBDIR "/libveltrix.so",
      data + "/veltrix-desktop/resources.rcc",
      data + "/applications/veltrix-desktop.desktop",
      data + "/icons/hicolor/scalable/apps/veltrix-desktop.svg",
  };
  for (const QString& file : files) EXPECT_TRUE(QFileInfo(path(file)).isFile()) << file.toStdString();
  EXPECT_TRUE(QFileInfo(path(bin + "/veltrix")).isExecutable());

  const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
  ASSERT_FALSE(validator.isEmpty());
  const ProcessResult validated = run(validator, {path(data + "/applications/veltrix-desktop.desktop")});
  EXPECT_EQ(validated.exitCode, 0) << validated.output.toStdString();
}

// The installed entry names the installed binary, so that it starts from any
// prefix; its command, as a launcher runs it for a veltrix-app: link, opens the link.
TEST_F(Installation, TheInstalledEntryStartsTheInstalledProgramWithALink) {
  const QMap<QString, QString> entry =
      desktopEntry(path(VELTRIX_INSTALL_DATADIR "/applications/veltrix-desktop.desktop"));
  const QString binary = path(VELTRIX_INSTALL_BINDIR "/veltrix");
  ASSERT_EQ(entry.value("Exec"), "\"" + binary + "\" --uri=%u");
  EXPECT_EQ(entry.value("MimeType"), "x-scheme-handler/veltrix-app;");

  QTemporaryDir home;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_DATA_HOME", home.path());  // the default data folder lands here
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("NO_COLOR", "1");
  environment.insert("VELTRIX_QUIT_AFTER_FIRST_FRAME", "1");
  const ProcessResult result = run(binary, {"--uri=veltrix-app://u/zQ3shX", "--log-level=DEBUG"}, environment);
  EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
  EXPECT_TRUE(result.output.contains("first frame shown")) << result.output.toStdString();
  EXPECT_TRUE(QFileInfo(home.filePath("Veltrix/logs")).isDir());
}

// The installed copy runs on its own: no build folder on its library path, and
// its interface taken from below the prefix (the first frame needs main.qml).
TEST_F(Installation, TheInstalledProgramRunsFromThePrefix) {
  QTemporaryDir data;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("LD_LIBRARY_PATH");
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("NO_COLOR", "1");
  environment.insert("VELTRIX_QUIT_AFTER_FIRST_FRAME", "1");
  const ProcessResult result = run(path(VELTRIX_INSTALL_BINDIR "/veltrix"), {"-d=" + data.filePath("profile")}, environment);
  EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
  EXPECT_TRUE(result.output.contains("first frame shown")) << result.output.toStdString();

  // The backend library resolves to the installed one, through the binary's run path.
  const ProcessResult libraries = run(QStringLiteral("ldd"), {path(VELTRIX_INSTALL_BINDIR "/veltrix")}, environment);
  QString resolved;
  for (const QString& line : libraries.output.split('\n')) {
    const qsizetype arrow = line.indexOf(" => ");
    if (arrow < 0 || !line.left(arrow).trimmed().startsWith("libveltrix.so")) continue;
    resolved = line.mid(arrow + 4).section(' ', 0, 0);
  }
  EXPECT_EQ(QFileInfo(resolved).canonicalFilePath(),
            QFileInfo(path(VELTRIX_INSTALL_LIBDIR "/libveltrix.so")).canonicalFilePath())
      << libraries.output.toStdString();
}

}  // namespace
