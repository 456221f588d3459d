/*
 * Keeps one row per added pack in a deque, newest on top, and serves it to QML by role. Flag
 * changes run through changeFlags, which finds the row by id, writes what differs and announces
 * just those roles. Searching for a pack's stickers takes two calls: findStickersById stores the
 * result in m_foundStickers, and getFoundStickers then reads it.
 */
#include "modules/stickers/sticker_pack_list.h"

#include <utility>

#include "core/utils/amounts.h"
#include "qml_bridge/role_table.h"

namespace stickers_module {

namespace {

// The order fixes the numbers QML sees: Author is 257 and Pending, the tenth, is 266. A role
// inserted in the middle shifts those after it.
enum Role { Author = bridge::kFirstRole, PackId, Name, Price, Preview, Stickers, Thumbnail, Installed, Bought, Pending };
constexpr int kPriceDecimals = 18;

}  // namespace

StickerPackList::StickerPackList(QObject* parent) : bridge::BridgeListModel(parent) {}

StickerPackList::~StickerPackList() = default;

void StickerPackList::addStickerPackToList(StickerPackItem pack, std::shared_ptr<StickerList> stickers,
                                           bool installed, bool bought, bool pending) {
  notifyBeginInsert(0, 0);
  m_rows.push_front(Row{std::move(pack), std::move(stickers), installed, bought, pending});
  notifyEndInsert();
}

void StickerPackList::updatePackFlags(const QString& packId, bool installed, bool pending) {
  // The installed flag goes in twice, the second time as bought. Passing false there does no harm
  // to an earlier purchase, since changeFlags ignores a false bought.
  changeFlags(packId, installed, installed, pending);
}

void StickerPackList::markPackBought(const QString& packId) {
  // The row is looked up here just to pass its present installed flag back unchanged; an unknown
  // id is ignored.
  const qlonglong index = findIndexById(packId, false);
  if (index < 0) return;
  changeFlags(packId, m_rows[static_cast<std::size_t>(index)].installed, true, false);
}

void StickerPackList::changeFlags(const QString& packId, bool installed, bool bought, bool pending) {
  const qlonglong index = findIndexById(packId, false);
  if (index < 0) return;
  Row& row = m_rows[static_cast<std::size_t>(index)];
  QList<int> changed;
  if (row.installed != installed) {
    row.installed = installed;
    changed.append(Installed);
  }
  // One-way: a row once bought stays bought, whatever later calls pass.
  if (bought && !row.bought) {
    row.bought = true;
    changed.append(Bought);
  }
  if (row.pending != pending) {
    row.pending = pending;
    changed.append(Pending);
  }
  // A pending row that was neither installed nor bought, updated to installed and not pending,
  // sends one notification with three roles; repeating the same update sends none.
  if (!changed.isEmpty()) notifyDataChanged(static_cast<int>(index), static_cast<int>(index), changed);
}

// Scans from the top and returns the first match, or -1. With mustBeInstalled set, a matching row
// that is not installed is passed over and the scan goes on.
qlonglong StickerPackList::findIndexById(const QString& packId, bool mustBeInstalled) const {
  BRIDGE_SLOT -> qlonglong {
    for (std::size_t i = 0; i < m_rows.size(); ++i)
      if (m_rows[i].pack.id == packId && (!mustBeInstalled || m_rows[i].installed)) return static_cast<qlonglong>(i);
    return -1;
  };
}

// The old result is dropped before the scan, so an unknown id leaves null behind and
// getFoundStickers answers with an empty QVariant rather than the previous pack's list.
void StickerPackList::findStickersById(const QString& packId) {
  BRIDGE_SLOT {
    m_foundStickers.reset();
    for (const auto& row : m_rows) {
      if (row.pack.id == packId) {
        m_foundStickers = row.stickers;
        return;
      }
    }
  };
}

QVariant StickerPackList::getFoundStickers() const {
  BRIDGE_SLOT -> QVariant {
    if (!m_foundStickers) return {};
    return QVariant::fromValue(static_cast<QObject*>(m_foundStickers.get()));
  };
}

QVariant StickerPackList::dataImpl(int row, int role) const {
  const Row& r = m_rows[static_cast<std::size_t>(row)];
  switch (role) {
    case Author: return r.pack.author;
    case PackId: return r.pack.id;
    case Name: return r.pack.name;
    // The price is kept in base units, so 1500000000000000000 stands for 1.5; text avoids the
    // rounding a double would bring.
    case Price: return QString::fromStdString(toDecimalString(r.pack.price, kPriceDecimals));
    case Preview: return r.pack.preview;
    // QML receives a bare pointer; the shared_ptr in the row is what keeps the nested list alive.
    case Stickers: return QVariant::fromValue(static_cast<QObject*>(r.stickers.get()));
    case Thumbnail: return r.pack.thumbnail;
    case Installed: return r.installed;
    case Bought: return r.bought;
    case Pending: return r.pending;
    default: return {};
  }
}

QHash<int, QByteArray> StickerPackList::roleNamesImpl() const {
  return bridge::roleNames(bridge::named<Author>("author"), bridge::named<PackId>("packId"),
                           bridge::named<Name>("name"), bridge::named<Price>("price"),
                           bridge::named<Preview>("preview"), bridge::named<Stickers>("stickers"),
                           bridge::named<Thumbnail>("thumbnail"), bridge::named<Installed>("installed"),
                           bridge::named<Bought>("bought"), bridge::named<Pending>("pending"));
}

}  // namespace stickers_module
