/*
 * Calls the QML-facing entries of a bridge object and reports those that do not run properly under
 * the boundary guard. unguardedEntries finds the bridge base in the class chain, walks methods and
 * properties from there through the meta-object system, and then calls a list model's overrides
 * directly. Each call goes through probe, which opens a ProbeScope, looks at the guards entered
 * and adds at most one problem text. The probe state belongs to the current thread, so the calls
 * are made directly on it.
 */
#include "qml_bridge/guard_check.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QMetaType>
#include <QModelIndex>
#include <QPointer>
#include <QSet>

#include <cstring>
#include <vector>

#include "qml_bridge/boundary_guard.h"
#include "qml_bridge/bridge_list_model.h"
#include "qml_bridge/bridge_object.h"
#include "qml_bridge/object_registry.h"

namespace bridge {

namespace {

// Puts the current thread's guards into probe mode for one call.
class ProbeScope {
 public:
  // Starting from a count of 0 and no name makes each probe independent of the one before.
  ProbeScope() : m_probe(detail::guardProbe()) { m_probe = detail::GuardProbe{true, 0, nullptr}; }
  // This leaves a default probe, not the one found on entry, so scopes must not be nested.
  ~ProbeScope() { m_probe = detail::GuardProbe{}; }
  int entries() const { return m_probe.entries; }
  const char* firstEntry() const { return m_probe.firstEntry; }

 private:
  detail::GuardProbe& m_probe;
};

// Default values of the declared types, for one call through the meta-object system.
class Arguments {
 public:
  bool add(QMetaType type) {
    if (!type.isValid()) return false;
    m_types.push_back(type);
    // The value is allocated by its meta type and has to be destroyed by the same one, which is
    // why both vectors grow together and share their indexes.
    m_values.push_back(type.create());
    return true;
  }
  ~Arguments() {
    for (std::size_t i = 0; i < m_types.size(); ++i) m_types[i].destroy(m_values[i]);
  }
  void** pointers() { return m_values.data(); }

 private:
  std::vector<QMetaType> m_types;
  std::vector<void*> m_values;
};

// The meta object of the first bridge base class that the object's class derives from;
// what it and Qt declare below it is not the program's.
const QMetaObject* bridgeBase(const QMetaObject* meta) {
  // The walk starts at the object's own class and goes up, so a plain BridgeObject or
  // BridgeListModel is its own base.
  for (const QMetaObject* m = meta; m; m = m->superClass()) {
    if (m == &BridgeObject::staticMetaObject || m == &BridgeListModel::staticMetaObject) return m;
  }
  return nullptr;
}

QString entryName(const QMetaObject* meta, const QByteArray& name) {
  return QString::fromUtf8(meta->className()) + QStringLiteral("::") + QString::fromUtf8(name);
}

// Runs `call` in probe mode and judges it.
template <class Call>
void probe(QStringList& problems, const QString& entry, const char* expectedName, Call&& call) {
  int entries = 0;
  QByteArray first;
  bool escaped = false;
  {
    ProbeScope scope;
    try {
      call();
    } catch (...) {
      escaped = true;
    }
    // Both results are read before the scope closes, since its destructor resets the probe.
    entries = scope.entries();
    first = scope.firstEntry() ? QByteArray(scope.firstEntry()) : QByteArray();
  }
  // An escaped error is reported ahead of the guard count, so an entry that throws gives this one
  // text even if it entered no guard.
  if (escaped) {
    problems << entry + QStringLiteral(": an error escaped to Qt");
  } else if (entries == 0) {
    problems << entry + QStringLiteral(": runs outside the boundary guard");
  } else if (expectedName && first != expectedName) {
    problems << entry + QStringLiteral(": its first guard is that of ") + QString::fromUtf8(first);
  }
}

}  // namespace

QStringList unguardedEntries(QObject& object) {
  QStringList problems;
  const QMetaObject* meta = object.metaObject();
  const QMetaObject* base = bridgeBase(meta);
  if (!base) {
    problems << QString::fromUtf8(meta->className()) + QStringLiteral(": not a bridge type");
    return problems;
  }
  // A slot called below may delete the object; the pointer then turns null, which ends the loops
  // and leads to the closing report.
  QPointer<QObject> alive(&object);

  // Indexes run over the whole class chain, base classes first. With an offset of 9 and 14 methods
  // in total, 9 to 13 are looked at, and what QObject declares is left out.
  for (int index = base->methodOffset(); index < meta->methodCount() && alive; ++index) {
    const QMetaMethod method = meta->method(index);
    if (method.methodType() != QMetaMethod::Slot && method.methodType() != QMetaMethod::Method) continue;
    const QString entry = entryName(meta, method.methodSignature());
    Arguments arguments;
    const QMetaType returnType = method.returnMetaType();
    const bool hasResult = returnType.id() != QMetaType::Void;
    if (hasResult) {
      // The result's storage is added before the parameters, because the call expects it in the
      // first place.
      if (!arguments.add(returnType)) {
        problems << entry + QStringLiteral(": result type unknown to Qt");
        continue;
      }
    }
    bool known = true;
    // After the first unknown type the short circuit creates no further values; those already made
    // are freed when `arguments` goes out of scope.
    for (int p = 0; p < method.parameterCount(); ++p) known = known && arguments.add(method.parameterMetaType(p));
    if (!known) {
      problems << entry + QStringLiteral(": parameter type unknown to Qt");
      continue;
    }
    std::vector<void*> argv;
    // Qt's call array keeps place 0 for the result. A void method with two parameters gets null,
    // p1, p2; one with a result gets result, p1, p2, just as `arguments` holds them.
    if (!hasResult) argv.push_back(nullptr);
    for (std::size_t i = 0; i < std::size_t(method.parameterCount()) + (hasResult ? 1 : 0); ++i)
      argv.push_back(arguments.pointers()[i]);
    // The name is kept in a local so that the pointer handed to probe stays valid during the call.
    const QByteArray name = method.name();
    probe(problems, entry, name.constData(),
          [&] { QMetaObject::metacall(&object, QMetaObject::InvokeMetaMethod, index, argv.data()); });
  }

  for (int index = base->propertyOffset(); index < meta->propertyCount() && alive; ++index) {
    const QMetaProperty property = meta->property(index);
    const QString entry = entryName(meta, property.name());
    if (property.isReadable())
      probe(problems, entry + QStringLiteral(" (read)"), nullptr, [&] { property.read(&object); });
    // The read just before may already have deleted the object, hence the second test.
    if (property.isWritable() && alive) {
      // A default value of the property's own type reaches the setter without a conversion that
      // could fail first.
      const QVariant value(property.metaType());
      probe(problems, entry + QStringLiteral(" (write)"), nullptr, [&] { property.write(&object, value); });
    }
  }

  // These override virtual functions that Qt's model classes declare, so they are called by hand,
  // with the invalid root index standing for no row.
  if (auto* model = qobject_cast<BridgeListModel*>(&object); model && alive) {
    const QString name = QString::fromUtf8(meta->className());
    const QModelIndex root;
    probe(problems, name + QStringLiteral("::rowCount"), "rowCount", [&] { model->rowCount(root); });
    probe(problems, name + QStringLiteral("::data"), "data", [&] { model->data(root, kFirstRole); });
    probe(problems, name + QStringLiteral("::setData"), "setData",
          [&] { model->setData(root, QVariant(), kFirstRole); });
    probe(problems, name + QStringLiteral("::roleNames"), "roleNames", [&] { model->roleNames(); });
    probe(problems, name + QStringLiteral("::canFetchMore"), "canFetchMore", [&] { model->canFetchMore(root); });
    probe(problems, name + QStringLiteral("::fetchMore"), "fetchMore", [&] { model->fetchMore(root); });
  }
  if (!alive) problems << QString::fromUtf8(meta->className()) + QStringLiteral(": deleted during the check");
  return problems;
}

QStringList unguardedEntriesOfLiveObjects() {
  QStringList problems;
  QSet<const QMetaObject*> seen;
  for (const QPointer<QObject>& object : liveBridgeObjects()) {
    // Checking one object can delete others in the list, so the pointer is tested on each turn; a
    // class is marked by its meta object, and its later instances are passed over.
    if (!object || seen.contains(object->metaObject())) continue;
    seen.insert(object->metaObject());
    problems << unguardedEntries(*object);
  }
  return problems;
}

}  // namespace bridge
