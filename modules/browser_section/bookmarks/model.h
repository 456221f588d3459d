// The browser's bookmarks as a list (QML: bookmarkModule.model): name, url and icon
// address per row, one row per url. New rows go last; every change touches one row, and
// a data change names only the roles whose values differ. The list is never reset.
// `urls` follows every row added, removed or moved to another url, so that whether a
// page has a bookmark is a binding.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "qml_bridge/bridge_list_model.h"

namespace browser_section::bookmarks {

struct BookmarkItem {
  QString name;
  QString url;
  QString imageUrl;
};

class Model : public bridge::BridgeListModel {
  Q_OBJECT
  // Every bookmark's url, in row order.
  Q_PROPERTY(QStringList urls READ urls NOTIFY urlsChanged FINAL)

 public:
  enum Role { Name = bridge::kFirstRole, Url, ImageUrl };

  explicit Model(QObject* parent = nullptr) : BridgeListModel(parent) {}

  // Nothing when a row has that url already.
  void addItem(BookmarkItem item);
  void removeItem(const QString& url);
  void updateItem(const QString& oldUrl, const QString& newUrl, const QString& newName, const QString& newImageUrl);
  const std::vector<BookmarkItem>& items() const { return m_items; }

 signals:
  void urlsChanged();

 public slots:
  // The first row with exactly that url, -1 when there is none.
  qlonglong getBookmarkIndexByUrl(const QString& url) const;
  QStringList urls() const;

 protected:
  int rowCountImpl() const override { return static_cast<int>(m_items.size()); }
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  int indexOf(const QString& url) const;

  std::vector<BookmarkItem> m_items;
};

}  // namespace browser_section::bookmarks
