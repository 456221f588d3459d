// Each declared backend signal names an event that the signals manager emits: the name
// is "signal:" and a signal type's text, and the table decodes that type.
#include "records/signals/signal_events.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/rpc/signal_type.h"
#include "records/signals/signal_table.h"

namespace {

// Pairs the name that an event declaration reports with the signal type it should stand for.
struct Declared {
  // A view, so the text has to outlive the vector; nothing here copies it.
  std::string_view name;
  SignalType type;
};

// Checks the declarations against two things without decoding any text: the name that
// signalEventName builds for the type, and the default table's answer on whether it handles the
// type. Only the declarations listed below are covered, so a new one needs its own row.
TEST(SignalEvents, EachDeclarationNamesAHandledSignalType) {
  using T = SignalType;
  // Each row states the type by hand instead of taking it from the declaration. A declaration tied
  // to the wrong type then shows up as two different names: the kNodeLoginSignal row, for one, has
  // to give "signal:node.login", the name under which the bus delivers a node.login text.
  const std::vector<Declared> declared = {
      {signal_records::kMessagesNewSignal.name(), T::MessagesNew},
      {signal_records::kMessageDeliveredSignal.name(), T::MessageDelivered},
      {signal_records::kNotificationReplySentSignal.name(), T::NotificationReplySent},
      {signal_records::kEnvelopeSentSignal.name(), T::EnvelopeSent},
      {signal_records::kEnvelopeExpiredSignal.name(), T::EnvelopeExpired},
      {signal_records::kLocalMessageBackupDoneSignal.name(), T::LocalMessageBackupDone},
      {signal_records::kCommunityFoundSignal.name(), T::CommunityFound},
      {signal_records::kCuratedCommunitiesUpdateSignal.name(), T::CuratedCommunitiesUpdate},
      {signal_records::kImportingHistoryArchiveMessagesSignal.name(), T::ImportingHistoryArchiveMessages},
      {signal_records::kDownloadingHistoryArchivesFinishedSignal.name(), T::DownloadingHistoryArchivesFinished},
      {signal_records::kMemberReevaluationStatusSignal.name(), T::MemberReevaluationStatus},
      {signal_records::kDiscordCategoriesAndChannelsExtractedSignal.name(), T::DiscordCategoriesAndChannelsExtracted},
      {signal_records::kDiscordCommunityImportFinishedSignal.name(), T::DiscordCommunityImportFinished},
      {signal_records::kDiscordCommunityImportProgressSignal.name(), T::DiscordCommunityImportProgress},
      {signal_records::kDiscordCommunityImportCancelledSignal.name(), T::DiscordCommunityImportCancelled},
      {signal_records::kDiscordCommunityImportCleanedUpSignal.name(), T::DiscordCommunityImportCleanedUp},
      {signal_records::kDiscordChannelImportFinishedSignal.name(), T::DiscordChannelImportFinished},
      {signal_records::kDiscordChannelImportProgressSignal.name(), T::DiscordChannelImportProgress},
      {signal_records::kDiscordChannelImportCancelledSignal.name(), T::DiscordChannelImportCancelled},
      {signal_records::kDiscoveryStartedSignal.name(), T::DiscoveryStarted},
      {signal_records::kMediaServerStartedSignal.name(), T::MediaServerStarted},
      {signal_records::kZephelConnectionStatusChangeSignal.name(), T::ZephelConnectionStatusChange},
      {signal_records::kNodeLoginSignal.name(), T::NodeLogin},
      {signal_records::kStatusUpdatesTimedOutSignal.name(), T::StatusUpdatesTimedOut},
      {signal_records::kBackedUpProfileSignal.name(), T::BackedUpProfile},
      {signal_records::kBackedUpSettingsSignal.name(), T::BackedUpSettings},
      {signal_records::kDbReEncryptionStartedSignal.name(), T::DbReEncryptionStarted},
      {signal_records::kDbReEncryptionFinishedSignal.name(), T::DbReEncryptionFinished},
      {signal_records::kLocalPairingSignal.name(), T::LocalPairing},
      {signal_records::kNetworksBlockchainHealthChangedSignal.name(), T::NetworksBlockchainHealthChanged},
      {signal_records::kWalletSignal.name(), T::Wallet},
      {signal_records::kWalletRouterSendingTransactionsStartedSignal.name(), T::WalletRouterSendingTransactionsStarted},
      {signal_records::kWalletRouterSignTransactionsSignal.name(), T::WalletRouterSignTransactions},
      {signal_records::kWalletRouterTransactionsSentSignal.name(), T::WalletRouterTransactionsSent},
      {signal_records::kWalletTransactionStatusChangedSignal.name(), T::WalletTransactionStatusChanged},
      {signal_records::kWalletSuggestedRoutesSignal.name(), T::WalletSuggestedRoutes},
      {signal_records::kWalletTokenListsUpdatedSignal.name(), T::WalletTokenListsUpdated},
  };
  // EXPECT rather than ASSERT lets the loop go on after a failing row, so one run reports every
  // mismatch.
  for (const Declared& d : declared) {
    // A string_view comparison goes by content, so the two names may come from different storage.
    EXPECT_EQ(d.name, signalEventName(d.type));
    // The name check alone would pass for a type the table has no decoder for. The name is printed
    // because a bare false would not tell which row failed.
    EXPECT_TRUE(defaultSignalTable().handles(d.type)) << d.name;
  }
}

}  // namespace
