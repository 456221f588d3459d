// qmllint over the whole interface with the settings the interface keeps beside it
// (ui/.qmllint.ini): no view may leave a warning of a kind that fails there. A
// second test runs the same settings over a small faulty view, so that a setting
// (or the one kind of finding this test leaves out) that silenced a real fault would show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include <utility>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

const QString kUi = QStringLiteral(VELTRIX_SOURCE_DIR "/ui");

struct Finding {
  QString file;
  int line = 0;
  int column = 0;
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
      findings.push_back({name, w.value("line").toInt(), w.value("column").toInt(), w.value("type").toString(),
                          w.value("message").toString()});
    }
  }
  return findings;
}

// The ids a QML file declares.
QSet<QString> idsOf(const QString& file) {
  QFile source(file);
  QSet<QString> ids;
  if (!source.open(QIODevice::ReadOnly)) return ids;
  static const QRegularExpression id(QStringLiteral(R"(\bid\s*:\s*([A-Za-z_]\w*))"));
  for (auto match = id.globalMatch(QString::fromUtf8(source.readAll())); match.hasNext();)
    ids.insert(match.next().captured(1));
  return ids;
}

// Views that still look a root context property up by name, each with that name, until
// its parent hands it the object as a typed property (as the pages of the main view and
// the wallet's are handed theirs). A new lookup fails, and so does a line here that no
// longer has one: the list only shrinks.
const std::set<std::pair<QString, QString>> kStillLookedUp = {
};

// The findings that fail, as "file:line: message" lines. Left out: an unqualified access to
// an id of the same file. Qt 6.4's linter reports every id read from inside a delegate, a
// Loader's component or a Repeater's item, since it cannot see that such a component is
// bound to its file (the pragma that says so comes with Qt 6.5); any other unqualified
// name (a root context property, a model role read without its required property) fails.
std::string failing(const std::vector<Finding>& findings, const QString& base,
                    std::set<std::pair<QString, QString>>* lookedUp = nullptr) {
  std::string out;
  QHash<QString, QSet<QString>> ids;
  QHash<QString, QStringList> lines;
  for (const Finding& f : findings) {
    if (f.type == "info") continue;
    std::string message = f.message.toStdString();
    if (f.message.startsWith(QStringLiteral("Unqualified access")) && f.line > 0) {
      if (!lines.contains(f.file)) {
        QFile source(f.file);
        lines[f.file] = source.open(QIODevice::ReadOnly) ? QString::fromUtf8(source.readAll()).split('\n') : QStringList();
        ids[f.file] = idsOf(f.file);
      }
      const QString text = lines[f.file].value(f.line - 1).mid(f.column - 1);
      static const QRegularExpression word(QStringLiteral(R"(^[A-Za-z_]\w*)"));
      const QString name = word.match(text).captured(0);
      if (ids[f.file].contains(name)) continue;
      if (lookedUp) {
        const std::pair<QString, QString> lookup{QDir(base).relativeFilePath(f.file), name};
        if (kStillLookedUp.count(lookup)) {
          lookedUp->insert(lookup);
          continue;
        }
      }
      message += " of " + name.toStdString();
    }
    out += QDir(base).relativeFilePath(f.file).toStdString() + ":" + std::to_string(f.line) + ": " + message + "\n";
  }
  return out;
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
  auto findings = lint(files, &exitCode);
  // Qt's web channel type file, which the web engine's module pulls in, carries a
  // revision note about itself; it says nothing about our views.
  const auto qtNote = [](const Finding& f) {
    return f.line == 0 && f.message.contains("QtWebChannel/plugins.qmltypes") &&
           f.message.contains("Meta object revision and export version differ");
  };
  const auto notes = std::count_if(findings.begin(), findings.end(), qtNote);
  findings.erase(std::remove_if(findings.begin(), findings.end(), qtNote), findings.end());
  std::set<std::pair<QString, QString>> lookedUp;
  EXPECT_EQ(failing(findings, kUi, &lookedUp), "");
  for (const auto& [file, name] : kStillLookedUp)
    EXPECT_TRUE(lookedUp.count({file, name})) << file.toStdString() << " no longer looks up " << name.toStdString()
                                              << ": take it off the list";
  // Those notes alone make the linter end with a failure code.
  if (notes == 0) EXPECT_EQ(exitCode, 0);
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
    id: faulty
    property int count: "three"
    Rectangle { colr: "red" }
    Text { text: parent.widht }
    // a root context property, looked up unqualified
    property bool open: !!onboardingModule
    // fine: an id of the file read from inside a delegate
    Repeater { model: 2; delegate: Item { visible: faulty.count > 0 } }
}
)");
  view.close();
  int exitCode = 0;
  const auto findings = lint({view.fileName()}, &exitCode);
  std::vector<int> failingLines;
  std::istringstream lines(failing(findings, dir.path()));
  for (std::string line; std::getline(lines, line);) {
    const auto colon = line.find(':');
    const int number = std::atoi(line.c_str() + colon + 1);
    if (number > 0) failingLines.push_back(number);  // 0: the file as a whole
  }
  std::sort(failingLines.begin(), failingLines.end());
  failingLines.erase(std::unique(failingLines.begin(), failingLines.end()), failingLines.end());
  EXPECT_EQ(failingLines, (std::vector<int>{2, 5, 6, 7, 9}));
  EXPECT_NE(exitCode, 0);
}

}  // namespace
