// The collectible service's start on the fake backend.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QObject>

#include <type_traits>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/collectible/service.h"
#include "tests/core/log/log_capture_fixture.h"

namespace {

// Checks how the collectible service presents itself to Qt and what its init sends and logs, with
// a scripted backend in place of a real one. A test scripts the reply first, calls init, then
// reads the recorded requests or the captured console lines.
class CollectibleServiceTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
  }
  // The pool stops before the scripts are reset, so no task is left to meet an emptied backend;
  // the log capture ends last.
  void TearDown() override {
    pool->shutdown();
    fake_backend::reset();
    LogCapture::TearDown();
  }

  std::vector<std::string> linesWith(const std::string& needle) const {
    std::vector<std::string> out;
    for (const auto& line : consoleLines())
      if (line.find(needle) != std::string::npos) out.push_back(line);
    return out;
  }
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(1);
  collectible::Service service{events, pool};
};

// The service is a QObject of its own class, with no members QML could reach.
TEST_F(CollectibleServiceTest, AQObjectWithoutMembersOfItsOwn) {
  // The lambda is generic because if constexpr drops the untaken branch only inside a template.
  const auto check = [](const auto& object) {
    using T = std::remove_cvref_t<decltype(object)>;
    if constexpr (std::is_base_of_v<QObject, T>) {
      const QMetaObject* meta = static_cast<const QObject&>(object).metaObject();
      EXPECT_STREQ(meta->className(), "collectible::Service");
      // The counts include inherited members and the offset is where the class's own begin, so
      // equal values mean it adds none.
      EXPECT_EQ(meta->methodCount(), meta->methodOffset());
      EXPECT_EQ(meta->propertyCount(), meta->propertyOffset());
    } else {
      ADD_FAILURE() << "the collectible service is no QObject";
    }
  };
  check(service);
}

TEST_F(CollectibleServiceTest, InitTellsTheLargestAssetSize) {
  fake_backend::script("wallet_setMaxCollectibleAssetSize", "null");
  service.init();
  const auto asked = fake_backend::requests("wallet_setMaxCollectibleAssetSize");
  ASSERT_EQ(asked.size(), 1u);
  // The size goes out as a plain number, 10 * 1024 * 1024, and is the only parameter.
  EXPECT_EQ(nlohmann::json::parse(asked[0])["params"].dump(), "[10485760]");
}

TEST_F(CollectibleServiceTest, ARefusedSizeIsLoggedOnce) {
  fake_backend::scriptError("wallet_setMaxCollectibleAssetSize", -32000, "refused");
  // A refusal must stay inside init: it ends as one error line and not as an exception.
  EXPECT_NO_THROW(service.init());
  const auto lines = linesWith("error: ");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("procName=setMaxCollectibleAssetSize"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("errDesription="), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("collectible-service"), std::string::npos) << lines[0];
}

}  // namespace
