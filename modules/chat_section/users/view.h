// The QML face of a member list: the members as a MemberModel, and the wanted member
// list of a group chat from the interface's edit dialog.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include "qml_bridge/bridge_object.h"

namespace bridge {
class MemberModel;
}

namespace users {

class AccessInterface;

// The requests a wanted member list makes of a group chat. The list is keys separated by
// "," (an empty text wants nobody). toAdd: the wanted keys without a row, in list order,
// each once; toRemove: the rows not wanted, in row order.
struct GroupMemberEdit {
  QStringList toAdd;
  QStringList toRemove;
};
GroupMemberEdit planGroupMemberEdit(const QString& wantedList, const QStringList& current);

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant model READ getModel NOTIFY modelChanged FINAL)
 public:
  // The model is the view's child and goes with it.
  explicit View(AccessInterface* delegate, QObject* parent = nullptr);
  ~View() override;

  void load();
  bridge::MemberModel& model() const { return *m_model; }
  // The module is going: later slot calls reach nothing.
  void clearDelegate() { m_delegate = nullptr; }

 signals:
  void modelChanged();

 public slots:
  QVariant getModel() const;
  // The whole wanted member list of the chat, keys separated by ","; the members added
  // and the members removed are asked of the chat service.
  void groupMembersUpdateRequested(const QString& membersPubKeysList);

 private:
  AccessInterface* m_delegate;
  bridge::MemberModel* m_model;
  QVariant m_modelVariant;
};

}  // namespace users
