/*
 * Sets up what the chat section's tests stand on: process state for the whole run, default row
 * fields, services over a fake backend, and a small QML scene bound to a model. A global
 * environment brings the process state up before the first test and releases it after the last.
 * Within a test, the fixture's emitter, pool and chat service are handed on to SectionServices, so
 * the services share them. QmlRows answers its queries by calling script functions on live
 * delegates, so results reflect the model's current rows.
 */
#include "tests/modules/chat_section/chat_section_fixture.h"

#include <QQmlContext>
#include <QTemporaryDir>

#include <sstream>
#include <stdexcept>

#include "core/config/environment.h"
#include "core/config/process_state.h"
#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/message/service.h"

namespace chat_section_test {
namespace {

// The section stores its last open chat in the account's local settings, which need the
// process state: one data folder for the whole test program, without a settings file.
class ProcessStateEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::ostringstream out;
    startup::releaseProcessState();
    startup::initProcessState({"-d=" + m_temp.path().toStdString() + "/data"}, config::MapEnvironment({}, "/tmp"),
                              {"veltrix", out});
  }
  void TearDown() override { startup::releaseProcessState(); }

 private:
  // Deletes its folder when the environment object is destroyed, which googletest does after
  // TearDown.
  QTemporaryDir m_temp;
};

// Registration runs during static initialization, before RUN_ALL_TESTS; googletest owns the
// object, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const kProcessState =
    ::testing::AddGlobalTestEnvironment(new ProcessStateEnvironment);

}  // namespace

ChatItem::Fields chatRow(const QString& id, std::int64_t position, const QString& categoryId) {
  ChatItem::Fields f;
  f.id = id;
  f.name = "name-" + id;
  f.type = 6;
  f.position = position;
  f.categoryId = categoryId;
  // Without a category the position is -1; with one it is 0, whatever position that category's own
  // row has.
  f.categoryPosition = categoryId.isEmpty() ? -1 : 0;
  f.categoryOpened = true;
  f.canPost = f.canView = f.canPostReactions = f.viewersCanPostReactions = true;
  return f;
}

ChatItem::Fields categoryRow(const QString& id, std::int64_t categoryPosition, bool opened) {
  ChatItem::Fields f;
  f.id = id;
  // A category row names itself as its category: for "cat", both id and categoryId are "cat".
  f.categoryId = id;
  f.name = "category-" + id;
  f.type = chat_section::kCategoryType;
  f.position = -1;
  f.categoryPosition = categoryPosition;
  f.categoryOpened = opened;
  f.canPost = f.canView = f.canPostReactions = f.viewersCanPostReactions = true;
  return f;
}

FakeBackendTest::FakeBackendTest()
    : events(std::make_shared<EventEmitter>()),
      pool(std::make_shared<ThreadPool>(2)),
      chat(std::make_shared<chat::Service>(events, pool, nullptr)) {}

FakeBackendTest::~FakeBackendTest() = default;

void FakeBackendTest::SetUp() { fake_backend::reset(); }

// The chat service is destroyed before the pool it was given shuts down.
void FakeBackendTest::TearDown() {
  chat->destroy();
  pool->shutdown();
  fake_backend::reset();
}

nlohmann::ordered_json FakeBackendTest::params(const std::string& method) {
  const auto sent = fake_backend::requests(method);
  // The parsed document is a temporary, so the element is returned by value.
  return sent.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json::parse(sent.back())["params"];
}

// Members initialize in declaration order: contacts must exist before messages takes it, and the
// aggregate comes last.
SectionServices::SectionServices(const std::shared_ptr<EventEmitter>& events, const std::shared_ptr<ThreadPool>& pool,
                                 const std::shared_ptr<chat::Service>& chat)
    : contacts(std::make_shared<contacts::Service>(events, pool, nullptr, nullptr)),
      messages(std::make_shared<message::Service>(events, pool, chat, contacts, nullptr, nullptr, nullptr)),
      community(std::make_shared<community::Service>(events, pool, chat, nullptr, nullptr)),
      services{chat, contacts, messages, community} {}

QmlRows::QmlRows(QObject* model) {
  // Set before the component is created, because the Instantiator's binding looks up "chats" then.
  // The context does not own the model.
  m_engine.rootContext()->setContextProperty("chats", model);
  QQmlComponent component(&m_engine);
  component.setData(R"(
import QtQml
import QtQml.Models
QtObject {
  property Instantiator rows: Instantiator {
    model: chats
    delegate: QtObject {
      required property string itemId
      required property bool hidden
      required property bool shouldBeHiddenBecausePermissionsAreNotMet
      required property var model
    }
  }
  function drawn() {
    var out = []
    for (var i = 0; i < rows.count; ++i) {
      var row = rows.objectAt(i)
      if (!row.hidden && !row.shouldBeHiddenBecausePermissionsAreNotMet) out.push(row.itemId)
    }
    return out
  }
  function value(i, role) { return rows.objectAt(i).model[role] }
}
)",
                    QUrl());
  m_root.reset(component.create());
  // create() returns null when the QML fails to compile, so the test stops with the QML error
  // text.
  if (!m_root) throw std::runtime_error(component.errorString().toStdString());
}

QmlRows::~QmlRows() = default;

QStringList QmlRows::drawnIds() const {
  QVariant result;
  QMetaObject::invokeMethod(m_root.get(), "drawn", Q_RETURN_ARG(QVariant, result));
  return result.toStringList();
}

// Untyped QML functions take and return QVariant, hence the wrapped arguments. A row past the end
// yields an invalid QVariant.
QVariant QmlRows::value(int row, const char* role) const {
  QVariant result;
  QMetaObject::invokeMethod(m_root.get(), "value", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, row),
                            Q_ARG(QVariant, QString::fromLatin1(role)));
  return result;
}

int QmlRows::count() const { return m_root->property("rows").value<QObject*>()->property("count").toInt(); }

}  // namespace chat_section_test
