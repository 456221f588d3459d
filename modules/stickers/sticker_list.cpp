/*
 * Holds stickers in a vector whose index is the model row, and hands QML one text per role.
 * Changes to the vector sit between a begin and an end notification of the base model, so that
 * views follow in step. An add or a removal that finds nothing to do announces nothing.
 */
#include "modules/stickers/sticker_list.h"

#include "qml_bridge/role_table.h"

#include <algorithm>
#include <utility>

namespace stickers_module {

namespace {

enum Role { Url = bridge::kFirstRole, Hash, PackId };

}  // namespace

StickerList::StickerList(std::vector<StickerItem> stickers, QObject* parent)
    : bridge::BridgeListModel(parent), m_stickers(std::move(stickers)) {}

bool StickerList::addStickerToList(const StickerItem& sticker) {
  // A repeated hash leaves the order alone: with rows a, b, adding b changes nothing, while adding
  // c gives c, a, b.
  const bool known = std::any_of(m_stickers.begin(), m_stickers.end(),
                                 [&](const StickerItem& s) { return s.hash == sticker.hash; });
  if (known) return false;
  notifyBeginInsert(0, 0);
  m_stickers.insert(m_stickers.begin(), sticker);
  notifyEndInsert();
  return true;
}

bool StickerList::removeFirstOfPack(const QString& packId) {
  const std::string key = packId.toStdString();
  const auto it = std::find_if(m_stickers.begin(), m_stickers.end(),
                               [&](const StickerItem& s) { return s.packId == key; });
  if (it == m_stickers.end()) return false;
  // The row number is taken before the erase, which invalidates the iterator, because the removal
  // has to be announced first.
  const int row = static_cast<int>(it - m_stickers.begin());
  notifyBeginRemove(row, row);
  m_stickers.erase(it);
  notifyEndRemove();
  return true;
}

void StickerList::clear() {
  notifyBeginReset();
  m_stickers.clear();
  notifyEndReset();
}

QVariant StickerList::dataImpl(int row, int role) const {
  const auto& sticker = m_stickers[static_cast<std::size_t>(row)];
  switch (role) {
    case Url: return QString::fromStdString(sticker.url);
    case Hash: return QString::fromStdString(sticker.hash);
    case PackId: return QString::fromStdString(sticker.packId);
    default: return {};
  }
}

QHash<int, QByteArray> StickerList::roleNamesImpl() const {
  return bridge::roleNames(bridge::named<Url>("url"), bridge::named<Hash>("hash"), bridge::named<PackId>("packId"));
}

}  // namespace stickers_module
