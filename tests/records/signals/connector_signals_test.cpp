/*
 * Decodes the signals of the dapp connector, of WalletConnect sessions and of the messaging
 * connection state, and checks the records they give. The tests go through decodeAs and
 * decodeError, which build the signal text and use the default signal table. A field takes a value
 * only of its own JSON kind and otherwise keeps its default. A signal without an event fails,
 * whereas an event that is no object gives defaults in the two record types tried for it. The
 * connection state is the exception, since its one key is required unless the event is null.
 */
#include "records/signals/connector_signals.h"
#include "tests/records/signals/decode_signal.h"

#include <gtest/gtest.h>

using namespace signal_records;
using T = SignalType;

TEST(ConnectorSignals, FullEventsFillEveryField) {
  // The chain id is a JSON number in this record, while the chain switch record further down holds
  // it as text.
  auto tx = decodeAs<ConnectorSendTransactionSignal>(
      T::ConnectorSendTransaction,
      R"({"url":"u","name":"n","iconUrl":"i","requestId":"r","chainId":10,"txArgs":"{}","clientId":"c"})");
  EXPECT_EQ(tx->url, "u");
  EXPECT_EQ(tx->name, "n");
  EXPECT_EQ(tx->iconUrl, "i");
  EXPECT_EQ(tx->requestId, "r");
  EXPECT_EQ(tx->chainId, 10);
  // The arguments are a JSON string whose content happens to be JSON. They are kept as plain text
  // and not parsed.
  EXPECT_EQ(tx->txArgs, "{}");
  EXPECT_EQ(tx->clientId, "c");

  auto sign = decodeAs<ConnectorSignSignal>(
      T::ConnectorSign,
      R"({"url":"u","name":"n","iconUrl":"i","requestId":"r","challenge":"ch","address":"0x1","method":"personal_sign","clientId":"c"})");
  EXPECT_EQ(sign->challenge, "ch");
  EXPECT_EQ(sign->address, "0x1");
  EXPECT_EQ(sign->method, "personal_sign");
  EXPECT_EQ(sign->clientId, "c");

  auto accounts = decodeAs<ConnectorSendRequestAccountsSignal>(T::ConnectorSendRequestAccounts,
                                                               R"({"url":"u","requestId":"r","clientId":"c"})");
  EXPECT_EQ(accounts->requestId, "r");
  auto revoked = decodeAs<ConnectorDAppPermissionRevokedSignal>(T::ConnectorDAppPermissionRevoked, R"({"url":"u"})");
  EXPECT_EQ(revoked->url, "u");
  auto changed = decodeAs<ConnectorDAppAccountChangedSignal>(T::ConnectorDAppAccountChanged,
                                                             R"({"url":"u","clientId":"c","sharedAccount":"0x2"})");
  EXPECT_EQ(changed->sharedAccount, "0x2");
  auto proposal = decodeAs<WalletConnectSessionProposalSignal>(T::ConnectorWcSessionProposal,
                                                               R"({"requestId":"r","uri":"wc:x","proposal":"p"})");
  EXPECT_EQ(proposal->uri, "wc:x");
  EXPECT_EQ(proposal->proposal, "p");
  // Here the request id is a number, while the session proposal above has a text one. The two must
  // not share a reader.
  auto request = decodeAs<WalletConnectSessionRequestSignal>(T::ConnectorWcSessionRequest,
                                                             R"({"topic":"t","requestId":42,"requestJson":"{}"})");
  EXPECT_EQ(request->topic, "t");
  EXPECT_EQ(request->requestId, 42);
  EXPECT_EQ(request->requestJson, "{}");
  auto deleted = decodeAs<WalletConnectSessionDeleteSignal>(T::ConnectorWcSessionDelete,
                                                            R"({"topic":"t","dappUrl":"https://d"})");
  EXPECT_EQ(deleted->dappUrl, "https://d");
}

TEST(ConnectorSignals, AKeyOfTheOtherKindGivesTheDefaultNeverAConversion) {
  // The text "10" is not parsed as a number, and 10.5 on the next line is not cut down to 10.
  EXPECT_EQ(decodeAs<ConnectorSendTransactionSignal>(T::ConnectorSendTransaction, R"({"chainId":"10"})")->chainId, 0);
  EXPECT_EQ(decodeAs<ConnectorSendTransactionSignal>(T::ConnectorSendTransaction, R"({"chainId":10.5})")->chainId, 0);
  // The opposite direction: this record wants text, so "0x1" is kept and the number 1 gives "".
  EXPECT_EQ(decodeAs<ConnectorDAppChainIdSwitchedSignal>(T::ConnectorDAppChainIdSwitched, R"({"chainId":"0x1"})")->chainId,
            "0x1");
  EXPECT_EQ(decodeAs<ConnectorDAppChainIdSwitchedSignal>(T::ConnectorDAppChainIdSwitched, R"({"chainId":1})")->chainId,
            "");
  // The same key name has two kinds: a number in a session request, text in a session proposal.
  // Each sent in the other's kind gives the default, 0 and "".
  EXPECT_EQ(decodeAs<WalletConnectSessionRequestSignal>(T::ConnectorWcSessionRequest, R"({"requestId":"1"})")->requestId,
            0);
  EXPECT_EQ(decodeAs<WalletConnectSessionProposalSignal>(T::ConnectorWcSessionProposal, R"({"requestId":1})")->requestId,
            "");
}

TEST(ConnectorSignals, ChainsAreKeptAsCompactJsonText) {
  struct Case {
    const char* event;
    const char* chains;
  };
  // The value is parsed and written again, so spaces vanish: "[ 1, 10 ]" becomes "[1,10]". A
  // string keeps its quotes and its escape. A null value gives the text "null", while an absent
  // key gives "", so a reader can tell them apart.
  for (const Case& c : {Case{R"({"chains": [ 1, 10 ]})", "[1,10]"}, Case{R"({"chains":"a\"b"})", R"("a\"b")"},
                        Case{R"({"chains":{ "x" : null }})", R"({"x":null})"}, Case{R"({"chains":null})", "null"},
                        Case{R"({"url":"u"})", ""}, Case{"null", ""}})
    EXPECT_EQ(decodeAs<ConnectorDAppPermissionGrantedSignal>(T::ConnectorDAppPermissionGranted, c.event)->chains,
              c.chains)
        << c.event;
}

TEST(ConnectorSignals, EventsThatAreNotObjectsGiveDefaultsAndAMissingEventFails) {
  // None of these events has keys to look up, yet each counts as present, so the fields stay at
  // their defaults and nothing fails.
  for (const char* event : {"null", "[1]", "\"x\"", "3"}) {
    auto tx = decodeAs<ConnectorSendTransactionSignal>(T::ConnectorSendTransaction, event);
    EXPECT_EQ(tx->url, "") << event;
    EXPECT_EQ(tx->chainId, 0) << event;
    EXPECT_EQ(decodeAs<WalletConnectSessionRequestSignal>(T::ConnectorWcSessionRequest, event)->requestId, 0);
  }
  // No event text is passed here, so the signal holds its type alone. That is an error even for
  // the records that accept any kind of event.
  for (T type : {T::ConnectorSendRequestAccounts, T::ConnectorSendTransaction, T::ConnectorDAppPermissionGranted,
                 T::ConnectorDAppPermissionRevoked, T::ConnectorSign, T::ConnectorDAppChainIdSwitched,
                 T::ConnectorDAppAccountChanged, T::ConnectorWcSessionProposal, T::ConnectorWcSessionRequest,
                 T::ConnectorWcSessionDelete, T::ZephelConnectionStatusChange})
    EXPECT_EQ(decodeError(type), "key not found: event") << enumText(type);
}

TEST(ConnectorSignals, ConnectionStateNeedsIsOnlineUnlessTheEventIsNull) {
  EXPECT_TRUE(decodeAs<MessagingConnectionSignal>(T::ZephelConnectionStatusChange, R"({"isOnline":true})")->isOnline);
  EXPECT_FALSE(decodeAs<MessagingConnectionSignal>(T::ZephelConnectionStatusChange, R"({"isOnline":false})")->isOnline);
  // The text "true" is not the boolean true. The key is there, so the decoding succeeds and the
  // state reads as offline.
  EXPECT_FALSE(decodeAs<MessagingConnectionSignal>(T::ZephelConnectionStatusChange, R"({"isOnline":"true"})")->isOnline);
  // A null event reads as offline without an error, before any key is asked for.
  EXPECT_FALSE(decodeAs<MessagingConnectionSignal>(T::ZephelConnectionStatusChange, "null")->isOnline);
  // Any event here other than null must hold the key. A list and a bare true have no keys, so they
  // fail just as the empty object does.
  for (const char* event : {"{}", "[true]", "true", R"({"online":true})"})
    EXPECT_EQ(decodeError(T::ZephelConnectionStatusChange, event), "key not found: isOnline") << event;
}
