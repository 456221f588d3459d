// The GIF picker's object in QML ("gifsModule"): three columns of GIFs that fill
// evenly by height, the loading flag, and the user's requests (trending, search,
// recents, favourites) passed on to the GIF module.
#pragma once

#include <QString>
#include <QVariant>

#include <string>
#include <vector>

#include "qml_bridge/bridge_object.h"
#include "records/gif/gif_dto.h"

namespace gifs {

class AccessInterface;
class GifColumnModel;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant gifColumnA READ getGifColumnA NOTIFY gifLoaded FINAL)
  Q_PROPERTY(QVariant gifColumnB READ getGifColumnB NOTIFY gifLoaded FINAL)
  Q_PROPERTY(QVariant gifColumnC READ getGifColumnC NOTIFY gifLoaded FINAL)
  Q_PROPERTY(bool gifLoading READ getGifLoading NOTIFY gifLoadingChanged FINAL)
  // Why the list asked for last could not be fetched; empty once a list is shown.
  Q_PROPERTY(QString gifError READ getGifError NOTIFY gifErrorChanged FINAL)

 public:
  explicit View(AccessInterface& delegate, QObject* parent = nullptr);
  ~View() override;

  void load();
  // Each GIF goes to column A when A is no taller than B, else to B when B is no
  // taller than C, else to C; then "gifLoaded" once.
  void fillGifColumns(const std::vector<records::gif::GifDto>& gifs);
  // Emits every time, also when the value stays.
  void setGifLoading(bool value);
  void setGifError(const QString& error);
  // The record shown under the id, A before B before C; none when no column shows it.
  // The GIF shown under the id, column A first; a ValueError when no column shows it.
  records::gif::GifDto findGifDto(const std::string& id) const;

  GifColumnModel& columnA() const { return *m_columnA; }
  GifColumnModel& columnB() const { return *m_columnB; }
  GifColumnModel& columnC() const { return *m_columnC; }

 signals:
  void gifLoaded();
  void gifLoadingChanged();
  void gifErrorChanged();

 public slots:
  QVariant getGifColumnA();
  QVariant getGifColumnB();
  QVariant getGifColumnC();
  bool getGifLoading();
  void searchGifs(const QString& query);
  void getTrendingsGifs();
  void getRecentsGifs();
  void getFavoritesGifs();
  // An id no column shows changes nothing (a warning in the log).
  void toggleFavoriteGif(const QString& id, bool reload);
  void addToRecentsGif(const QString& id);
  // False for an id no column shows.
  bool isFavorite(const QString& id);
  // Beyond the view's own members, after them so that theirs keep their places.
  QString getGifError();

 private:
  AccessInterface& m_delegate;
  GifColumnModel* m_columnA;
  GifColumnModel* m_columnB;
  GifColumnModel* m_columnC;
  bool m_gifLoading = false;
  QString m_gifError;
};

}  // namespace gifs
