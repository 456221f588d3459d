// The log texts of the program's enums: every value by name, numbers outside the
// enum as the empty text.
#include <gtest/gtest.h>

#include "core/log/notification_type.h"
#include "core/log/popup_state_types.h"
#include "records/activity/activity_error_code.h"
#include "records/collectibles/collectibles_error_code.h"
#include "records/community_tokens/community_token_types.h"
#include "records/devices/local_pairing_types.h"
#include "tests/core/log/log_capture_fixture.h"

namespace {

// The cast also takes numbers that no enumerator has, which is how the table below reaches the
// empty texts.
template <class E>
std::string text(long long n) {
  return logValueText(static_cast<E>(n));  // found by argument-dependent lookup
}

}  // namespace

// For most enums the table pairs the last named value with the first number past it, so a value
// added at the end breaks a row here until the table follows. Not every range starts at 0:
// LocalPairingEventType begins at -1, so -2 is its first empty text, and CollectiblesErrorCode has
// no name for 0. TokenType has "Unknown" at 4, between named values, not at the start.
TEST(LogEnumTexts, ValuesAndUnknownNumbers) {
  using namespace devices;
  using namespace community_tokens;
  const struct {
    std::string got, want;
  } cases[] = {
      {text<LocalPairingEventType>(-1), "EventUnknown"},
      {text<LocalPairingEventType>(0), "EventConnectionError"},
      {text<LocalPairingEventType>(9), "EventCompletedAndNodeReady"},
      {text<LocalPairingEventType>(10), ""},
      {text<LocalPairingEventType>(-2), ""},
      {text<LocalPairingAction>(0), "ActionUnknown"},
      {text<LocalPairingAction>(5), "ActionKeystoreFilesTransfer"},
      {text<LocalPairingAction>(6), ""},
      {text<LocalPairingAction>(255), ""},
      {text<notifications::NotificationType>(0), "UnknownNotification"},
      {text<notifications::NotificationType>(11), "IdentityVerificationRequest"},
      {text<notifications::NotificationType>(21), "NewsFeedMessage"},
      {text<notifications::NotificationType>(22), ""},
      {text<popup_states::AddAccountStateType>(0), "NoState"},
      {text<popup_states::AddAccountStateType>(10), "ConfirmSeedPhraseBackup"},
      {text<popup_states::AddAccountStateType>(11), ""},
      {text<popup_states::KeypairImportStateType>(4), "ImportQr"},
      {text<popup_states::KeypairImportStateType>(7), "DisplayInstructions"},
      {text<popup_states::KeypairImportStateType>(8), ""},
      {text<CommunityTokenActionType>(0), "Unknown"},
      {text<CommunityTokenActionType>(3), "RemoteDestruct"},
      {text<CommunityTokenActionType>(4), ""},
      {text<TokenType>(0), "Native"},
      {text<TokenType>(1), "ERC20"},
      {text<TokenType>(3), "ERC1155"},
      {text<TokenType>(4), "Unknown"},
      {text<TokenType>(5), "ENS"},
      {text<TokenType>(-1), ""},
      {text<collectibles::CollectiblesErrorCode>(0), ""},
      {text<collectibles::CollectiblesErrorCode>(1), "ErrorCodeSuccess"},
      {text<collectibles::CollectiblesErrorCode>(3), "ErrorCodeFailed"},
      {text<activity::ActivityErrorCode>(2), "ErrorCodeTaskCanceled"},
      {text<activity::ActivityErrorCode>(4), ""},
  };
  // A failure prints the two texts but not the enum or the number, so look for the expected text
  // in the table.
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

using LogEnumProperty = LogCapture;

// Goes through a real log line: the logger must take an enum as a property value and write its
// name without quotes. The debug line gets through because the capture lowers the console level to
// Trace.
TEST_F(LogEnumProperty, EnumValuesAreWrittenByName) {
  vlog::Logger{"devices-service"}.debug("local pairing event",
                                        {{"type", devices::LocalPairingEventType::EventReceivedAccount},
                                         {"action", devices::LocalPairingAction::ActionSyncDevice}});
  // The spaces at both ends make sure that whole properties are matched, not the tail of a longer
  // key or the start of a longer value.
  EXPECT_NE(console().find(" type=EventReceivedAccount action=ActionSyncDevice "), std::string::npos) << console();
}
