/*
 * Keeps the exemption rows in a vector and pairs changes to it with the notifications a Qt list
 * model owes its views. Updates look the row up by item id, compare field by field and announce
 * the roles that differ, while inserts, removals and resets sit between a begin and an end call.
 * Stored settings are not touched here; saving them is up to the caller.
 */
#include "modules/profile_section/notifications/exemptions_model.h"

#include "qml_bridge/role_table.h"

#include <utility>

namespace profile_section::notifications {

// Compares with a freshly made item, so the defaults stand in one place, the struct's member
// initializers. Name, image and the other identity fields do not count. For example, a new row
// gives false, and the same row with otherMessages set to "SendAlerts" gives true.
bool ExemptionItem::customized() const {
  const ExemptionItem defaults;
  return muteAllMessages != defaults.muteAllMessages || personalMentions != defaults.personalMentions ||
         globalMentions != defaults.globalMentions || otherMessages != defaults.otherMessages;
}

namespace {
// Sets the field and notes the role when the value differs.
template <class T>
void change(T& field, const T& value, int role, QList<int>& roles) {
  if (field == value) return;
  field = value;
  roles << role;
}
}  // namespace

void Model::setItems(std::vector<ExemptionItem> items) {
  // The old rows must still be in place when the reset begins and the new ones when it ends, since
  // views read the model again at the end.
  notifyBeginReset();
  m_items = std::move(items);
  notifyEndReset();
}

void Model::addItem(ExemptionItem item) {
  // Taken before the push, the size is the new row's index: with three rows the insert is
  // announced as 3 to 3.
  const int row = int(m_items.size());
  notifyBeginInsert(row, row);
  m_items.push_back(std::move(item));
  notifyEndInsert();
}

int Model::indexOfItemId(const QString& itemId) const {
  for (std::size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i].itemId == itemId) return int(i);
  return -1;
}

void Model::updateItem(const QString& itemId, const QString& name, const QString& image,
                                 const QString& color) {
  const int row = indexOfItemId(itemId);
  if (row < 0) return;
  ExemptionItem& item = m_items[std::size_t(row)];
  QList<int> roles;
  change(item.name, name, Name, roles);
  change(item.image, image, Image, roles);
  change(item.color, color, Color, roles);
  if (!roles.isEmpty()) notifyDataChanged(row, row, roles);
}

void Model::updateName(const QString& itemId, const QString& name) {
  const int row = indexOfItemId(itemId);
  if (row < 0) return;
  QList<int> roles;
  change(m_items[std::size_t(row)].name, name, Name, roles);
  if (!roles.isEmpty()) notifyDataChanged(row, row, roles);
}

void Model::updateExemptions(const QString& itemId, bool muteAllMessages, const QString& personalMentions,
                                       const QString& globalMentions, const QString& otherMessages) {
  const int row = indexOfItemId(itemId);
  if (row < 0) return;
  ExemptionItem& item = m_items[std::size_t(row)];
  // `customized` is worked out from the four values and not stored, so its change shows only by
  // comparing before and after. From the defaults, otherMessages set to "SendAlerts" announces
  // OtherMessages and Customized; personalMentions set to "TurnOff" next announces
  // PersonalMentions alone, as the row was customized already.
  const bool wasCustomized = item.customized();
  QList<int> roles;
  change(item.muteAllMessages, muteAllMessages, MuteAllMessages, roles);
  change(item.personalMentions, personalMentions, PersonalMentions, roles);
  change(item.globalMentions, globalMentions, GlobalMentions, roles);
  change(item.otherMessages, otherMessages, OtherMessages, roles);
  if (item.customized() != wasCustomized) roles << Customized;
  if (!roles.isEmpty()) notifyDataChanged(row, row, roles);
}

void Model::removeItemById(const QString& itemId) {
  const int row = indexOfItemId(itemId);
  if (row < 0) return;
  notifyBeginRemove(row, row);
  m_items.erase(m_items.begin() + row);
  notifyEndRemove();
}

QVariant Model::dataImpl(int row, int role) const {
  // The row is used as an index without a range check, so it must lie between 0 and the size less
  // one.
  const ExemptionItem& item = m_items[std::size_t(row)];
  switch (role) {
    case ItemId: return item.itemId;
    case Name: return item.name;
    case Image: return item.image;
    case Color: return item.color;
    case Type: return qlonglong(item.type);
    case Customized: return item.customized();
    case MuteAllMessages: return item.muteAllMessages;
    case PersonalMentions: return item.personalMentions;
    case GlobalMentions: return item.globalMentions;
    case OtherMessages: return item.otherMessages;
    // std::int64_t is a plain long on some platforms, a type QVariant has no constructor for, so
    // the cast names one it takes.
    case JoinedTimestamp: return qlonglong(item.joinedTimestamp);
    default: return {};
  }
}

QHash<int, QByteArray> Model::roleNamesImpl() const {
  return bridge::roleNames(
      bridge::named<ItemId>("itemId"), bridge::named<Name>("name"), bridge::named<Image>("image"),
      bridge::named<Color>("color"), bridge::named<Type>("type"), bridge::named<Customized>("customized"),
      bridge::named<MuteAllMessages>("muteAllMessages"), bridge::named<PersonalMentions>("personalMentions"),
      bridge::named<GlobalMentions>("globalMentions"), bridge::named<OtherMessages>("otherMessages"),
      bridge::named<JoinedTimestamp>("joinedTimestamp"));
}

}  // namespace profile_section::notifications
