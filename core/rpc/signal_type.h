// The backend's signal types. A backend signal is a JSON text whose member "type"
// holds one of these texts; the signals manager parses it with parseEnum<SignalType>
// and emits the decoded record on the event bus under signalEventName(type).
#pragma once

#include "core/utils/enum_text.h"

#include <cstdint>
#include <string>

// An enumerator's value is the index of its text in kTexts below: WalletSuggestedRoutes is 9, and
// the tenth text is "wallet.suggested.routes". A new type therefore goes into both lists at the
// same position, before Unknown, and the array size grows with it.
enum class SignalType : std::uint8_t {
  // This is the zero value, so SignalType{} means new messages, not Unknown. Signal in
  // core/signals/signal.h names Unknown explicitly as its default.
  MessagesNew,  // 0
  MessageDelivered,  // 1
  NotificationReplySent,  // 2
  // The text is the bare word "wallet", which also begins the seven texts after it; matching by
  // prefix would confuse them.
  Wallet,  // 3
  WalletSignTransactions,  // 4
  // Words within a part of this text are joined by hyphens, "sending-transactions-started", where
  // WalletSuggestedRoutes uses dots. A text cannot be derived from its enumerator's name.
  WalletRouterSendingTransactionsStarted,  // 5
  WalletRouterSignTransactions,  // 6
  WalletRouterTransactionsSent,  // 7
  WalletTransactionStatusChanged,  // 8
  WalletSuggestedRoutes,  // 9
  WalletTokenListsUpdated,  // 10
  NetworksBlockchainHealthChanged,  // 11
  NodeReady,  // 12
  NodeCrashed,  // 13
  NodeStarted,  // 14
  NodeStopped,  // 15
  NodeLogin,  // 16
  EnvelopeSent,  // 17
  EnvelopeExpired,  // 18
  MailserverRequestCompleted,  // 19
  MailserverRequestExpired,  // 20
  DiscoveryStarted,  // 21
  DiscoveryStopped,  // 22
  DiscoverySummary,  // 23
  SubscriptionsData,  // 24
  SubscriptionsError,  // 25
  WhisperFilterAdded,  // 26
  CommunityFound,  // 27
  // The text starts with "curated.", so it does not share the "community." prefix of
  // CommunityFound.
  CuratedCommunitiesUpdate,  // 28
  ZephelConnectionStatusChange,  // 29
  HistoryRequestStarted,  // 30
  HistoryRequestCompleted,  // 31
  MailserverAvailable,  // 32
  MailserverNotWorking,  // 33
  // From here to ImportingHistoryArchiveMessages the texts start with "community.", which the
  // enumerator names leave out; the rest of each text is in camel case.
  HistoryArchivesProtocolEnabled,  // 34
  HistoryArchivesProtocolDisabled,  // 35
  CreatingHistoryArchives,  // 36
  HistoryArchivesCreated,  // 37
  NoHistoryArchivesCreated,  // 38
  HistoryArchivesSeeding,  // 39
  HistoryArchivesUnseeded,  // 40
  HistoryArchiveDownloaded,  // 41
  DownloadingHistoryArchivesStarted,  // 42
  DownloadingHistoryArchivesFinished,  // 43
  ImportingHistoryArchiveMessages,  // 44
  UpdateAvailable,  // 45
  DiscordCategoriesAndChannelsExtracted,  // 46
  // Stands between the Discord entries, but its text has no "community." prefix, and "timedout" is
  // one word in it.
  StatusUpdatesTimedOut,  // 47
  // The community import has four outcomes here, values 48 to 51; the channel import below has
  // three, with no cleaned-up entry.
  DiscordCommunityImportFinished,  // 48
  DiscordCommunityImportProgress,  // 49
  DiscordCommunityImportCancelled,  // 50
  DiscordCommunityImportCleanedUp,  // 51
  DiscordChannelImportFinished,  // 52
  DiscordChannelImportProgress,  // 53
  DiscordChannelImportCancelled,  // 54
  MemberReevaluationStatus,  // 55
  BackedUpProfile,  // 56
  BackedUpSettings,  // 57
  // The text turns the words round: "backup.local.completed". LocalMessageBackupDone, value 74, is
  // a separate signal with the text "local.message.backup.done".
  LocalBackupCompleted,  // 58
  LocalPairing,  // 59
  DbReEncryptionStarted,  // 60
  DbReEncryptionFinished,  // 61
  // The text names the token twice, "communityToken.communityTokenTransactionStatusChanged", and
  // so does the one after it.
  CommunityTokenTransactionStatusChanged,  // 62
  CommunityTokenAction,  // 63
  ConnectorSendRequestAccounts,  // 64
  ConnectorSendTransaction,  // 65
  ConnectorDAppPermissionGranted,  // 66
  ConnectorDAppPermissionRevoked,  // 67
  // The text is "connector.Sign" with a capital S, unlike the other connector texts, whose second
  // part starts in lower case.
  ConnectorSign,  // 68
  ConnectorDAppChainIdSwitched,  // 69
  ConnectorDAppAccountChanged,  // 70
  ConnectorWcSessionProposal,  // 71
  ConnectorWcSessionRequest,  // 72
  ConnectorWcSessionDelete,  // 73
  LocalMessageBackupDone,  // 74
  MediaServerStarted,  // 75
  StorageStatsProgress,  // 76
  StorageStatsResult,  // 77
  // Stays last: the size check below takes the number of types from its value, 78 + 1 = 79.
  Unknown,  // 78
};

template <>
struct EnumTexts<SignalType> {
  static constexpr std::string_view kName = "SignalType";
  // The order must follow the enumerators. The size is written out, and a list with fewer than 79
  // texts still compiles with empty ones at its end, so change the size and the list together.
  static constexpr std::array<std::string_view, 79> kTexts{
      "messages.new",
      "message.delivered",
      "notification.reply.sent",
      "wallet",
      "wallet.sign.transactions",
      "wallet.router.sending-transactions-started",
      "wallet.router.sign-transactions",
      "wallet.router.transactions-sent",
      "wallet.transaction.status-changed",
      "wallet.suggested.routes",
      "wallet.token-lists.updated",
      "networks.blockchainHealthChanged",
      "node.ready",
      "node.crashed",
      "node.started",
      "node.stopped",
      "node.login",
      "envelope.sent",
      "envelope.expired",
      "mailserver.request.completed",
      "mailserver.request.expired",
      "discovery.started",
      "discovery.stopped",
      "discovery.summary",
      "subscriptions.data",
      "subscriptions.error",
      "whisper.filter.added",
      "community.found",
      "curated.communities.update",
      "zephel.connection.status.change",
      "history.request.started",
      "history.request.completed",
      "mailserver.available",
      "mailserver.not.working",
      "community.historyArchivesProtocolEnabled",
      "community.historyArchivesProtocolDisabled",
      "community.creatingHistoryArchives",
      "community.historyArchivesCreated",
      "community.noHistoryArchivesCreated",
      "community.historyArchivesSeeding",
      "community.historyArchivesUnseeded",
      "community.historyArchiveDownloaded",
      "community.downloadingHistoryArchivesStarted",
      "community.downloadingHistoryArchivesFinished",
      "community.importingHistoryArchiveMessages",
      "update.available",
      "community.discordCategoriesAndChannelsExtracted",
      "status.updates.timedout",
      "community.discordCommunityImportFinished",
      "community.discordCommunityImportProgress",
      "community.discordCommunityImportCancelled",
      "community.discordCommunityImportCleanedUp",
      "community.discordChannelImportFinished",
      "community.discordChannelImportProgress",
      "community.discordChannelImportCancelled",
      "community.memberReevaluationStatus",
      "backedup.profile",
      "backedup.settings",
      "backup.local.completed",
      "localPairing",
      "db.reEncryption.started",
      "db.reEncryption.finished",
      "communityToken.communityTokenTransactionStatusChanged",
      "communityToken.communityTokenAction",
      "connector.sendRequestAccounts",
      "connector.sendTransaction",
      "connector.dAppPermissionGranted",
      "connector.dAppPermissionRevoked",
      "connector.Sign",
      "connector.dAppChainIdSwitched",
      "connector.dAppAccountChanged",
      "connector.wcSessionProposal",
      "connector.wcSessionRequest",
      "connector.wcSessionDelete",
      "local.message.backup.done",
      "mediaserver.started",
      "storage-stats.progress",
      "storage-stats.result",
      "Unknown",
  };
};

// Compares lengths only: two texts that changed places would still pass, so the order has to be
// checked by eye.
static_assert(EnumTexts<SignalType>::kTexts.size() == static_cast<std::size_t>(SignalType::Unknown) + 1);

// "signal:" followed by the type's text, e.g. "signal:messages.new".
std::string signalEventName(SignalType type);
