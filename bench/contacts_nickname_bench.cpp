// The contacts page with 2,000 contacts: a nickname change reaches the page's list as one
// row's data change (no reset, no row moved), beside a bare list model of 2,000 rows that
// changes one text and reports that one row. Both lists have a reader that reads each
// reported role of the row, as a view does. Target: exactly one single-row dataChanged
// per change; the time beside the bare model's is a figure without a verdict.
#include <benchmark/benchmark.h>

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/verdict.h"
#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/profile_section/contacts/module.h"
#include "modules/profile_section/contacts/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "qml_bridge/user_model.h"
#include "records/contacts/contact_event_args.h"
#include "records/contacts/contact_events.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"

namespace {

constexpr int kContacts = 2000;

std::string keyOf(int n) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(n));
  return "0x04" + std::string(120, 'a') + digits;
}

// Reads every role a change reports for every row it names, as a view's delegate does.
void readChanged(const QAbstractItemModel& model, const QModelIndex& first, const QModelIndex& last,
                 const QList<int>& roles) {
  for (int row = first.row(); row <= last.row(); ++row)
    for (int role : roles) benchmark::DoNotOptimize(model.data(model.index(row, 0), role));
}

// A bare list of names: one text per row, one role.
class BareModel : public QAbstractListModel {
 public:
  BareModel() : m_names(kContacts, QStringLiteral("Name")) {}
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(m_names.size()); }
  QVariant data(const QModelIndex& index, int role) const override {
    return role == Qt::UserRole + 1 ? QVariant(m_names[std::size_t(index.row())]) : QVariant();
  }
  void rename(int row, const QString& name) {
    m_names[std::size_t(row)] = name;
    const QModelIndex at = index(row, 0);
    emit dataChanged(at, at, {Qt::UserRole + 1});
  }

 private:
  std::vector<QString> m_names;
};

// The contacts service with 2,000 contacts and the contacts page made over it.
class Page {
 public:
  Page() {
    global::getUserProfile()->setFixedData("Self", "0xuid", QString::fromStdString(keyOf(kContacts + 1)), false, false);
    for (int n = 0; n < kContacts; ++n) {
      records::contacts::ContactsDto dto;
      dto.id = keyOf(n);
      dto.displayName = "Contact " + std::to_string(n);
      dto.alias = "Brave Quick Fox " + std::to_string(n);
      dto.compressedKey = "zQ3sh" + std::to_string(n);
      dto.added = dto.hasAddedUs = true;
      dto.contactRequestState = 1;
      m_contacts->updateContact(dto);
      m_dtos.push_back(dto);
    }
    m_module = std::make_unique<profile_contacts::Module>(nullptr, m_events, m_contacts, nullptr, nullptr);
    m_module->load();
    // The page fills its rows once the main view has loaded, as it does in the program:
    // without them a change would reach no row and the bench would time nothing.
    m_module->onMainLoaded();
    if (model().rowCount() != kContacts) {
      std::fprintf(stderr, "the contacts page holds %d rows, not %d\n", model().rowCount(), kContacts);
      std::abort();
    }
    QObject::connect(&model(), &QAbstractItemModel::dataChanged,
                     [this](const QModelIndex& a, const QModelIndex& b, const QList<int>& roles) {
                       ++m_changes;
                       if (a.row() != b.row()) ++m_wideChanges;
                       readChanged(model(), a, b, roles);
                     });
    QObject::connect(&model(), &QAbstractItemModel::modelReset, [this] { ++m_resets; });
    QObject::connect(&model(), &QAbstractItemModel::rowsMoved, [this] { ++m_resets; });
  }
  ~Page() {
    m_module->destroy();
    m_contacts->destroy();
    m_pool->shutdown();
  }

  bridge::UserModel& model() const { return m_module->view()->contactsModel(); }

  // Gives every contact a new nickname in the cache (not timed), then times the page's
  // handling of each one's "contactNicknameChanged": nanoseconds per change.
  double renameAll() {
    ++m_round;
    for (auto& dto : m_dtos) {
      dto.localNickname = "Nick " + std::to_string(m_round);
      m_contacts->updateContact(dto);
    }
    std::vector<records::contacts::ContactArgs> args(m_dtos.size());
    for (std::size_t i = 0; i < m_dtos.size(); ++i) args[i].contactId = m_dtos[i].id;
    return bench::nanosecondsOf([&] {
             for (const auto& arg : args) m_events->emitEvent(records::contacts::kContactNicknameChanged, arg);
           }) /
           double(m_dtos.size());
  }

  long changes() const { return m_changes; }
  long wideChanges() const { return m_wideChanges; }
  long resets() const { return m_resets; }
  int rounds() const { return m_round; }

 private:
  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> m_pool = std::make_shared<ThreadPool>(1);
  std::shared_ptr<contacts::Service> m_contacts = std::make_shared<contacts::Service>(m_events, m_pool, nullptr, nullptr);
  std::unique_ptr<profile_contacts::Module> m_module;
  std::vector<records::contacts::ContactsDto> m_dtos;
  long m_changes = 0;
  long m_wideChanges = 0;
  long m_resets = 0;
  int m_round = 0;
};

class Bare {
 public:
  Bare() {
    QObject::connect(&m_model, &QAbstractItemModel::dataChanged,
                     [this](const QModelIndex& a, const QModelIndex& b, const QList<int>& roles) {
                       readChanged(m_model, a, b, roles);
                     });
  }
  double renameAll() {
    ++m_round;
    std::vector<QString> names(kContacts, QStringLiteral("Nick ") + QString::number(m_round));
    return bench::nanosecondsOf([&] {
             for (int row = 0; row < kContacts; ++row) m_model.rename(row, names[std::size_t(row)]);
           }) /
           double(kContacts);
  }

 private:
  BareModel m_model;
  int m_round = 0;
};

Page& page() { return bench::shared<Page>(); }
Bare& bare() { return bench::shared<Bare>(); }

void verdicts() {
  const long changesBefore = page().changes();
  const int roundsBefore = page().rounds();
  const auto medians = bench::interleavedMedians({[] { return page().renameAll(); }, [] { return bare().renameAll(); }}, 21);
  const long expected = long(page().rounds() - roundsBefore) * kContacts;
  const long changes = page().changes() - changesBefore;
  bench::verdict("2000 contacts: a nickname change updates one row (no reset)",
                 changes == expected && page().wideChanges() == 0 && page().resets() == 0,
                 std::to_string(changes) + " single-row changes for " + std::to_string(expected) + " nicknames, " +
                     std::to_string(page().resets()) + " resets or moves");
  // Both far below what a person perceives: a figure to read, not a target.
  bench::ratioFigure("2000 contacts: a nickname change beside a single-row dataChanged on a bare model",
                     "the page's change", medians[0], "the bare model's", medians[1]);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  fake_backend::reset();
  // Each iteration times one change of each of the 2,000 rows and reports one change.
  bench::registerRunPair("NicknameChangeOnThePage", [] { return page().renameAll(); }, "OneRowChangeOnABareModel",
                         [] { return bare().renameAll(); }, 20);
  return bench::runWithVerdicts(argc, argv, verdicts);
}
