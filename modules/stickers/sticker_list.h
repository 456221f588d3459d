// A list of stickers for QML: the recently used stickers, and the stickers of one
// pack. Roles: 257 "url", 258 "hash", 259 "packId".
#pragma once

#include <QString>

#include <string>
#include <vector>

#include "qml_bridge/bridge_list_model.h"

namespace stickers_module {

// The texts as the backend gave them (UTF-8), made into QStrings only when QML reads
// a row: a market brings thousands of stickers and shows few.
struct StickerItem {
  std::string hash;
  std::string packId;
  std::string url;
};

class StickerList : public bridge::BridgeListModel {
  Q_OBJECT

 public:
  explicit StickerList(std::vector<StickerItem> stickers = {}, QObject* parent = nullptr);

  // Puts the sticker on top, unless a sticker of the same hash is already listed;
  // whether a row was added.
  bool addStickerToList(const StickerItem& sticker);
  // Removes the topmost sticker of the pack; whether there was one.
  bool removeFirstOfPack(const QString& packId);
  // Removes every sticker of the pack.
  void clear();
  const std::vector<StickerItem>& stickers() const { return m_stickers; }

 protected:
  int rowCountImpl() const override { return static_cast<int>(m_stickers.size()); }
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  std::vector<StickerItem> m_stickers;
};

}  // namespace stickers_module
