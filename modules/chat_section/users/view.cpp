/*
 * Shows a member list to QML and turns an edited list into requests. groupMembersUpdateRequested
 * compares the wanted keys with the model's rows through planGroupMemberEdit, then asks the
 * delegate for additions first and removals second. It changes no row itself.
 */
#include "modules/chat_section/users/view.h"

#include <QSet>

#include "modules/chat_section/users/module_interface.h"
#include "qml_bridge/member_model.h"

namespace users {

namespace {

std::vector<std::string> toStdList(const QStringList& keys) {
  std::vector<std::string> out;
  out.reserve(std::size_t(keys.size()));
  for (const QString& key : keys) out.push_back(key.toStdString());
  return out;
}

}  // namespace

// With wanted "a,b,b,d" and rows a, c, the result is toAdd b, d and toRemove c. The sets serve the
// lookups, while the loops walk the lists so that order is kept.
GroupMemberEdit planGroupMemberEdit(const QString& wantedList, const QStringList& current) {
  GroupMemberEdit edit;
  // Splitting an empty text would give one empty piece, which would then be planned as a member to
  // add.
  const QStringList pieces = wantedList.isEmpty() ? QStringList() : wantedList.split(QLatin1Char(','));
  const QSet<QString> wanted(pieces.begin(), pieces.end());
  const QSet<QString> present(current.begin(), current.end());
  QSet<QString> added;
  for (const QString& key : pieces) {
    if (present.contains(key) || added.contains(key)) continue;
    added.insert(key);
    edit.toAdd.append(key);
  }
  for (const QString& key : current)
    if (!wanted.contains(key)) edit.toRemove.append(key);
  return edit;
}

View::View(AccessInterface* delegate, QObject* parent)
    : BridgeObject(parent), m_delegate(delegate), m_model(new bridge::MemberModel(this)) {
  m_modelVariant = QVariant::fromValue(static_cast<QObject*>(m_model));
}

View::~View() = default;

void View::load() {
  // After clearDelegate() this does nothing.
  if (m_delegate) m_delegate->viewDidLoad();
}

QVariant View::getModel() const {
  BRIDGE_SLOT { return m_modelVariant; };
}

void View::groupMembersUpdateRequested(const QString& membersPubKeysList) {
  BRIDGE_SLOT {
    if (!m_delegate) return;
    const GroupMemberEdit edit = planGroupMemberEdit(membersPubKeysList, m_model->getItemPubKeys());
    if (!edit.toAdd.isEmpty()) m_delegate->addGroupMembers(toStdList(edit.toAdd));
    // The module may have gone while the additions' events ran.
    if (!edit.toRemove.isEmpty() && m_delegate) m_delegate->removeGroupMembers(toStdList(edit.toRemove));
  };
}

}  // namespace users
