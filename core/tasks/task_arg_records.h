// Task argument records of the services' background tasks (one group). Each
// declares its own fields in the order of its argument text, before the inherited
// ones; the task procedures read them back with decodeTaskArg<T>. Arguments of
// some of these tasks carry secrets (an API key, a password hash, a pairing
// string): the task runner never logs argument texts.
//
// Include from .cpp files: the records hold JSON values.
#pragma once

#include "core/tasks/task_arg.h"
#include "core/tasks/task_arg_enums.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>


// The debouncer's timer task: waits, then posts `reason` to the slot.
struct TimerTaskArg : QObjectTaskArg {
  std::int64_t timeoutInMilliseconds = 0;
  std::string reason;
};
constexpr auto recordFields(records::Of<TimerTaskArg>) {
  return records::table<TimerTaskArg>("TimerTaskArg:ObjectType", records::extends<QObjectTaskArg>,
      records::field("timeoutInMilliseconds", &TimerTaskArg::timeoutInMilliseconds),
      records::field("reason", &TimerTaskArg::reason));
}

// Token service: refreshing the list of tokens.
struct AsyncRefreshTokensTaskArg : QObjectTaskArg {
  std::int64_t requestId = 0;
  bool fetchAllTokens = false;
};
constexpr auto recordFields(records::Of<AsyncRefreshTokensTaskArg>) {
  return records::table<AsyncRefreshTokensTaskArg>("AsyncRefreshTokensTaskArg:ObjectType", records::extends<QObjectTaskArg>,
      records::field("requestId", &AsyncRefreshTokensTaskArg::requestId),
      records::field("fetchAllTokens", &AsyncRefreshTokensTaskArg::fetchAllTokens));
}

// Token service: fetching token details.
struct FetchTokensDetailsTaskArg : QObjectTaskArg {
  std::vector<std::string> tokensKeys;
};
constexpr auto recordFields(records::Of<FetchTokensDetailsTaskArg>) {
  return records::table<FetchTokensDetailsTaskArg>("FetchTokensDetailsTaskArg:ObjectType", records::extends<QObjectTaskArg>,
      records::field("tokensKeys", &FetchTokensDetailsTaskArg::tokensKeys));
}

// Token service: fetching all token lists.
struct AsyncFetchAllTokenListsTaskArg : QObjectTaskArg {
  std::int64_t requestId = 0;
};
constexpr auto recordFields(records::Of<AsyncFetchAllTokenListsTaskArg>) {
  return records::table<AsyncFetchAllTokenListsTaskArg>("AsyncFetchAllTokenListsTaskArg:ObjectType", records::extends<QObjectTaskArg>,
      records::field("requestId", &AsyncFetchAllTokenListsTaskArg::requestId));
}

// Messages service: pinned messages or the next page of a chat.
struct AsyncFetchChatMessagesTaskArg : QObjectTaskArg {
  std::string chatId;
  std::string msgCursor;
  std::int64_t limit = 0;
};
constexpr auto recordFields(records::Of<AsyncFetchChatMessagesTaskArg>) {
  return records::table<AsyncFetchChatMessagesTaskArg>("AsyncFetchChatMessagesTaskArg:ObjectType", records::extends<QObjectTaskArg>,
      records::field("chatId", &AsyncFetchChatMessagesTaskArg::chatId),
      records::field("msgCursor", &AsyncFetchChatMessagesTaskArg::msgCursor),
      records::field("limit", &AsyncFetchChatMessagesTaskArg::limit));
}

// Activity center service: notification counts.
struct AsyncActivityCenterCountsTaskArg : QObjectTaskArg {
  std::int64_t generation = 0;
  ActivityCenterReadType readType = ActivityCenterReadType::All;
};
constexpr auto recordFields(records::Of<AsyncActivityCenterCountsTaskArg>) {
  return records::table<AsyncActivityCenterCountsTaskArg>("AsyncActivityCenterCountsTaskArg:ObjectType", records::extends<QObjectTaskArg>,
      records::field("generation", &AsyncActivityCenterCountsTaskArg::generation),
      records::field("readType", &AsyncActivityCenterCountsTaskArg::readType));
}

// Chat service: sending a message from the input area.
struct AsyncSendMessageTaskArg : QObjectTaskArg {
  std::string chatId;
  std::string processedMsg;
  std::string replyTo;
  std::int64_t contentType = 0;
  std::string preferredUsername;
  std::string communityId;
  nlohmann::ordered_json standardLinkPreviews;
  nlohmann::ordered_json veltrixLinkPreviews;
  nlohmann::ordered_json paymentRequests;
};
constexpr auto recordFields(records::Of<AsyncSendMessageTaskArg>) {
  return records::table<AsyncSendMessageTaskArg>("AsyncSendMessageTaskArg:ObjectType", records::extends<QObjectTaskArg>,
      records::field("chatId", &AsyncSendMessageTaskArg::chatId),
      records::field("processedMsg", &AsyncSendMessageTaskArg::processedMsg),
      records::field("replyTo", &AsyncSendMessageTaskArg::replyTo),
      records::field("contentType", &AsyncSendMessageTaskArg::contentType),
      records::field("preferredUsername", &AsyncSendMessageTaskArg::preferredUsername),
      records::field("communityId", &AsyncSendMessageTaskArg::communityId),
      records::field("standardLinkPreviews", &AsyncSendMessageTaskArg::standardLinkPreviews),
      records::field("veltrixLinkPreviews", &AsyncSendMessageTaskArg::veltrixLinkPreviews),
      records::field("paymentRequests", &AsyncSendMessageTaskArg::paymentRequests));
}

// Community service: removing, banning or unbanning a member.
struct AsyncCommunityMemberActionTaskArg : QObjectTaskArg {
  std::string communityId;
  std::string pubKey;
  bool deleteAllMessages = false;
};
constexpr auto recordFields(records::Of<AsyncCommunityMemberActionTaskArg>) {
  return records::table<AsyncCommunityMemberActionTaskArg>("AsyncCommunityMemberActionTaskArg:ObjectType", records::extends<QObjectTaskArg>,
      records::field("communityId", &AsyncCommunityMemberActionTaskArg::communityId),
      records::field("pubKey", &AsyncCommunityMemberActionTaskArg::pubKey),
      records::field("deleteAllMessages", &AsyncCommunityMemberActionTaskArg::deleteAllMessages));
}

// Community service: collecting metrics. `generation` numbers the request among the
// service's metrics requests; the task hands it back with the answer, so that an answer
// to a request that a later one of the same kind replaced is recognised.
struct AsyncCollectCommunityMetricsTaskArg : QObjectTaskArg {
  std::string communityId;
  CommunityMetricsType metricsType = CommunityMetricsType::MessagesTimestamps;
  nlohmann::ordered_json intervals;
  std::int64_t generation = 0;
};
constexpr auto recordFields(records::Of<AsyncCollectCommunityMetricsTaskArg>) {
  return records::table<AsyncCollectCommunityMetricsTaskArg>("AsyncCollectCommunityMetricsTaskArg:ObjectType", records::extends<QObjectTaskArg>,
      records::field("communityId", &AsyncCollectCommunityMetricsTaskArg::communityId),
      records::field("metricsType", &AsyncCollectCommunityMetricsTaskArg::metricsType),
      records::field("intervals", &AsyncCollectCommunityMetricsTaskArg::intervals),
      records::field("generation", &AsyncCollectCommunityMetricsTaskArg::generation));
}

// Token service: the wallet's token groups of one chain.
struct AsyncBuildGroupsForChainTaskArg : QObjectTaskArg {
  std::int64_t chainId = 0;
};
constexpr auto recordFields(records::Of<AsyncBuildGroupsForChainTaskArg>) {
  return records::table<AsyncBuildGroupsForChainTaskArg>("AsyncBuildGroupsForChainTaskArg:ObjectType", records::extends<QObjectTaskArg>,
      records::field("chainId", &AsyncBuildGroupsForChainTaskArg::chainId));
}

// Saved addresses service: the base of its tasks.
struct SavedAddressesTaskArg : QObjectTaskArg {
  std::int64_t chainId = 0;
};
constexpr auto recordFields(records::Of<SavedAddressesTaskArg>) {
  return records::table<SavedAddressesTaskArg>("SavedAddressesTaskArg:ObjectType", records::extends<QObjectTaskArg>,
      records::field("chainId", &SavedAddressesTaskArg::chainId));
}

// Saved addresses service: fetching (only chainId set), saving or deleting.
struct SavedAddressTaskArg : SavedAddressesTaskArg {
  std::string name;
  std::string address;
  std::string colorId;
  std::string ens;
  bool isTestAddress = false;
};
constexpr auto recordFields(records::Of<SavedAddressTaskArg>) {
  return records::table<SavedAddressTaskArg>("SavedAddressTaskArg:ObjectType", records::extends<SavedAddressesTaskArg>,
      records::field("name", &SavedAddressTaskArg::name),
      records::field("address", &SavedAddressTaskArg::address),
      records::field("colorId", &SavedAddressTaskArg::colorId),
      records::field("ens", &SavedAddressTaskArg::ens),
      records::field("isTestAddress", &SavedAddressTaskArg::isTestAddress));
}

// Wallet account service: ENS names of addresses.
struct FetchENSNamesForAddressesTaskArg : QObjectTaskArg {
  std::int64_t chainId = 0;
  std::vector<std::string> addresses;
};
constexpr auto recordFields(records::Of<FetchENSNamesForAddressesTaskArg>) {
  return records::table<FetchENSNamesForAddressesTaskArg>("FetchENSNamesForAddressesTaskArg:ObjectType", records::extends<QObjectTaskArg>,
      records::field("chainId", &FetchENSNamesForAddressesTaskArg::chainId),
      records::field("addresses", &FetchENSNamesForAddressesTaskArg::addresses));
}

// Devices service: pairing with another device or importing keypairs.
struct AsyncInputConnectionStringArg : QObjectTaskArg {
  std::string connectionString;
  nlohmann::ordered_json configJSON;
};
constexpr auto recordFields(records::Of<AsyncInputConnectionStringArg>) {
  return records::table<AsyncInputConnectionStringArg>("AsyncInputConnectionStringArg:ObjectType", records::extends<QObjectTaskArg>,
      records::field("connectionString", &AsyncInputConnectionStringArg::connectionString),
      records::field("configJSON", &AsyncInputConnectionStringArg::configJSON));
}

// ENS service: whether a name is free; isVeltrix when it is a subdomain of the product's own ENS domain.
struct CheckEnsAvailabilityTaskArg : QObjectTaskArg {
  std::string ensUsername;
  std::int64_t chainId = 0;
  bool isVeltrix = false;
  std::string myPublicKey;
  std::vector<std::string> myAddresses;
};
constexpr auto recordFields(records::Of<CheckEnsAvailabilityTaskArg>) {
  return records::table<CheckEnsAvailabilityTaskArg>("CheckEnsAvailabilityTaskArg:ObjectType", records::extends<QObjectTaskArg>,
      records::field("ensUsername", &CheckEnsAvailabilityTaskArg::ensUsername),
      records::field("chainId", &CheckEnsAvailabilityTaskArg::chainId),
      records::field("isVeltrix", &CheckEnsAvailabilityTaskArg::isVeltrix),
      records::field("myPublicKey", &CheckEnsAvailabilityTaskArg::myPublicKey),
      records::field("myAddresses", &CheckEnsAvailabilityTaskArg::myAddresses));
}

// GIF service: a search or the trending list; `event` and `errorEvent` name the events of the answer.
struct AsyncKlipyQueryArg : QObjectTaskArg {
  bool apiKeySet = false;
  std::string apiKey;
  std::string query;
  std::string event;
  std::string errorEvent;
};
constexpr auto recordFields(records::Of<AsyncKlipyQueryArg>) {
  return records::table<AsyncKlipyQueryArg>("AsyncKlipyQueryArg:ObjectType", records::extends<QObjectTaskArg>,
      records::field("apiKeySet", &AsyncKlipyQueryArg::apiKeySet),
      records::field("apiKey", &AsyncKlipyQueryArg::apiKey),
      records::field("query", &AsyncKlipyQueryArg::query),
      records::field("event", &AsyncKlipyQueryArg::event),
      records::field("errorEvent", &AsyncKlipyQueryArg::errorEvent));
}

// Community tokens service: every community token.
struct GetAllCommunityTokensArg : QObjectTaskArg {
};
constexpr auto recordFields(records::Of<GetAllCommunityTokensArg>) {
  return records::table<GetAllCommunityTokensArg>("GetAllCommunityTokensArg:ObjectType", records::extends<QObjectTaskArg>);
}

// Community service: revealed accounts of all members or one member.
struct AsyncGetRevealedAccountsArg : QObjectTaskArg {
  std::string communityId;
  std::string memberPubkey;
};
constexpr auto recordFields(records::Of<AsyncGetRevealedAccountsArg>) {
  return records::table<AsyncGetRevealedAccountsArg>("AsyncGetRevealedAccountsArg:ObjectType", records::extends<QObjectTaskArg>,
      records::field("communityId", &AsyncGetRevealedAccountsArg::communityId),
      records::field("memberPubkey", &AsyncGetRevealedAccountsArg::memberPubkey));
}

// Accounts service: moving the profile keypair onto a Quillet card.
struct ConvertRegularProfileKeypairToQuilletTaskArg : QObjectTaskArg {
  nlohmann::ordered_json accountDataJson;
  nlohmann::ordered_json settingsJson;
  std::string quilletUid;
  std::string hashedCurrentPassword;
  std::string newPassword;
};
constexpr auto recordFields(records::Of<ConvertRegularProfileKeypairToQuilletTaskArg>) {
  return records::table<ConvertRegularProfileKeypairToQuilletTaskArg>("ConvertRegularProfileKeypairToQuilletTaskArg:ObjectType", records::extends<QObjectTaskArg>,
      records::field("accountDataJson", &ConvertRegularProfileKeypairToQuilletTaskArg::accountDataJson),
      records::field("settingsJson", &ConvertRegularProfileKeypairToQuilletTaskArg::settingsJson),
      records::field("quilletUid", &ConvertRegularProfileKeypairToQuilletTaskArg::quilletUid),
      records::field("hashedCurrentPassword", &ConvertRegularProfileKeypairToQuilletTaskArg::hashedCurrentPassword),
      records::field("newPassword", &ConvertRegularProfileKeypairToQuilletTaskArg::newPassword));
}

// Currency service: every currency format.
struct FetchAllCurrencyFormatsTaskArg : QObjectTaskArg {
};
constexpr auto recordFields(records::Of<FetchAllCurrencyFormatsTaskArg>) {
  return records::table<FetchAllCurrencyFormatsTaskArg>("FetchAllCurrencyFormatsTaskArg:ObjectType", records::extends<QObjectTaskArg>);
}

// Wallet account service: the accounts' tokens with their balances.
struct BuildTokensTaskArg : QObjectTaskArg {
  std::vector<std::string> accounts;
  bool forceRefresh = false;
};
constexpr auto recordFields(records::Of<BuildTokensTaskArg>) {
  return records::table<BuildTokensTaskArg>("BuildTokensTaskArg:ObjectType", records::extends<QObjectTaskArg>,
      records::field("accounts", &BuildTokensTaskArg::accounts),
      records::field("forceRefresh", &BuildTokensTaskArg::forceRefresh));
}
