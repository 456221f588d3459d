// The devices page's list with 200 installations: DevicesModel's setItems (a model reset
// and the paired count) beside a bare list model that resets to the same rows. Both
// lists have a reader that reads every role of every row after the reset, as a view
// does. Target: at most 1.5x.
#include <benchmark/benchmark.h>

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "bench/verdict.h"
#include "modules/profile_section/devices/model.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/signals/payload_dtos.h"

namespace {

constexpr int kInstallations = 200;
// Must equal the number of cases in BareModel::data, as readAll asks both models for roles
// Qt::UserRole + 1 to Qt::UserRole + kRoles. With 200 rows that is 1800 data calls a load; a role
// beyond the ninth would go unread until this number is raised.
constexpr int kRoles = 9;

signal_records::InstallationDto installationOf(int n) {
  signal_records::InstallationDto dto;
  // The number makes each id unique, which the comparison with the first installation's id needs
  // to mark a single row as current.
  dto.id = "installation-" + std::to_string(n) + "-3f2a9c1e-7b44-4d1a-9e0f";
  dto.identity = "0x04" + std::string(128, 'a');
  dto.version = 1;
  // Every third installation, from 0 to 198, is disabled: 67 of the 200. The paired count expected
  // in verdicts() rests on this pattern, so the two must change together.
  dto.enabled = n % 3 != 0;
  dto.timestamp = 1767000000000 + n;
  dto.metadata.name = "Device " + std::to_string(n);
  dto.metadata.deviceType = n % 2 ? "linux" : "android";
  dto.metadata.fcmToken = "";
  return dto;
}

// Reads every role of every row, as a view's delegates do after a reset.
void readAll(const QAbstractItemModel& model) {
  // The call goes through the base class, whose rowCount has a default parent; BareModel's
  // override declares none.
  const int rows = model.rowCount();
  for (int row = 0; row < rows; ++row) {
    const QModelIndex at = model.index(row, 0);
    // DoNotOptimize keeps each returned value in use, so the compiler can't drop the reads being
    // measured.
    for (int role = Qt::UserRole + 1; role <= Qt::UserRole + kRoles; ++role) benchmark::DoNotOptimize(model.data(at, role));
  }
}

// A bare list of the same rows: the installation's fields as texts and numbers.
struct BareRow {
  // Bare::load fills this struct by position. Swapping two of the QString fields would still
  // compile and would put texts under the wrong roles.
  QString id, identity, name, deviceType, fcmToken;
  qlonglong version = 0, timestamp = 0;
  bool enabled = false, current = false;
};
class BareModel : public QAbstractListModel {
 public:
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
  QVariant data(const QModelIndex& index, int role) const override {
    // The index must belong to an existing row, since the row is fetched before the role is looked
    // at. readAll keeps to this by staying below rowCount().
    const BareRow& row = m_rows[std::size_t(index.row())];
    switch (role - Qt::UserRole) {
      case 1: return row.id;
      case 2: return row.identity;
      case 3: return row.version;
      case 4: return row.enabled;
      case 5: return row.timestamp;
      case 6: return row.name;
      case 7: return row.deviceType;
      case 8: return row.fcmToken;
      case 9: return row.current;
      default: return {};
    }
  }
  void reset(std::vector<BareRow> rows) {
    beginResetModel();
    // The swap of rows has to stand between the two calls: endResetModel emits modelReset, and the
    // connected reader then goes through the new rows before reset returns.
    m_rows = std::move(rows);
    endResetModel();
  }

 private:
  std::vector<BareRow> m_rows;
};

std::vector<signal_records::InstallationDto>& installations() {
  // Built once, at the first call, so both lists are filled from the same records.
  static std::vector<signal_records::InstallationDto> all = [] {
    std::vector<signal_records::InstallationDto> out;
    for (int n = 0; n < kInstallations; ++n) out.push_back(installationOf(n));
    return out;
  }();
  return all;
}

class Page {
 public:
  Page() {
    // The lambda runs directly inside the emit, so the reading falls within the time load()
    // measures. It holds this, so a Page must stay where it was built.
    QObject::connect(&m_model, &QAbstractItemModel::modelReset, [this] { readAll(m_model); });
  }
  // The rows are made before the clock starts, as the module makes them from the event.
  double load() {
    // Built anew for each load, because setItems is handed the vector by move.
    std::vector<profile_devices::DeviceItem> items;
    items.reserve(installations().size());
    for (const auto& installation : installations())
      items.push_back(profile_devices::makeDeviceItem(installation, installation.id == installations()[0].id));
    return bench::nanosecondsOf([&] { m_model.setItems(std::move(items)); });
  }
  long rows() const { return m_model.rowCount(); }
  qlonglong paired() const { return m_model.getPairedCount(); }

 private:
  profile_devices::Model m_model;
};

class Bare {
 public:
  Bare() {
    QObject::connect(&m_model, &QAbstractItemModel::modelReset, [this] { readAll(m_model); });
  }
  double load() {
    std::vector<BareRow> rows;
    rows.reserve(installations().size());
    // The conversions to QString happen here, ahead of the clock, so that only the reset and the
    // reading are timed.
    for (const auto& dto : installations())
      rows.push_back(BareRow{QString::fromStdString(dto.id), QString::fromStdString(dto.identity),
                             QString::fromStdString(dto.metadata.name), QString::fromStdString(dto.metadata.deviceType),
                             QString::fromStdString(dto.metadata.fcmToken), dto.version, dto.timestamp, dto.enabled,
                             dto.id == installations()[0].id});
    return bench::nanosecondsOf([&] { m_model.reset(std::move(rows)); });
  }

 private:
  BareModel m_model;
};

Page& page() { return bench::shared<Page>(); }
Bare& bare() { return bench::shared<Bare>(); }

void verdicts() {
  const auto medians = bench::interleavedMedians({[] { return page().load(); }, [] { return bare().load(); }}, 41);
  // The division rounds up to count the multiples of 3 from 0: (200 + 2) / 3 = 67 disabled,
  // leaving 133 paired.
  const qlonglong expectedPaired = kInstallations - (kInstallations + 2) / 3;
  // Checked after the timed loads, on the rows the last one left.
  bench::verdict("200 installations reach the devices list", page().rows() == kInstallations && page().paired() == expectedPaired,
                 std::to_string(page().rows()) + " rows, " + std::to_string(page().paired()) + " paired");
  bench::ratioVerdict("200 installations into DevicesModel by setItems within 1.5x of a bare model reset of the same rows",
                      "setItems", medians[0], "bare reset", medians[1], 1.5);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Runs before the first page() call, so no DevicesModel exists yet at this point.
  fake_backend::reset();
  bench::registerRunPair("DevicesModelSetItems", [] { return page().load(); }, "BareModelReset",
                         [] { return bare().load(); }, 50);
  return bench::runWithVerdicts(argc, argv, verdicts);
}
