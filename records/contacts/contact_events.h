// The events of the contacts: each one's name and the record its handlers get. The
// contacts service emits them (the main module the status updates); the chat section,
// the main module and the profile section follow them.
#pragma once

#include "core/events/args.h"
#include "core/events/event.h"
#include "records/contacts/contact_event_args.h"

namespace records::contacts {

inline constexpr Event<Args> kContactsLoaded{"contactsLoaded"};
inline constexpr Event<Args> kLoggedInUserNameChanged{"loggedInUserNameChanged"};
inline constexpr Event<Args> kLoggedInUserImageChanged{"loggedInUserImageChanged"};
inline constexpr Event<ContactArgs> kContactAdded{"contactAdded"};
inline constexpr Event<ContactArgs> kContactUpdated{"contactUpdated"};
inline constexpr Event<ContactArgs> kContactBlocked{"contactBlocked"};
inline constexpr Event<ContactArgs> kContactUnblocked{"contactUnblocked"};
inline constexpr Event<ContactArgs> kContactNicknameChanged{"contactNicknameChanged"};
inline constexpr Event<TrustEventArgs> kContactUntrustworthy{"contactUntrustworthy"};
inline constexpr Event<TrustEventArgs> kContactTrusted{"contactTrusted"};
inline constexpr Event<TrustEventArgs> kRemovedTrustStatus{"removedTrustStatus"};
inline constexpr Event<ContactRemovedArgs> kContactRemoved{"contactRemoved"};
inline constexpr Event<ContactsStatusUpdatedArgs> kContactsStatusUpdated{"contactsStatusUpdated"};
inline constexpr Event<ProfileShowcaseContactIdArgs> kContactProfileShowcaseUpdated{"contactProfileShowcaseUpdated"};
inline constexpr Event<ProfileShowcaseForContactArgs> kContactProfileShowcaseLoaded{"contactProfileShowcaseLoaded"};
// A contact's showcase that could not be had (the contact's key); the failure is logged.
inline constexpr Event<ProfileShowcaseContactIdArgs> kContactProfileShowcaseLoadFailed{"contactProfileShowcaseLoadFailed"};
inline constexpr Event<ProfileShowcaseForContactArgs> kProfileShowcaseAccountsByAddressFetched{
    "profileShowcaseAccountsByAddressFetched"};
inline constexpr Event<ContactInfoRequestArgs> kContactInfoRequestFinished{"contactInfoRequestFinished"};
inline constexpr Event<ResolvedContactArgs> kEnsResolved{"ensResolved"};
inline constexpr Event<AppendChatMessagesArgs> kAppendChatMessages{"appendChatMessages"};

}  // namespace records::contacts
