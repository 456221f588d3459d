// One token group of the wallet (the same token on several chains), shared between the
// token groups model and the data it was built from.
#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "records/wallet/token_type.h"

namespace records::wallet {
struct TokenItemObj;
}

namespace bridge {

using SharedToken = std::shared_ptr<const records::wallet::TokenItemObj>;

struct TokenGroupItem {
  QString key;
  QString name;
  QString symbol;
  qlonglong decimals = 0;
  QString logoUri;
  std::vector<SharedToken> tokens;

  // The kind of the first token; Unknown for a group without tokens.
  records::wallet::TokenType type() const;
  // The first token, or null for a group without tokens.
  const records::wallet::TokenItemObj* firstToken() const;
  // Whether any token belongs to a community: its community id holds something other than
  // blanks (space, tab, line feed, vertical tab, form feed, carriage return).
  bool isCommunityGroup() const;
};

// Whether the two records are equal in every field (community data included).
bool tokensEqual(const records::wallet::TokenItemObj& first, const records::wallet::TokenItemObj& second);

// Same length and, at each place, tokens equal in every field of their record (community
// data included). A token shared by both lists is equal to itself; an absent token equals
// only an absent one.
bool tokenListsEqual(const std::vector<SharedToken>& first, const std::vector<SharedToken>& second);

}  // namespace bridge
