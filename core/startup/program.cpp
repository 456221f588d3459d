#include "core/startup/program.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QResource>

int runProgram(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QResource::registerResource(QCoreApplication::applicationDirPath() + "/../resources/resources.rcc");
  QQmlApplicationEngine engine;
  engine.load(QUrl("qrc:///main.qml"));
  return app.exec();
}
