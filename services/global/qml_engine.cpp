/*
 * Keeps one engine and one observer in function-local statics. Setting a context property creates
 * the engine if there is none, stores the value in its root context and only then calls the
 * observer, which can thus read the new value.
 */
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
std::function<void(const char*)>& observerSlot() {
  static std::function<void(const char*)> observer;
  return observer;
}
}  // namespace

QQmlApplicationEngine& getEngine() {
  auto& engine = engineSlot();
  if (!engine) engine = std::make_unique<QQmlApplicationEngine>();
  return *engine;
}

QQmlApplicationEngine* existingEngine() { return engineSlot().get(); }

// Does nothing when there is no engine. A later getEngine builds a fresh one, without the
// properties set on the old.
void destroyEngine() { engineSlot().reset(); }

void setContextProperty(const char* name, const QVariant& value) {
  getEngine().rootContext()->setContextProperty(QString::fromLatin1(name), value);
  if (const auto& observer = observerSlot()) observer(name);
}

void setContextPropertyObserver(std::function<void(const char* name)> observer) {
  observerSlot() = std::move(observer);
}

}  // namespace global
