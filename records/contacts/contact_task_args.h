// Argument records of the contacts service's background tasks: contacts, contact
// profiles, name lookups and contacts' profile showcases.
#pragma once

#include <cstdint>
#include <string>

#include "core/tasks/task_arg.h"

namespace records::contacts {

// All contacts; its starter leaves `pubkey` empty.
struct AsyncFetchContactsTaskArg : QObjectTaskArg {
  std::string pubkey;
};

// A contact's profile from the mailserver.
struct AsyncRequestContactInfoTaskArg : QObjectTaskArg {
  std::string pubkey;
};

// Resolves an ENS name or a compressed chat key on a chain; `uuid` and `reason`
// come back with the result.
struct LookupContactTaskArg : QObjectTaskArg {
  std::string value;
  std::string uuid;
  std::int64_t chainId = 0;
  std::string reason;
};

struct AsyncGetProfileShowcaseForContactTaskArg : QObjectTaskArg {
  std::string pubkey;
  bool validate = false;
};

struct FetchProfileShowcaseAccountsTaskArg : QObjectTaskArg {
  std::string address;
};

constexpr auto recordFields(Of<AsyncFetchContactsTaskArg>) {
  using R = AsyncFetchContactsTaskArg;
  return table<R>("AsyncFetchContactsTaskArg:ObjectType", extends<QObjectTaskArg>, field("pubkey", &R::pubkey));
}

constexpr auto recordFields(Of<AsyncRequestContactInfoTaskArg>) {
  using R = AsyncRequestContactInfoTaskArg;
  return table<R>("AsyncRequestContactInfoTaskArg:ObjectType", extends<QObjectTaskArg>, field("pubkey", &R::pubkey));
}

constexpr auto recordFields(Of<LookupContactTaskArg>) {
  using R = LookupContactTaskArg;
  return table<R>("LookupContactTaskArg:ObjectType", extends<QObjectTaskArg>, field("value", &R::value),
                  field("uuid", &R::uuid), field("chainId", &R::chainId), field("reason", &R::reason));
}

constexpr auto recordFields(Of<AsyncGetProfileShowcaseForContactTaskArg>) {
  using R = AsyncGetProfileShowcaseForContactTaskArg;
  return table<R>("AsyncGetProfileShowcaseForContactTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("pubkey", &R::pubkey), field("validate", &R::validate));
}

constexpr auto recordFields(Of<FetchProfileShowcaseAccountsTaskArg>) {
  using R = FetchProfileShowcaseAccountsTaskArg;
  return table<R>("FetchProfileShowcaseAccountsTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("address", &R::address));
}

}  // namespace records::contacts
