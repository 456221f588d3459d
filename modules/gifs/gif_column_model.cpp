/*
 * Serves GIF records to QML, one row per record and one role per text field, reading straight from
 * the list that setItems last stored.
 */
#include "modules/gifs/gif_column_model.h"

#include "qml_bridge/role_table.h"

#include <QString>

#include <utility>

namespace gifs {

namespace {

// Roles count up from bridge::kFirstRole; a new one needs both a case in dataImpl and a name in
// roleNamesImpl.
enum Role { kUrl = bridge::kFirstRole, kId, kTitle, kTinyUrl };

}  // namespace

GifColumnModel::GifColumnModel(QObject* parent) : BridgeListModel(parent) {}

void GifColumnModel::setItems(std::vector<records::gif::GifDto> gifs) {
  notifyBeginReset();
  // Swapped between the two notifications, so attached views discard their old rows before reading
  // new ones.
  m_items = std::move(gifs);
  notifyEndReset();
}

int GifColumnModel::rowCountImpl() const { return static_cast<int>(m_items.size()); }

QVariant GifColumnModel::dataImpl(int row, int role) const {
  // The row is not checked here: it must be at least 0 and below rowCountImpl().
  const auto& gif = m_items[static_cast<std::size_t>(row)];
  switch (role) {
    case kUrl: return QString::fromStdString(gif.url);
    case kId: return QString::fromStdString(gif.id);
    case kTitle: return QString::fromStdString(gif.title);
    case kTinyUrl: return QString::fromStdString(gif.tinyUrl);
    default: return {};
  }
}

QHash<int, QByteArray> GifColumnModel::roleNamesImpl() const {
  return bridge::roleNames(bridge::named<kUrl>("url"), bridge::named<kId>("id"), bridge::named<kTitle>("title"),
                           bridge::named<kTinyUrl>("tinyUrl"));
}

}  // namespace gifs
