// The URLs found in the text being typed, one row each, for the interface to show
// beside the previews.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <string>
#include <vector>

#include "qml_bridge/bridge_list_model.h"

namespace chat_content::input_area {

class UrlsModel : public bridge::BridgeListModel {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)
 public:
  enum Role { Url = bridge::kFirstRole };

  explicit UrlsModel(QObject* parent = nullptr);
  ~UrlsModel() override;

  // Rows of URLs not in the list go (one removal each, from the last); the list's URLs
  // without a row are appended in one block, in list order (checked against the rows
  // there before the call, so a new URL listed twice gets two rows). Rows that stay keep
  // their order. countChanged comes every time.
  void setUrls(const std::vector<std::string>& urls);
  const std::vector<QString>& urls() const { return m_urls; }

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  std::vector<QString> m_urls;
};

}  // namespace chat_content::input_area
