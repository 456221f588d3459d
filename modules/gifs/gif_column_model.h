// One column of the GIF picker: the GIF records shown in it, refilled only as a whole
// from a list the column takes over.
#pragma once

#include <vector>

#include "qml_bridge/bridge_list_model.h"
#include "records/gif/gif_dto.h"

namespace gifs {

class GifColumnModel : public bridge::BridgeListModel {
  Q_OBJECT

 public:
  explicit GifColumnModel(QObject* parent = nullptr);

  // Replaces every row inside one model reset; the list is taken, not copied, when
  // the caller hands it over.
  void setItems(std::vector<records::gif::GifDto> gifs);
  const std::vector<records::gif::GifDto>& items() const { return m_items; }

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  std::vector<records::gif::GifDto> m_items;
};

}  // namespace gifs
