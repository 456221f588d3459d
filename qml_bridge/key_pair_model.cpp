/*
 * Lists shared KeyPairItem objects for QML. The rows hold pointers, so a change to an item reaches
 * bindings through the item's own signals, without a row change from this model.
 */
#include "qml_bridge/key_pair_model.h"

#include <QJSEngine>

namespace bridge {

namespace {

const RoleTable<KeyPairItem>& keyPairRoles() {
  static const RoleTable<KeyPairItem> table{
      role("keyPair", +[](const KeyPairItem& item) {
        // QML takes only a non-const QObject pointer, hence the cast; the row hands out the item
        // itself, not a copy.
        return QVariant::fromValue(static_cast<QObject*>(const_cast<KeyPairItem*>(&item)));
      }),
      role("keyUid", +[](const KeyPairItem& item) { return QVariant(item.getKeyUid()); }),
  };
  return table;
}

}  // namespace

std::shared_ptr<KeyPairItem> makeKeyPairItem(QString keyUid, QString name, QString pairType,
                                             std::vector<KeyPairAccountItem> accounts) {
  auto item = std::shared_ptr<KeyPairItem>(
      new KeyPairItem(std::move(keyUid), std::move(name), std::move(pairType), std::move(accounts)),
      [](KeyPairItem* it) { it->deleteLater(); });
  // The item has no parent, so this keeps the QML engine from deleting it under its shared_ptr
  // holders.
  QJSEngine::setObjectOwnership(item.get(), QJSEngine::CppOwnership);
  return item;
}

KeyPairModel::KeyPairModel(QObject* parent) : RowsModel(keyPairRoles(), parent) {}

void KeyPairModel::setItems(const std::vector<std::shared_ptr<KeyPairItem>>& items) {
  resetItems(items);
  emit countChanged();
}

void KeyPairModel::setOwnershipVerified(const QString& keyUid) {
  for (qsizetype row = 0; row < m_items.size(); ++row)
    if (m_items[row]->getKeyUid() == keyUid) {
      m_items[row]->setOwnershipVerified(true);
      // Stops at the first match, so a second row with the same key UID would stay as it is.
      return;
    }
}

qlonglong KeyPairModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

}  // namespace bridge
