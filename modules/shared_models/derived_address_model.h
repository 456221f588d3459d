// The addresses derived for the add-account popup's path (role 257 "addressDetails"). As
// their details arrive, rows move up so that the rows with details stand together at the
// top, in the order the details came.
#pragma once

#include <QString>

#include <cstddef>
#include <vector>

#include "modules/shared_models/derived_address_item.h"
#include "modules/shared_models/object_rows_model.h"

namespace shared_models {

class DerivedAddressModel : public ObjectRowsModel<DerivedAddressItem> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)
  Q_PROPERTY(qlonglong loadedCount READ getLoadedCount NOTIFY loadedCountChanged FINAL)
 public:
  explicit DerivedAddressModel(QObject* parent = nullptr);
  ~DerivedAddressModel() override;

  // One model reset, then countChanged and loadedCountChanged.
  void setItems(const std::vector<DerivedAddressItemPtr>& items);
  void clearItems();
  // The row of that address (ASCII letters folded) is replaced by a new item with these
  // details, checked for existence, inserted after the rows whose details are loaded. The
  // old item object stays as it was for whoever holds it. No row: nothing happens.
  void updateDetails(const QString& address, bool hasActivity, bool detailsLoaded, bool errorInScanningActivity);
  // The first item of exactly that address; none without a match.
  DerivedAddressItemPtr getItemByAddress(const QString& address) const;

 signals:
  void countChanged();
  void loadedCountChanged();

 public slots:
  qlonglong getCount() const;
  qlonglong getLoadedCount() const;
  // The row of that address (ASCII letters folded), or -1: the window's list finds a row
  // again after an update has moved it.
  qlonglong rowOfAddress(const QString& address) const;

 private:
  // The first row of that address (ASCII letters folded), or the number of rows.
  std::size_t indexOfAddress(const QString& address) const;
};

}  // namespace shared_models
