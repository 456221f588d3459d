#include "modules/chat_section/shown_chats_model.h"

#include "modules/chat_section/chats_model.h"
#include "qml_bridge/boundary_guard.h"

namespace chat_section {

ShownChatsModel::ShownChatsModel(ChatsModel* chats, QObject* parent) : QSortFilterProxyModel(parent) {
  // A row that turns hidden or shown leaves or joins the drawn rows at once.
  setDynamicSortFilter(true);
  setSourceModel(chats);
  // The proxy filters the rows of a change again by itself, which covers `hidden`: it
  // follows the row's own fields, and a badge names it with every change, so refiltering
  // all rows there would make each incoming message cost a pass over every chat. Whether
  // a category hides behind its channels' permissions depends on other rows, and a
  // change that names no role may be any change: those filter every row again.
  connect(chats, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
            bridge::guarded("shownChatsChanged", [&] {
              if (roles.isEmpty() || roles.contains(ChatsModel::ShouldBeHiddenBecausePermissionsAreNotMet))
                invalidateFilter();
            });
          });
  for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(this, signal, this, &ShownChatsModel::countChanged);
  connect(this, &QAbstractItemModel::modelReset, this, &ShownChatsModel::countChanged);
  connect(this, &QAbstractItemModel::layoutChanged, this, &ShownChatsModel::countChanged);
}

ShownChatsModel::~ShownChatsModel() = default;

int ShownChatsModel::rowCountForQml() const {
  BRIDGE_SLOT { return rowCount(); };
}

bool ShownChatsModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  return bridge::guarded("filterAcceptsRow", [&] {
    const QModelIndex at = sourceModel()->index(sourceRow, 0, sourceParent);
    return !at.data(ChatsModel::Hidden).toBool() && !at.data(ChatsModel::ShouldBeHiddenBecausePermissionsAreNotMet).toBool();
  });
}

}  // namespace chat_section
