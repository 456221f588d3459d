/*
 * Brings the URL rows shown in QML in step with a new list by removing and appending rows instead
 * of resetting the model, so rows that stay are not rebuilt. Each change to m_urls sits between
 * its begin and end notification, as Qt's model protocol requires.
 */
#include "modules/chat_section/chat_content/input_area/urls_model.h"

#include <algorithm>
#include <unordered_set>

#include "qml_bridge/role_table.h"

namespace chat_content::input_area {
namespace {

// Each role with its UrlsModel::Role value, in that order.
const bridge::RoleTable<QString>& urlRoles() {
  using M = UrlsModel;
  static const bridge::RoleTable<QString> table{
      bridge::role<M::Url>("url", +[](const QString& url) { return QVariant(url); }),
  };
  return table;
}

}  // namespace

UrlsModel::UrlsModel(QObject* parent) : BridgeListModel(parent) {}

UrlsModel::~UrlsModel() = default;

void UrlsModel::setUrls(const std::vector<std::string>& urls) {
  std::vector<QString> wanted;
  wanted.reserve(urls.size());
  for (const std::string& url : urls) wanted.push_back(QString::fromStdString(url));
  const auto listed = [&](const QString& url) { return std::find(wanted.begin(), wanted.end(), url) != wanted.end(); };
  // Going backwards, a removal does not shift the rows still to be checked.
  for (int row = int(m_urls.size()) - 1; row >= 0; --row) {
    if (listed(m_urls[std::size_t(row)])) continue;
    notifyBeginRemove(row, row);
    m_urls.erase(m_urls.begin() + row);
    notifyEndRemove();
  }
  // With rows a, b and the list b, c, d, row a is gone by now, and c and d go in as rows 1 to 2.
  std::vector<QString> added;
  for (const QString& url : wanted)
    if (std::find(m_urls.begin(), m_urls.end(), url) == m_urls.end()) added.push_back(url);
  // With nothing to add, the last row would come before the first, which is no valid insert range.
  if (!added.empty()) {
    const int first = int(m_urls.size());
    notifyBeginInsert(first, first + int(added.size()) - 1);
    m_urls.insert(m_urls.end(), added.begin(), added.end());
    notifyEndInsert();
  }
  emit countChanged();
}

qlonglong UrlsModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_urls.size()); };
}

int UrlsModel::rowCountImpl() const { return int(m_urls.size()); }

QVariant UrlsModel::dataImpl(int row, int role) const { return urlRoles().value(m_urls[std::size_t(row)], role); }

QHash<int, QByteArray> UrlsModel::roleNamesImpl() const { return urlRoles().roleNames(); }

}  // namespace chat_content::input_area
