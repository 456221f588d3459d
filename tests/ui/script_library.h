// A JavaScript library of the interface (a .js file with QML's library pragma) loaded
// into a plain script engine, so that a test calls its functions without a QML engine.
// The translation functions (qsTr) are installed, as QML has them.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QJSEngine>
#include <QJSValue>
#include <QString>

namespace ui_test {

class ScriptLibrary : public ::testing::Test {
 protected:
  // The file's path below the source tree, such as "ui/controls/route_errors.js".
  explicit ScriptLibrary(const char* path) : m_path(QStringLiteral(VELTRIX_SOURCE_DIR "/") + QString::fromLatin1(path)) {}

  void SetUp() override {
    QFile file(m_path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << m_path.toStdString();
    engine.installExtensions(QJSEngine::TranslationExtension);
    // The library pragma is QML's; the functions are plain script.
    QString script = QString::fromUtf8(file.readAll());
    script.replace(QStringLiteral(".pragma library"), QString());
    const QJSValue loaded = engine.evaluate(script);
    ASSERT_FALSE(loaded.isError()) << loaded.toString().toStdString();
  }
  // The function's result as text, or "error: " and the error.
  QString call(const char* function, const QJSValueList& arguments) {
    const QJSValue result = engine.globalObject().property(QString::fromLatin1(function)).call(arguments);
    return result.isError() ? QStringLiteral("error: ") + result.toString() : result.toString();
  }

  QJSEngine engine;

 private:
  QString m_path;
};

}  // namespace ui_test
