#include "modules/chat_section/users/view.h"

#include <QSet>

#include "core/log/log.h"
#include "modules/chat_section/users/module_interface.h"
#include "modules/chat_section/users/users_services.h"
#include "qml_bridge/member_model.h"

namespace users {

namespace {

// The members list logs under its chat section.
const vlog::Logger kLog{"chat-section-module"};

std::vector<std::string> toStdList(const QStringList& keys) {
  std::vector<std::string> out;
  out.reserve(std::size_t(keys.size()));
  for (const QString& key : keys) out.push_back(key.toStdString());
  return out;
}

}  // namespace

GroupMemberEdit planGroupMemberEdit(const QString& wantedList, const QStringList& current, const QString& myKey,
                                    const std::function<bool(const QString&)>& isChatKey) {
  GroupMemberEdit edit;
  QSet<QString> wanted;
  if (!wantedList.isEmpty()) {
    for (const QString& piece : wantedList.split(QLatin1Char(','))) {
      const QString key = piece.trimmed();
      if (!isChatKey(key)) {
        edit.rejected.append(key);
        continue;
      }
      wanted.insert(key);
    }
  }
  const QSet<QString> present(current.begin(), current.end());
  QSet<QString> added;
  // Walk the pieces again so the keys to add keep the order they were given in.
  if (!wantedList.isEmpty()) {
    for (const QString& piece : wantedList.split(QLatin1Char(','))) {
      const QString key = piece.trimmed();
      if (!wanted.contains(key) || present.contains(key) || added.contains(key)) continue;
      added.insert(key);
      edit.toAdd.append(key);
    }
  }
  for (const QString& key : current)
    if (!wanted.contains(key) && key != myKey) edit.toRemove.append(key);
  return edit;
}

View::View(AccessInterface* delegate, std::shared_ptr<UsersServices> services, QObject* parent)
    : BridgeObject(parent),
      m_delegate(delegate),
      m_services(std::move(services)),
      m_model(new bridge::MemberModel(this)) {
  m_modelVariant = QVariant::fromValue(static_cast<QObject*>(m_model));
}

View::~View() = default;

void View::load() {
  if (m_delegate) m_delegate->viewDidLoad();
}

QVariant View::getModel() const {
  BRIDGE_SLOT { return m_modelVariant; };
}

void View::groupMembersUpdateRequested(const QString& membersPubKeysList) {
  BRIDGE_SLOT {
    if (!m_delegate) return;
    const UsersServices& services = *m_services;
    const GroupMemberEdit edit = planGroupMemberEdit(
        membersPubKeysList, m_model->getItemPubKeys(), QString::fromStdString(services.myPublicKey()),
        [&services](const QString& key) { return services.isChatKey(key.toStdString()); });
    if (!edit.rejected.isEmpty())
      kLog.warn("group member list holds entries that are no chat keys; skipped",
                {{"count", edit.rejected.size()}});
    if (!edit.toAdd.isEmpty()) m_delegate->addGroupMembers(toStdList(edit.toAdd));
    // The module may have gone while the additions' events ran.
    if (!edit.toRemove.isEmpty() && m_delegate) m_delegate->removeGroupMembers(toStdList(edit.toRemove));
  };
}

}  // namespace users
