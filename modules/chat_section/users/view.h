// The QML face of a member list: the members as a MemberModel, and the wanted member
// list of a group chat from the interface's edit dialog.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

#include "qml_bridge/bridge_object.h"

namespace bridge {
class MemberModel;
}

namespace users {

class AccessInterface;
class UsersServices;

// The requests a wanted member list makes of a group chat. The list is keys separated by
// ","; each piece is trimmed, and a piece that is no chat key (empty ones too) is
// rejected. toAdd: the wanted keys without a row, in list order, each once; toRemove:
// the rows not wanted, in row order, never the user's own key.
struct GroupMemberEdit {
  QStringList toAdd;
  QStringList toRemove;
  QStringList rejected;
};
GroupMemberEdit planGroupMemberEdit(const QString& wantedList, const QStringList& current, const QString& myKey,
                                    const std::function<bool(const QString&)>& isChatKey);

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant model READ getModel NOTIFY modelChanged FINAL)
 public:
  // The model is the view's child and goes with it.
  View(AccessInterface* delegate, std::shared_ptr<UsersServices> services, QObject* parent = nullptr);
  ~View() override;

  void load();
  bridge::MemberModel& model() const { return *m_model; }
  // The module is going: later slot calls reach nothing.
  void clearDelegate() { m_delegate = nullptr; }

 signals:
  void modelChanged();

 public slots:
  QVariant getModel() const;
  // The whole wanted member list of the chat, keys separated by ",". Blanks around a
  // key are dropped, pieces that are no chat key are skipped (logged), and the user's
  // own key is never asked to go; the members added and the members removed are then
  // asked of the chat service.
  void groupMembersUpdateRequested(const QString& membersPubKeysList);

 private:
  AccessInterface* m_delegate;
  std::shared_ptr<UsersServices> m_services;
  bridge::MemberModel* m_model;
  QVariant m_modelVariant;
};

}  // namespace users
