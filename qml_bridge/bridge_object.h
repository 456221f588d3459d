// The base of every QObject type that the program shows to QML (views, items,
// controllers, the QObject face of services, the process-wide objects).
//
// A type declares its signals, slots and properties with moc as usual; their order in the
// class is the order QML sees. Integers are qlonglong, texts QString (JSON texts too),
// flags bool, floating amounts double, objects and models QVariant; slots without result
// return void. Every slot and property accessor begins with BRIDGE_SLOT
// (boundary_guard.h); properties are read and written through those slots:
//
//   class View : public bridge::BridgeObject {
//     Q_OBJECT
//     Q_PROPERTY(QString name READ getName WRITE setName NOTIFY nameChanged)
//    public:
//     explicit View(QObject* parent = nullptr);
//    signals:
//     void nameChanged();
//    public slots:
//     QString getName() const;
//     void setName(const QString& name);
//   };
//
// The object belongs to C++ (its Qt parent or its owner), never to a QML engine.
#pragma once

#include <QObject>

#include "qml_bridge/boundary_guard.h"

namespace bridge {

class BridgeObject : public QObject {
  Q_OBJECT
 public:
  explicit BridgeObject(QObject* parent = nullptr);
  ~BridgeObject() override;
};

}  // namespace bridge
