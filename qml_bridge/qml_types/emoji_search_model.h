// The emoji picker's rows (QML: import Veltrix.Chat, then EmojiSearchModel { searchText: ... }):
// the built-in emoji table (bridge::EmojiModel) filtered by the typed words, each of which
// must begin a word of the emoji's name ("red he" finds "red heart"), best matches first:
// the exact name, then names that begin with the search, then the rest in the table's
// order. Without a search it shows the emoji of one group, or of all while `group` is
// empty. It also carries the groups with an emoji for each, and the recent emoji the
// whole program shares (bridge::RecentEmojis).
#pragma once

#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace bridge {
class EmojiModel;
}

namespace qml_types {

class EmojiSearchModel : public QSortFilterProxyModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged FINAL)
  Q_PROPERTY(QString group READ group WRITE setGroup NOTIFY groupChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
  Q_PROPERTY(QStringList groups READ groups CONSTANT FINAL)
  Q_PROPERTY(QStringList groupEmojis READ groupEmojis CONSTANT FINAL)
  Q_PROPERTY(QStringList recent READ recent NOTIFY recentChanged FINAL)

 public:
  explicit EmojiSearchModel(QObject* parent = nullptr);
  ~EmojiSearchModel() override;

  QString searchText() const;
  void setSearchText(const QString& text);
  QString group() const;
  void setGroup(const QString& group);
  int count() const;
  QStringList groups() const;
  QStringList groupEmojis() const;
  QStringList recent() const;

  // The emoji and the name of a shown row; "" outside the rows.
  Q_INVOKABLE QString emojiAt(int row) const;
  Q_INVOKABLE QString nameAt(int row) const;
  // The name of an emoji of the table ("" for another text).
  Q_INVOKABLE QString nameOf(const QString& emoji) const;
  // The emoji was picked: it leads the recent ones.
  Q_INVOKABLE void use(const QString& emoji);

 signals:
  void searchTextChanged();
  void groupChanged();
  void countChanged();
  void recentChanged();

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  // The rank of each row of the table under the search; -1 for a row it does not find.
  void rankRows();

  std::unique_ptr<bridge::EmojiModel> m_source;
  QString m_searchText;
  QString m_group;
  std::vector<int> m_ranks;
};

}  // namespace qml_types
