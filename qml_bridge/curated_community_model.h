// The curated community directory of the communities portal: one row per community,
// added or updated by id and never removed. Each row holds its community's token
// permissions as a model of its own, shared by the row's copies.
#pragma once

#include <QString>

#include <memory>

#include "qml_bridge/rows_model.h"
#include "qml_bridge/token_permissions_model.h"

namespace bridge {

struct CuratedCommunityItem {
  QString id;
  QString name;
  QString description;
  bool available = false;
  QString icon;
  QString banner;
  QString color;
  QString tags;
  qlonglong members = 0;
  qlonglong activeMembers = 0;
  bool featured = false;
  std::shared_ptr<TokenPermissionsModel> permissionsModel;
  bool amIBanned = false;
  bool joined = false;
  bool encrypted = false;
};

// A permissions model for a curated row: owned by the rows that refer to it (the last
// one lets it go through the event loop, as a view may still read it), never by QML.
std::shared_ptr<TokenPermissionsModel> makeCuratedPermissionsModel();

class CuratedCommunityModel : public RowsModel<CuratedCommunityItem> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)
 public:
  enum Role { Id = kFirstRole, Available, Name, Description, Icon, Banner, Featured, Members, ActiveMembers,
              Popularity, Color, Tags, PermissionsModel, AmIBanned, Joined, Encrypted };

  explicit CuratedCommunityModel(QObject* parent = nullptr);

  // The first row of that id, or -1.
  qlonglong findIndexById(const QString& id) const;
  // A new id is appended; a known one takes the item's fields, and one dataChanged
  // names the roles that differed (the permissions model by identity, last).
  void addOrUpdateItem(const CuratedCommunityItem& item);

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;

 protected:
  QVariant dataImpl(int row, int role) const override;
};

}  // namespace bridge
