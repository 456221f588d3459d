// The sticker packs known to the stickers module for QML, one row per pack with its
// stickers as a nested list and its installed, bought and pending flags. Roles from
// 257: "author", "packId", "name", "price" (18-decimal text), "preview", "stickers",
// "thumbnail", "installed", "bought", "pending".
#pragma once

#include <QString>
#include <QVariant>

#include <deque>
#include <memory>
#include <vector>

#include "core/utils/uint256.h"
#include "modules/stickers/sticker_list.h"
#include "qml_bridge/bridge_list_model.h"

namespace stickers_module {

struct StickerPackItem {
  QString id;
  QString name;
  QString author;
  UInt256 price;  // base units; 10^18 make one unit shown
  QString preview;
  std::vector<StickerItem> stickers;
  QString thumbnail;
};

class StickerPackList : public bridge::BridgeListModel {
  Q_OBJECT

 public:
  explicit StickerPackList(QObject* parent = nullptr);
  ~StickerPackList() override;

  // Adds the row on top; an id already listed gets a second row, found first.
  void addStickerPackToList(StickerPackItem pack, std::shared_ptr<StickerList> stickers, bool installed,
                            bool bought, bool pending);
  // Installing also marks the pack bought; bought is never cleared here.
  void updatePackFlags(const QString& packId, bool installed, bool pending);
  // A purchase went through: bought and no longer pending; installed only once the
  // installation that follows has succeeded.
  void markPackBought(const QString& packId);

 public slots:
  qlonglong findIndexById(const QString& packId, bool mustBeInstalled) const;
  void findStickersById(const QString& packId);
  QVariant getFoundStickers() const;

 protected:
  int rowCountImpl() const override { return static_cast<int>(m_rows.size()); }
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  struct Row {
    StickerPackItem pack;
    std::shared_ptr<StickerList> stickers;
    bool installed = false;
    bool bought = false;
    bool pending = false;
  };
  // Sets the flags that differ and announces them in one change; bought only turns on.
  void changeFlags(const QString& packId, bool installed, bool bought, bool pending);

  // A deque, so that a row added on top moves none of the rows already listed: a
  // market of hundreds of packs comes in one row at a time.
  std::deque<Row> m_rows;
  // Keeps the list of the last search alive while QML holds it.
  std::shared_ptr<StickerList> m_foundStickers;
};

}  // namespace stickers_module
