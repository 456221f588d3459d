// qmllint over the whole interface with the settings the interface keeps beside it
// (ui/.qmllint.ini): no view may leave a warning of a kind that fails there. A
// second test runs the same settings over a small faulty view, so that a setting
// that silenced a real fault would show.
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const QString kUi = QStringLiteral(VELTRIX_SOURCE_DIR "/ui");

struct Finding {
  QString file;
  int line = 0;
  QString type;  // "warning" fails; "info" is shown only
  QString message;
};

// Runs qmllint with JSON output over the files; the settings come from the
// .qmllint.ini found above each file.
std::vector<Finding> lint(const QStringList& files, int* exitCode) {
  QProcess process;
  process.setProgram(QStringLiteral(VELTRIX_QMLLINT));
  // The program's own QML module (Veltrix.Chat) is described in the build folder.
  process.setArguments(QStringList{"--json", "-", "-I", QStringLiteral(VELTRIX_QML_IMPORT_DIR)} + files);
  process.start();
  process.waitForFinished(120000);
  *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  std::vector<Finding> findings;
  const QJsonObject out = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
  for (const QJsonValue file : out.value("files").toArray()) {
    const QString name = file.toObject().value("filename").toString();
    for (const QJsonValue warning : file.toObject().value("warnings").toArray()) {
      const QJsonObject w = warning.toObject();
      findings.push_back({name, w.value("line").toInt(), w.value("type").toString(), w.value("message").toString()});
    }
  }
  return findings;
}

bool haveLinter() { return !QStringLiteral(VELTRIX_QMLLINT).isEmpty() && QFile::exists(VELTRIX_QMLLINT); }

TEST(QmlLint, EveryViewPassesTheLinter) {
  if (!haveLinter()) GTEST_SKIP() << "qmllint is not installed";
  ASSERT_TRUE(QFile::exists(kUi + "/.qmllint.ini"));
  QStringList files;
  QDirIterator it(kUi, {"*.qml"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) files << it.next();
  ASSERT_GT(files.size(), 10);
  int exitCode = 0;
  const auto findings = lint(files, &exitCode);
  std::string failing;
  int qtNotes = 0;
  for (const Finding& f : findings) {
    if (f.type == "info") continue;
    // Qt's web channel type file, which the web engine's module pulls in, carries a
    // revision note about itself; it says nothing about our views.
    if (f.line == 0 && f.message.contains("QtWebChannel/plugins.qmltypes") &&
        f.message.contains("Meta object revision and export version differ")) {
      ++qtNotes;
      continue;
    }
    failing += QDir(kUi).relativeFilePath(f.file).toStdString() + ":" + std::to_string(f.line) + ": " +
               f.message.toStdString() + "\n";
  }
  EXPECT_EQ(failing, "");
  // Those notes alone make the linter end with a failure code.
  if (qtNotes == 0) EXPECT_EQ(exitCode, 0);
  else EXPECT_NE(exitCode, -1);
}

TEST(QmlLint, TheSettingsStillCatchRealFaults) {
  if (!haveLinter()) GTEST_SKIP() << "qmllint is not installed";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QFile::copy(kUi + "/.qmllint.ini", dir.filePath(".qmllint.ini")));
  QFile view(dir.filePath("Faulty.qml"));
  ASSERT_TRUE(view.open(QIODevice::WriteOnly));
  view.write(R"(import QtQuick
import QtQuick.NoSuchModule
Item {
    // fine: the program's root context properties are looked up unqualified
    property bool open: typeof onboardingModule !== "undefined"
    property int count: "three"
    Rectangle { colr: "red" }
    Text { text: parent.widht }
}
)");
  view.close();
  int exitCode = 0;
  const auto findings = lint({view.fileName()}, &exitCode);
  std::vector<int> failingLines;
  for (const Finding& f : findings)
    if (f.type != "info" && f.line > 0) failingLines.push_back(f.line);  // 0: the file as a whole
  std::sort(failingLines.begin(), failingLines.end());
  failingLines.erase(std::unique(failingLines.begin(), failingLines.end()), failingLines.end());
  EXPECT_EQ(failingLines, (std::vector<int>{2, 6, 7, 8}));
  EXPECT_NE(exitCode, 0);
}

}  // namespace
