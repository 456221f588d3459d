// Small QML-facing types for the bridge's tests: a view whose slots and properties are all
// guarded, one that forgot the guard twice, and a model whose operations fail on demand.
#pragma once

#include "tests/support/qt_printers.h"

#include <QString>
#include <QVariant>

#include <QStringList>

#include <memory>
#include <stdexcept>

#include "qml_bridge/bridge_list_model.h"
#include "qml_bridge/bridge_object.h"

#include <ostream>


namespace bridge_test {

// Collects what is written to the standard error stream while it exists.
class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  // The lines written so far that begin with the boundary's tag.
  QStringList boundaryLines();

 private:
  int m_saved = -1;
  int m_file = -1;
};

class GuardedView : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString name READ getName WRITE setName NOTIFY nameChanged)
  Q_PROPERTY(qlonglong calls READ getCalls NOTIFY callsChanged)
 public:
  explicit GuardedView(QObject* parent = nullptr) : BridgeObject(parent) {}

  // What the next call of `fail` raises: 0 nothing, 1 a logic error, 2 a runtime error,
  // 3 something that is no std::exception, 4 an overflow, 5 a range and 6 an underflow error.
  int failure = 0;

 signals:
  void nameChanged();
  void callsChanged();
  void pinged(const QString& text, qlonglong number);

 public slots:
  QString getName() const;
  void setName(const QString& name);
  qlonglong getCalls() const;
  qlonglong add(qlonglong a, qlonglong b);
  QVariant fail(const QString& text);
  void ping(const QString& text);
  QString describe(bool flag, double amount, const QVariant& value);
  QVariant getModel();  // a model the view owns, handed to QML

 public:
  std::unique_ptr<bridge::BridgeListModel> model;

 private:
  QString m_name;
  qlonglong m_calls = 0;
};

// A derived program type: inherits the parent's slots and adds one.
class DerivedView : public GuardedView {
  Q_OBJECT
 public:
  using GuardedView::GuardedView;
 public slots:
  QString extra() const;
};

class LeakyView : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString label READ getLabel CONSTANT)
 public:
  using BridgeObject::BridgeObject;
  QString getLabel() const;  // no guard, and not a slot: only the property reaches it

 public slots:
  QString guardedSlot() const;
  QString unguardedSlot() const;     // no guard
  QString callsGuardedSlot() const;  // no guard of its own, calls a guarded one
};

class FailingModel : public bridge::BridgeListModel {
  Q_OBJECT
 public:
  using BridgeListModel::BridgeListModel;
  bool failing = false;
  bool hasMore = false;
  int fetches = 0;

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;
  bool canFetchMoreImpl() const override;
  void fetchMoreImpl() override;
};

}  // namespace bridge_test
