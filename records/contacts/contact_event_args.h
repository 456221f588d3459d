// Argument records of the contacts service's events.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/events/args.h"
#include "records/contacts/profile_showcase_dto.h"
#include "records/signals/payload_dtos.h"

namespace records::contacts {

// contactAdded, contactUpdated, contactBlocked, contactUnblocked, contactNicknameChanged.
struct ContactArgs : Args {
  std::string contactId;
};

// contactUntrustworthy, contactTrusted, removedTrustStatus: the contact whose trust
// status the user changed, and the status it has now.
struct TrustEventArgs : Args {
  std::string publicKey;
  TrustStatus trustStatus = TrustStatus::Unknown;
};

// contactRemoved.
struct ContactRemovedArgs : Args {
  std::string contactId;
  std::string displayName;
  bool theyRemovedUs = false;
};

// contactsStatusUpdated.
struct ContactsStatusUpdatedArgs : Args {
  std::vector<signal_records::StatusUpdateDto> statusUpdates;
};

// contactProfileShowcaseUpdated.
struct ProfileShowcaseContactIdArgs : Args {
  std::string contactId;
};

// appendChatMessages: the new messages of the one-to-one chat with a contact, as
// the backend sent them (null when the reply had none).
struct AppendChatMessagesArgs : Args {
  std::string chatId;
  nlohmann::ordered_json messages;
};

// ensResolved.
struct ResolvedContactArgs : Args {
  std::string pubkey;
  std::string address;
  std::string uuid;
  std::string reason;
};

// contactInfoRequestFinished.
struct ContactInfoRequestArgs : Args {
  std::string publicKey;
  bool ok = false;
};

// contactProfileShowcaseLoaded, profileShowcaseAccountsByAddressFetched.
struct ProfileShowcaseForContactArgs : Args {
  std::shared_ptr<ProfileShowcaseDto> profileShowcase;
  bool validated = false;
};

}  // namespace records::contacts
