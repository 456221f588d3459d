// What the item and model tests read of an object: its own signals, slots and properties
// in declaration order, and the order in which it emits its signals.
#pragma once

#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QStringList>

#include <utility>

namespace shared_models_test {

// "name(types)" of each own signal (kind Signal) or slot (kind Slot), in order.
inline QStringList ownMethods(const QMetaObject& meta, QMetaMethod::MethodType kind) {
  QStringList out;
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
    if (meta.method(i).methodType() == kind) out << QString::fromLatin1(meta.method(i).methodSignature());
  return out;
}

// "name type w|- notify|-" of each own property, in order.
inline QStringList ownProperties(const QMetaObject& meta) {
  QStringList out;
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
    const QMetaProperty p = meta.property(i);
    out << QStringLiteral("%1 %2 %3 %4")
               .arg(QString::fromLatin1(p.name()), QString::fromLatin1(p.typeName()),
                    p.isWritable() ? QStringLiteral("w") : QStringLiteral("-"),
                    p.hasNotifySignal() ? QString::fromLatin1(p.notifySignal().name()) : QStringLiteral("-"));
  }
  return out;
}

// The names of the own signals an object emits, in the order emitted.
class SignalOrder : public QObject {
  Q_OBJECT
 public:
  explicit SignalOrder(QObject* watched) {
    const QMetaObject* meta = watched->metaObject();
    const QMetaMethod hit = metaObject()->method(metaObject()->indexOfSlot("hit()"));
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
      if (meta->method(i).methodType() == QMetaMethod::Signal) connect(watched, meta->method(i), this, hit);
  }
  QStringList take() { return std::exchange(m_names, {}); }

 public slots:
  void hit() {
    m_names << QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name());
  }

 private:
  QStringList m_names;
};

}  // namespace shared_models_test
