/*
 * Checks how enum values turn into texts and numbers and back. Each enum has a table of texts, and
 * a value's place in the table follows from its number. Parsing normalises both the given text and
 * the table's texts before it compares them, so "messages.n_ew" finds "messages.new", while
 * writing gives the table's text unchanged. Bad input from outside fails with ValueError, whereas
 * a value that has no text in its table raises std::out_of_range.
 */
#include "core/errors.h"
#include "core/rpc/provider_health.h"
#include "core/rpc/signal_type.h"
#include "core/utils/content_type.h"
#include "core/utils/enum_text.h"

#include "tests/core/utils/error_message.h"

#include <gtest/gtest.h>

namespace {

// The provider kinds of the network records, declared here with the same texts.
enum class ProviderKind { User, EmbeddedDirect, EmbeddedEthRpcProxy };

}  // namespace

// A specialization can't be declared inside the unnamed namespace when its template lives outside
// it, which is why that namespace is closed above and opened again below.
template <>
struct EnumTexts<ProviderKind> {
  // The order must be that of the enumerators: EmbeddedDirect is 1 and takes the second text.
  static constexpr std::array<std::string_view, 3> kTexts{"user", "embedded-direct", "embedded-eth-rpc-proxy"};
};

namespace {

TEST(NormalizeEnumText, KeepsFirstCharacterLowersAndDropsUnderscoresAfterIt) {
  EXPECT_EQ(normalizeEnumText(""), "");
  EXPECT_EQ(normalizeEnumText("Messages.NEW"), "Messages.new");
  // The first character is kept whatever it is, even an underscore; the later ones go, and B
  // becomes b.
  EXPECT_EQ(normalizeEnumText("_a_B_1-c"), "_ab1-c");
  // Only ASCII letters are lowered: the two bytes of the UTF-8 letter stay as they are and Y
  // becomes y.
  EXPECT_EQ(normalizeEnumText("x\xc3\x84Y"), "x\xc3\x84y");
}

TEST(ParseEnum, SignalTypeTextsMatchAfterNormalising) {
  EXPECT_EQ(parseEnum<SignalType>("messages.new"), SignalType::MessagesNew);
  EXPECT_EQ(parseEnum<SignalType>("messages.NEW"), SignalType::MessagesNew);
  EXPECT_EQ(parseEnum<SignalType>("messages.n_ew"), SignalType::MessagesNew);
  EXPECT_EQ(parseEnum<SignalType>("networks.blockchainhealthchanged"), SignalType::NetworksBlockchainHealthChanged);
  EXPECT_EQ(static_cast<int>(parseEnum<SignalType>("networks.blockchainhealthchanged")), 11);
  EXPECT_EQ(parseEnum<SignalType>("Unknown"), SignalType::Unknown);
  EXPECT_EQ(static_cast<int>(SignalType::Unknown), 78);
}

TEST(ParseEnum, EveryTextParsesToItsOwnValue) {
  // The bound is the number of Unknown, so it must grow with the enum. The loop also proves that
  // no two texts become equal by normalising, since one of them would then parse to the other's
  // value.
  for (int i = 0; i <= 78; ++i) {
    const auto type = static_cast<SignalType>(i);
    EXPECT_EQ(parseEnum<SignalType>(enumText(type)), type) << enumText(type);
  }
}

TEST(ParseEnum, FailuresNameTheTextAsGiven) {
  const struct {
    // The first character's case counts, so "unknown" fails where "Unknown" parses, and a trailing
    // space is not trimmed. The message carries the raw text, not the normalised one.
    std::string text;
  } cases[] = {{"Messages.new"}, {"unknown"}, {""}, {"node.login "}};
  for (const auto& c : cases) {
    EXPECT_EQ(errorMessageOf<ValueError>([&] { parseEnum<SignalType>(c.text); }), "Invalid enum value: " + c.text);
  }
}

TEST(ParseEnum, ProviderHealthAndProviderKind) {
  // "uP" normalises to "up" and matches, but "UP" becomes "Up" and does not.
  EXPECT_EQ(parseEnum<ProviderHealth>("uP"), ProviderHealth::Up);
  EXPECT_EQ(parseEnum<ProviderHealth>("down"), ProviderHealth::Down);
  EXPECT_EQ(errorMessageOf<ValueError>([] { parseEnum<ProviderHealth>("UP"); }), "Invalid enum value: UP");
  EXPECT_EQ(parseEnum<ProviderKind>("embedded-Direct"), ProviderKind::EmbeddedDirect);
  // The underscore is dropped, not turned into a hyphen: "embeddeddirect" matches no text.
  EXPECT_EQ(errorMessageOf<ValueError>([] { parseEnum<ProviderKind>("embedded_direct"); }),
            "Invalid enum value: embedded_direct");
}

TEST(SignalEventName, IsSignalColonAndTheText) {
  EXPECT_EQ(signalEventName(SignalType::MessagesNew), "signal:messages.new");
  EXPECT_EQ(signalEventName(SignalType::ConnectorSign), "signal:connector.Sign");
  EXPECT_EQ(signalEventName(SignalType::Unknown), "signal:Unknown");
}

TEST(SignalType, TextsAtTheirNumbers) {
  // Samples spread over the table: a text added or removed in the middle shifts all later numbers,
  // and a row here then fails.
  const std::pair<int, std::string_view> cases[] = {
      {5, "wallet.router.sending-transactions-started"}, {29, "zephel.connection.status.change"},
      {47, "status.updates.timedout"},  {59, "localPairing"},
      {62, "communityToken.communityTokenTransactionStatusChanged"},
      {74, "local.message.backup.done"}, {77, "storage-stats.result"}};
  for (const auto& [number, text] : cases) EXPECT_EQ(enumText(static_cast<SignalType>(number)), text);
}

TEST(IntToEnum, AcceptsTheTableRangeOnly) {
  EXPECT_EQ(intToEnum<ProviderHealth>(2), ProviderHealth::Down);
  // The last number has its low 32 bits all zero, so a check made after narrowing to 32 bits would
  // take it for the valid value 0.
  for (const std::int64_t bad : {-1LL, 3LL, 1LL << 40}) {
    EXPECT_EQ(errorMessageOf<ValueError>([&] { intToEnum<ProviderHealth>(bad); }), "Can't convert int to enum");
  }
  // A table need not start at zero: this one begins at -3 and ends at 18.
  EXPECT_EQ(intToEnum<ContentType>(-3), ContentType::NewMessagesMarker);
  EXPECT_THROW(intToEnum<ContentType>(19), ValueError);
}

TEST(ContentType, NumbersAndTexts) {
  // Unlike intToEnum, which throws for 19, this conversion turns a number outside the range into
  // Unknown.
  EXPECT_EQ(toContentType(19), ContentType::Unknown);
  EXPECT_EQ(toContentType(-4), ContentType::Unknown);
  EXPECT_EQ(toContentType(0), ContentType::Unknown);
  EXPECT_EQ(toContentType(-3), ContentType::NewMessagesMarker);
  EXPECT_EQ(contentTypeToString(ContentType::NewMessagesMarker), "NewMessagesMarker");
  EXPECT_EQ(contentTypeToString(toContentType(3)), "Veltrix");
  EXPECT_EQ(contentTypeToString(toContentType(18)), "BridgeMessage");
  EXPECT_EQ(parseEnum<ContentType>("ChatIdentifier"), ContentType::ChatIdentifier);
}

TEST(EnumText, ValueOutsideTheTableIsAProgrammingError) {
  EXPECT_THROW(enumText(static_cast<ProviderHealth>(7)), std::out_of_range);
}

}  // namespace
