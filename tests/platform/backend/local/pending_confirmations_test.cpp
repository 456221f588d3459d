// A transaction's confirmation that had not come when the profile was closed is
// announced again after the next login, when it falls due; one already due by then is
// not (the stored state says it already), and nothing is announced before a login.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/pending_confirmations.h"
#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using namespace local_backend_test;

class LocalPendingConfirmations : public MessagingProfile {
 protected:
  LocalPendingConfirmations() : MessagingProfile("veltrix-pending-confirmations", "0x" + std::string(64, '3')) {}

  static std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
  static json confirmationOf(const std::string& hash) {
    return json{{"type", "pending-transaction-status-changed"}, {"chainId", 1},
                {"message", json{{"status", "Success"}, {"hash", hash}}.dump()}};
  }
  static void keep(const std::string& hash, std::int64_t confirmedAtMs) {
    local_backend::Backend::instance().runLocked([&](local_backend::MethodContext& c) {
      local_backend::pending_confirmations::keep(c, hash, confirmedAtMs, confirmationOf(hash));
      return json();
    });
  }
  static json confirmed(const std::string& hash, std::chrono::milliseconds wait) {
    return waitFor(
        "wallet", [&](const json& event) { return event.value("message", std::string()).find(hash) != std::string::npos; },
        wait);
  }
};

TEST_F(LocalPendingConfirmations, AConfirmationStillToComeIsAnnouncedAfterTheNextLogin) {
  keep("0xdue", nowMs() - 1);
  keep("0xlater", nowMs() + 5000);
  // Kept only: the send itself queues its own signal, nothing else does before a login.
  EXPECT_TRUE(confirmed("0xlater", std::chrono::milliseconds(200)).is_null());

  reopen();
  const json later = confirmed("0xlater", std::chrono::seconds(30));
  ASSERT_FALSE(later.is_null());
  EXPECT_EQ(later, confirmationOf("0xlater"));
  EXPECT_TRUE(confirmed("0xdue", std::chrono::milliseconds(300)).is_null());

  // Announced once: a login after it fell due announces it no more.
  clearSignals();
  reopen();
  EXPECT_TRUE(confirmed("0xlater", std::chrono::milliseconds(800)).is_null());
}

}  // namespace
