/*
 * Keeps a process-wide set of object pointers behind one mutex. Enrolling adds a pointer,
 * withdrawing erases it, and liveBridgeObjects copies the set into a list of QPointers for its
 * caller.
 */
#include "qml_bridge/object_registry.h"

#include <QJSEngine>
#include <QObject>

#include <mutex>
#include <unordered_set>

namespace bridge {

namespace {

struct Registry {
  std::mutex lock;
  std::unordered_set<QObject*> objects;
};

Registry& registry() {
  static Registry* instance = new Registry;  // outlives every static object
  return *instance;
}

}  // namespace

QList<QPointer<QObject>> liveBridgeObjects() {
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  QList<QPointer<QObject>> result;
  result.reserve(qsizetype(r.objects.size()));
  // A QPointer turns null when its object is destroyed, so callers must check each entry before
  // using it.
  for (QObject* object : r.objects) result.append(QPointer<QObject>(object));
  return result;
}

namespace detail {

void enrolBridgeObject(QObject* object) {
  QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  r.objects.insert(object);
}

void withdrawBridgeObject(QObject* object) {
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  // Erasing a pointer that is not in the set does nothing.
  r.objects.erase(object);
}

}  // namespace detail

}  // namespace bridge
