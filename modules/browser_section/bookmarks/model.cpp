/*
 * Keeps bookmarks in a vector and reports each edit to Qt as a change of one row. The url is the
 * key: adding, removing and updating all find their row by a linear, exact search. Beside the row
 * notices, urlsChanged is sent whenever the list of urls differs, after the vector is already up
 * to date.
 */
#include "modules/browser_section/bookmarks/model.h"

#include "qml_bridge/role_table.h"

#include <utility>

namespace browser_section::bookmarks {

int Model::indexOf(const QString& url) const {
  for (std::size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i].url == url) return static_cast<int>(i);
  return -1;
}

qlonglong Model::getBookmarkIndexByUrl(const QString& url) const {
  // The explicit return type widens the int from indexOf to the slot's qlonglong.
  BRIDGE_SLOT -> qlonglong { return indexOf(url); };
}

QStringList Model::urls() const {
  BRIDGE_SLOT {
    QStringList urls;
    urls.reserve(static_cast<qsizetype>(m_items.size()));
    for (const BookmarkItem& item : m_items) urls.append(item.url);
    return urls;
  };
}

void Model::addItem(BookmarkItem item) {
  // Keeps the first row as it is; new values for a known url have to go through updateItem.
  if (indexOf(item.url) >= 0) return;
  const int row = static_cast<int>(m_items.size());
  // Qt needs the begin notice before the vector changes and the end notice after it, or attached
  // views lose track of their rows. With 3 items the new row is 3.
  notifyBeginInsert(row, row);
  m_items.push_back(std::move(item));
  notifyEndInsert();
  emit urlsChanged();
}

void Model::removeItem(const QString& url) {
  const int row = indexOf(url);
  if (row < 0) return;
  notifyBeginRemove(row, row);
  m_items.erase(m_items.begin() + row);
  notifyEndRemove();
  emit urlsChanged();
}

void Model::updateItem(const QString& oldUrl, const QString& newUrl, const QString& newName,
                       const QString& newImageUrl) {
  const int row = indexOf(oldUrl);
  if (row < 0) return;
  BookmarkItem& item = m_items[static_cast<std::size_t>(row)];
  QList<int> changed;
  if (item.name != newName) {
    item.name = newName;
    changed.append(Name);
  }
  if (item.url != newUrl) {
    item.url = newUrl;
    changed.append(Url);
  }
  if (item.imageUrl != newImageUrl) {
    item.imageUrl = newImageUrl;
    changed.append(ImageUrl);
  }
  if (!changed.isEmpty()) notifyDataChanged(row, row, changed);
  // A new name alone gives the roles {Name} and no urlsChanged, so url bindings are not run again
  // for nothing.
  if (changed.contains(Url)) emit urlsChanged();
}

QVariant Model::dataImpl(int row, int role) const {
  // The row is not checked here and must lie between 0 and the item count less one.
  const BookmarkItem& item = m_items[static_cast<std::size_t>(row)];
  switch (role) {
    case Name: return item.name;
    case Url: return item.url;
    case ImageUrl: return item.imageUrl;
    default: return {};
  }
}

QHash<int, QByteArray> Model::roleNamesImpl() const {
  return bridge::roleNames(bridge::named<Name>("name"), bridge::named<Url>("url"), bridge::named<ImageUrl>("imageUrl"));
}

}  // namespace browser_section::bookmarks
