/*
 * Spreads a flat list of GIFs over three column models and turns QML's calls into delegate calls.
 * QML names a GIF by its id alone, so the favourite and recents slots look up the full record
 * among the columns now shown; a GIF must be on screen to be acted on. Lists come in either
 * directly, when the delegate already holds one, or later through the module calling
 * fillGifColumns.
 */
#include "modules/gifs/view.h"

#include <cstdint>
#include <utility>

#include "core/errors.h"
#include "modules/gifs/gif_column_model.h"
#include "modules/gifs/io_interface.h"

namespace gifs {

namespace {

using records::gif::GifDto;

// Wrapped as QObject*, the pointer type QML recognises as an object.
QVariant variantOf(GifColumnModel* model) { return QVariant::fromValue(static_cast<QObject*>(model)); }

}  // namespace

// The columns are children of the view, so Qt deletes them along with it and the raw pointers need
// no delete.
View::View(AccessInterface& delegate, QObject* parent)
    : BridgeObject(parent),
      m_delegate(delegate),
      m_columnA(new GifColumnModel(this)),
      m_columnB(new GifColumnModel(this)),
      m_columnC(new GifColumnModel(this)) {}

View::~View() = default;

void View::load() { m_delegate.viewDidLoad(); }

void View::fillGifColumns(const std::vector<GifDto>& gifs) {
  // The column of each GIF is settled first, so that every column's list is sized
  // once and each GIF is copied once, straight into its place.
  std::vector<unsigned char> columnOf(gifs.size());
  std::size_t counts[3] = {0, 0, 0};
  // Running column heights, summed in 64 bits. Heights 100, 50, 60, 30 go to A, B, C, B: the
  // fourth finds A at 100 above B at 50, and B not above C at 60, which leaves B at 80.
  std::int64_t ha = 0, hb = 0, hc = 0;
  for (std::size_t i = 0; i < gifs.size(); ++i) {
    const std::int64_t height = gifs[i].height;
    unsigned char column = 2;
    if (ha <= hb) {
      column = 0;
      ha += height;
    } else if (hb <= hc) {
      column = 1;
      hb += height;
    } else {
      hc += height;
    }
    columnOf[i] = column;
    ++counts[column];
  }
  std::vector<GifDto> lists[3];
  for (int c = 0; c < 3; ++c) lists[c].reserve(counts[c]);
  // Walks the GIFs in their original order, so each column keeps that order from top to bottom.
  for (std::size_t i = 0; i < gifs.size(); ++i) lists[columnOf[i]].push_back(gifs[i]);
  // A column that got no GIF is still set, which removes its rows from the previous list.
  m_columnA->setItems(std::move(lists[0]));
  m_columnB->setItems(std::move(lists[1]));
  m_columnC->setItems(std::move(lists[2]));
  emit gifLoaded();
}

void View::setGifLoading(bool value) {
  m_gifLoading = value;
  emit gifLoadingChanged();
}

void View::setGifError(const QString& error) {
  if (error == m_gifError) return;
  m_gifError = error;
  emit gifErrorChanged();
}

// Returns a copy, so the record stays valid if the delegate call it is passed to refills the
// columns.
GifDto View::findGifDto(const std::string& id) const {
  for (const GifColumnModel* column : {m_columnA, m_columnB, m_columnC})
    for (const auto& gif : column->items())
      if (gif.id == id) return gif;
  throw ValueError("Invalid id " + id);
}

QVariant View::getGifColumnA() {
  BRIDGE_SLOT -> QVariant { return variantOf(m_columnA); };
}

QVariant View::getGifColumnB() {
  BRIDGE_SLOT -> QVariant { return variantOf(m_columnB); };
}

QVariant View::getGifColumnC() {
  BRIDGE_SLOT -> QVariant { return variantOf(m_columnC); };
}

bool View::getGifLoading() {
  BRIDGE_SLOT -> bool { return m_gifLoading; };
}

QString View::getGifError() {
  BRIDGE_SLOT -> QString { return m_gifError; };
}

void View::searchGifs(const QString& query) {
  BRIDGE_SLOT { m_delegate.searchGifs(query.toStdString()); };
}

void View::getTrendingsGifs() {
  BRIDGE_SLOT { m_delegate.getTrendingsGifs(); };
}

void View::getRecentsGifs() {
  // Asking the delegate also marks recents as the wanted list, even when the answer is empty;
  // without that, the module would drop the list that loadRecentGifs brings later.
  BRIDGE_SLOT {
    const auto recents = m_delegate.getRecentsGifs();
    if (!recents.empty())
      fillGifColumns(recents);
    else
      m_delegate.loadRecentGifs();
  };
}

void View::getFavoritesGifs() {
  // Works as getRecentsGifs does: a list already held is shown at once, an empty one triggers a
  // load.
  BRIDGE_SLOT {
    const auto favorites = m_delegate.getFavoritesGifs();
    if (!favorites.empty())
      fillGifColumns(favorites);
    else
      m_delegate.loadFavoriteGifs();
  };
}

void View::toggleFavoriteGif(const QString& id, bool reload) {
  // With reload set, the favourites are read again after the toggle, which also makes them the
  // list shown.
  BRIDGE_SLOT {
    // An id no column shows leaves with the error, before the delegate and the reload.
    m_delegate.toggleFavoriteGif(findGifDto(id.toStdString()));
    if (reload) getFavoritesGifs();
  };
}

void View::addToRecentsGif(const QString& id) {
  BRIDGE_SLOT {
    m_delegate.addToRecentsGif(findGifDto(id.toStdString()));
  };
}

bool View::isFavorite(const QString& id) {
  BRIDGE_SLOT -> bool {
    return m_delegate.isFavorite(findGifDto(id.toStdString()));
  };
}

}  // namespace gifs
