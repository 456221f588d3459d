// The progress of a pairing as its steps arrive: which step finishes it for which
// side and kind, an error that stays with its reason, and what each step carries into the status.
#include "records/devices/local_pairing_status.h"

#include <gtest/gtest.h>

#include "records/signals/local_pairing_signal.h"
#include "records/signals/payload_dtos.h"

namespace {

using devices::LocalPairingAction;
using devices::LocalPairingEventArgs;
using devices::LocalPairingEventType;
using devices::LocalPairingMode;
using devices::LocalPairingState;
using devices::LocalPairingStatus;
using devices::PairingType;

// One event cut down to the three fields the state table varies. Payloads are added by the tests
// that need them.
struct Step {
  LocalPairingEventType type;
  LocalPairingAction action;
  const char* error;
};

// Leaves the account data, installation and transferred keypairs at their defaults, so the status
// sees a step that carries no payload; a test that wants one sets it on the returned args.
LocalPairingEventArgs event(const Step& step) {
  LocalPairingEventArgs args;
  args.eventType = step.type;
  args.action = step.action;
  args.error = step.error;
  return args;
}

// Each case replays its steps on a fresh status and compares the state and error left at the end.
// For AppSync a sender finishes on EventProcessSuccess and a receiver on
// EventCompletedAndNodeReady, each with ActionPairingInstallation; the same EventProcessSuccess
// leaves a receiver at Transferring. KeypairSync also finishes with ActionUnknown.
TEST(LocalPairingStatusTest, StepsMoveTheStateAsEachSideFinishes) {
  using T = LocalPairingEventType;
  using A = LocalPairingAction;
  // An empty steps list checks what the constructor alone leaves: Idle and no error text.
  struct Case {
    const char* name;
    PairingType type;
    LocalPairingMode mode;
    std::vector<Step> steps;
    LocalPairingState state;
    const char* error;
  };
  // Error is final and Finished is not: "refused" followed by "aborted" still reads "refused",
  // while a finished KeypairSync sender that gets EventProcessError goes to Error with "late
  // failure". Outside Error the text follows the latest step, so "x" and then an empty text ends
  // empty.
  const std::vector<Case> cases{
      {"a new status", PairingType::AppSync, LocalPairingMode::Receiver, {}, LocalPairingState::Idle, ""},
      {"sender done with the installation", PairingType::AppSync, LocalPairingMode::Sender,
       {{T::EventConnectionSuccess, A::ActionConnect, ""}, {T::EventProcessSuccess, A::ActionPairingInstallation, ""}},
       LocalPairingState::Finished, ""},
      {"sender done with another step", PairingType::AppSync, LocalPairingMode::Sender,
       {{T::EventProcessSuccess, A::ActionSyncDevice, ""}}, LocalPairingState::Transferring, ""},
      {"a receiver is not finished by process-success", PairingType::AppSync, LocalPairingMode::Receiver,
       {{T::EventProcessSuccess, A::ActionPairingInstallation, ""}}, LocalPairingState::Transferring, ""},
      {"receiver done", PairingType::AppSync, LocalPairingMode::Receiver,
       {{T::EventCompletedAndNodeReady, A::ActionPairingInstallation, ""}}, LocalPairingState::Finished, ""},
      {"keypairs need no installation step", PairingType::KeypairSync, LocalPairingMode::Receiver,
       {{T::EventCompletedAndNodeReady, A::ActionUnknown, ""}}, LocalPairingState::Finished, ""},
      {"an error stays, with its reason", PairingType::AppSync, LocalPairingMode::Receiver,
       {{T::EventTransferError, A::ActionSyncDevice, "peer gone"},
        {T::EventCompletedAndNodeReady, A::ActionPairingInstallation, "later"}},
       LocalPairingState::Error, "peer gone"},
      {"the reason outlasts the steps after the failure", PairingType::AppSync, LocalPairingMode::Sender,
       {{T::EventConnectionSuccess, A::ActionConnect, ""}, {T::EventTransferError, A::ActionPairingAccount, "boom"},
        {T::EventConnectionSuccess, A::ActionConnect, ""}, {T::EventProcessSuccess, A::ActionPairingInstallation, ""}},
       LocalPairingState::Error, "boom"},
      {"a second failure keeps the first reason", PairingType::KeypairSync, LocalPairingMode::Receiver,
       {{T::EventConnectionError, A::ActionConnect, "refused"}, {T::EventProcessError, A::ActionUnknown, "aborted"}},
       LocalPairingState::Error, "refused"},
      {"finished stays finished, the text is overwritten", PairingType::AppSync, LocalPairingMode::Sender,
       {{T::EventProcessSuccess, A::ActionPairingInstallation, ""}, {T::EventTransferSuccess, A::ActionSyncDevice, "x"},
        {T::EventUnknown, A::ActionUnknown, ""}},
       LocalPairingState::Finished, ""},
      {"finished, then an error", PairingType::KeypairSync, LocalPairingMode::Sender,
       {{T::EventProcessSuccess, A::ActionUnknown, ""}, {T::EventProcessError, A::ActionUnknown, "late failure"}},
       LocalPairingState::Error, "late failure"},
      {"a connection error", PairingType::AppSync, LocalPairingMode::Receiver,
       {{T::EventConnectionError, A::ActionUnknown, "refused"}}, LocalPairingState::Error, "refused"},
  };
  for (const Case& c : cases) {
    // Each case needs its own status, because an Error outlasts later steps and would carry over
    // into the next case.
    LocalPairingStatus status(c.type, c.mode);
    for (const Step& step : c.steps) status.update(event(step));
    EXPECT_EQ(status.state, c.state) << c.name;
    EXPECT_EQ(status.error, c.error) << c.name;
  }
}

// One receiver status takes all the steps in turn. The account and installation steps are each
// sent first without a payload and then with one, to show that a bare step overwrites nothing.
TEST(LocalPairingStatusTest, StepsCarryTheProfileTheInstallationAndTheKeystores) {
  LocalPairingStatus status(PairingType::AppSync, LocalPairingMode::Receiver);
  // The constructor supplies an installation record with an empty id. ASSERT ends the test if it
  // is null, before the checks that build on it.
  ASSERT_TRUE(status.installation);
  EXPECT_EQ(status.installationId(), "");

  // A received-account step without its data changes nothing of the profile.
  LocalPairingEventArgs account = event({LocalPairingEventType::EventReceivedAccount, LocalPairingAction::ActionPairingAccount, ""});
  status.update(account);
  EXPECT_EQ(status.account.keyUid, "");
  auto data = std::make_shared<signal_records::LocalPairingAccountData>();
  data->account.keyUid = "0xabc";
  data->password = "0xsent";
  data->chatKey = "0xchat";
  // The same event is sent again with just the data added, so the key, password and chat key
  // checked below can come from nothing else.
  account.accountData = data;
  status.update(account);
  EXPECT_EQ(status.account.keyUid, "0xabc");
  EXPECT_EQ(status.password, "0xsent");
  EXPECT_EQ(status.chatKey, "0xchat");

  LocalPairingEventArgs installed =
      event({LocalPairingEventType::EventReceivedInstallation, LocalPairingAction::ActionPairingInstallation, ""});
  status.update(installed);
  EXPECT_TRUE(status.installation);  // none sent: the empty record stays
  auto installation = std::make_shared<signal_records::InstallationDto>();
  installation->id = "inst-1";
  installed.installation = installation;
  status.update(installed);
  // Comparing two shared_ptrs compares addresses, so a copy with an equal id would fail here.
  EXPECT_EQ(status.installation, installation);  // shared, not copied
  EXPECT_EQ(status.installationId(), "inst-1");

  LocalPairingEventArgs files = event({LocalPairingEventType::EventReceivedKeystoreFiles, LocalPairingAction::ActionKeystoreFilesTransfer, ""});
  files.transferredKeypairs = {"0x1", "0x2"};
  status.update(files);
  EXPECT_EQ(status.transferredKeypairs, (std::vector<std::string>{"0x1", "0x2"}));
  // Receiving payloads does not finish a pairing: an AppSync receiver needs
  // EventCompletedAndNodeReady, which was not sent, so it is still Transferring.
  EXPECT_EQ(status.state, LocalPairingState::Transferring);
}

// A pairing that failed logs nobody in: the password and chat key it received are
// wiped at once, also when they arrive after the failure.
TEST(LocalPairingStatusTest, AFailedPairingKeepsNoSecret) {
  auto data = std::make_shared<signal_records::LocalPairingAccountData>();
  data->account.keyUid = "0xabc";
  data->password = "0xsent";
  data->chatKey = "0xchat";
  LocalPairingEventArgs account = event({LocalPairingEventType::EventReceivedAccount, LocalPairingAction::ActionPairingAccount, ""});
  account.accountData = data;

  LocalPairingStatus status(PairingType::AppSync, LocalPairingMode::Receiver);
  status.update(account);
  // Proves that the password was stored first; without this the empty strings below would also
  // pass for a status that never took it.
  ASSERT_EQ(status.password, "0xsent");
  // The failing step carries no account data, so the wipe comes from the move to Error and not
  // from new empty values.
  status.update(event({LocalPairingEventType::EventTransferError, LocalPairingAction::ActionSyncDevice, "peer gone"}));
  EXPECT_EQ(status.state, LocalPairingState::Error);
  EXPECT_EQ(status.password, "");
  EXPECT_EQ(status.chatKey, "");
  EXPECT_EQ(status.account.keyUid, "0xabc");  // what was received stays shown
  // Replays the event whose data still holds "0xsent" and "0xchat". Wiping once at the moment of
  // failure is not enough: in Error the status must not take the secrets in again.
  status.update(account);
  EXPECT_EQ(status.password, "");
  EXPECT_EQ(status.chatKey, "");
}

}  // namespace
