#include "services/global/qml_engine.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <memory>

namespace global {

namespace {
std::unique_ptr<QQmlApplicationEngine>& engineSlot() {
  static std::unique_ptr<QQmlApplicationEngine> engine;
  return engine;
}
}  // namespace

QQmlApplicationEngine& getEngine() {
  auto& engine = engineSlot();
  if (!engine) engine = std::make_unique<QQmlApplicationEngine>();
  return *engine;
}

void destroyEngine() { engineSlot().reset(); }

void setContextProperty(const char* name, const QVariant& value) {
  getEngine().rootContext()->setContextProperty(QString::fromLatin1(name), value);
}

}  // namespace global
