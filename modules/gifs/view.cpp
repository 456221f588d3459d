#include "modules/gifs/view.h"

#include <cstdint>
#include <utility>

#include "core/log/log.h"
#include "modules/gifs/gif_column_model.h"
#include "modules/gifs/io_interface.h"

namespace gifs {

namespace {

using records::gif::GifDto;

constexpr vlog::Logger kLog("gif-service");

QVariant variantOf(GifColumnModel* model) { return QVariant::fromValue(static_cast<QObject*>(model)); }

}  // namespace

View::View(AccessInterface& delegate, QObject* parent)
    : BridgeObject(parent),
      m_delegate(delegate),
      m_columnA(new GifColumnModel(this)),
      m_columnB(new GifColumnModel(this)),
      m_columnC(new GifColumnModel(this)) {}

View::~View() = default;

void View::load() { m_delegate.viewDidLoad(); }

void View::fillGifColumns(const std::vector<GifDto>& gifs) {
  std::vector<GifDto> a, b, c;
  std::int64_t ha = 0, hb = 0, hc = 0;
  for (const auto& gif : gifs) {
    if (ha <= hb) {
      a.push_back(gif);
      ha += gif.height;
    } else if (hb <= hc) {
      b.push_back(gif);
      hb += gif.height;
    } else {
      c.push_back(gif);
      hc += gif.height;
    }
  }
  // Each GIF was copied once, into its column's list; the columns take those lists.
  m_columnA->setItems(std::move(a));
  m_columnB->setItems(std::move(b));
  m_columnC->setItems(std::move(c));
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

std::optional<GifDto> View::findGifDto(const std::string& id) const {
  for (const GifColumnModel* column : {m_columnA, m_columnB, m_columnC})
    for (const auto& gif : column->items())
      if (gif.id == id) return gif;
  return std::nullopt;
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
  BRIDGE_SLOT {
    const auto recents = m_delegate.getRecentsGifs();
    if (!recents.empty())
      fillGifColumns(recents);
    else
      m_delegate.loadRecentGifs();
  };
}

void View::getFavoritesGifs() {
  BRIDGE_SLOT {
    const auto favorites = m_delegate.getFavoritesGifs();
    if (!favorites.empty())
      fillGifColumns(favorites);
    else
      m_delegate.loadFavoriteGifs();
  };
}

void View::toggleFavoriteGif(const QString& id, bool reload) {
  BRIDGE_SLOT {
    const auto gif = findGifDto(id.toStdString());
    if (!gif) {
      kLog.warn("toggleFavoriteGif: no GIF shown under the id", {{"id", id.toStdString()}});
      return;
    }
    m_delegate.toggleFavoriteGif(*gif);
    if (reload) getFavoritesGifs();
  };
}

void View::addToRecentsGif(const QString& id) {
  BRIDGE_SLOT {
    const auto gif = findGifDto(id.toStdString());
    if (!gif) {
      kLog.warn("addToRecentsGif: no GIF shown under the id", {{"id", id.toStdString()}});
      return;
    }
    m_delegate.addToRecentsGif(*gif);
  };
}

bool View::isFavorite(const QString& id) {
  BRIDGE_SLOT -> bool {
    const auto gif = findGifDto(id.toStdString());
    return gif && m_delegate.isFavorite(*gif);
  };
}

}  // namespace gifs
