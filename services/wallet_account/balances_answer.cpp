#include "services/wallet_account/balances_answer.h"

#include <string>
#include <unordered_set>

#include "core/json/json_reader.h"

namespace wallet_account {

namespace {

using records::JsonReader;
using records::TokenKind;

constexpr const char* kRepeatedName = "Unexpected duplicated field name";

// The names of one object other than those its reader knows: a name met twice fails
// the answer, as it fails a tree. Most objects have none, so nothing is allocated
// for them.
class OtherNames {
 public:
  void add(JsonReader& reader, std::string_view name) {
    if (!m_names.emplace(name).second) reader.fail(kRepeatedName);
  }

 private:
  std::unordered_set<std::string> m_names;
};

// A value that is read only for its checks.
void skip(JsonReader& reader) { reader.readRawText(); }

// The texts of the element being read, kept from one element to the next so that
// their buffers are allocated once per answer.
struct EntryTexts {
  std::string tokenAddress;
  std::string rawBalance;
};

void readEntry(JsonReader& reader, const std::string& address, EntryTexts& texts, BalancesAnswerSink& sink) {
  BalanceEntry entry;
  texts.tokenAddress.clear();
  texts.rawBalance.clear();
  if (reader.peek() != TokenKind::Object) {
    skip(reader);
    sink.balance(address, entry);
    return;
  }
  enum : unsigned { kAddress = 1, kChain = 2, kRaw = 4, kError = 8 };
  unsigned seen = 0;
  OtherNames others;
  JsonReader::ObjectCursor cursor;
  std::string_view name;
  reader.beginObject();
  while (reader.nextMember(cursor, name)) {
    const unsigned field = name == "tokenAddress"   ? kAddress
                           : name == "tokenChainId" ? kChain
                           : name == "rawBalance"   ? kRaw
                           : name == "hasError"     ? kError
                                                    : 0u;
    if (field == 0) {
      others.add(reader, name);
      skip(reader);
      continue;
    }
    if (seen & field) reader.fail(kRepeatedName);
    seen |= field;
    const TokenKind kind = reader.peek();
    switch (field) {
      case kAddress:
        if (kind == TokenKind::String) reader.readString(texts.tokenAddress); else skip(reader);
        break;
      case kRaw:
        if (kind == TokenKind::String) reader.readString(texts.rawBalance); else skip(reader);
        break;
      case kChain:
        // Any number must be an integer of 64 bits; a tree's wrapped or fractional
        // number failed the answer as well, as no chain.
        if (kind == TokenKind::Number || kind == TokenKind::NegativeNumber) entry.tokenChainId = reader.readInt64();
        else skip(reader);
        break;
      default:
        if (kind == TokenKind::Boolean) entry.hasError = reader.readBool(); else skip(reader);
        break;
    }
  }
  entry.tokenAddress = texts.tokenAddress;
  entry.rawBalance = texts.rawBalance;
  sink.balance(address, entry);
}

void readAccounts(JsonReader& reader, BalancesAnswerSink& sink) {
  std::unordered_set<std::string> accounts;
  EntryTexts texts;
  JsonReader::ObjectCursor cursor;
  std::string_view name;
  reader.beginObject();
  while (reader.nextMember(cursor, name)) {
    // A repeated account fails the whole answer before it is merged twice.
    const auto [held, added] = accounts.emplace(name);
    if (!added) reader.fail(kRepeatedName);
    const std::string& address = *held;
    if (reader.peek() != TokenKind::Array) {
      sink.account(address, false);
      skip(reader);
      continue;
    }
    sink.account(address, true);
    JsonReader::ArrayCursor elements;
    reader.beginArray();
    while (reader.nextElement(elements)) readEntry(reader, address, texts, sink);
  }
}

}  // namespace

bool readBalancesAnswer(std::string_view text, BalancesAnswerSink& sink) {
  JsonReader reader(text, records::Mode::Lenient);
  if (reader.peek() != TokenKind::Object) {
    skip(reader);
    return false;
  }
  bool answered = false;
  bool hasResult = false;
  OtherNames others;
  JsonReader::ObjectCursor cursor;
  std::string_view name;
  reader.beginObject();
  while (reader.nextMember(cursor, name)) {
    if (name != "result") {
      others.add(reader, name);
      skip(reader);
      continue;
    }
    if (hasResult) reader.fail(kRepeatedName);
    hasResult = true;
    if (reader.peek() == TokenKind::Object) {
      readAccounts(reader, sink);
      answered = true;
    } else {
      skip(reader);
    }
  }
  return answered;
}

}  // namespace wallet_account
