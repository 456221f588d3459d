// What the contacts service's files share: its log topic and the helpers it emits its
// events with.
#pragma once

#include <memory>
#include <string>

#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "records/contacts/contact_event_args.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"

namespace contacts::service_detail {

const vlog::Logger kLog{"contacts-service"};

inline global::UserProfile& profile() { return *global::getUserProfile(); }
inline std::string userPubKey() { return profile().getPubKey().toStdString(); }

template <class A, class T>
void emitShared(EventEmitter& events, Event<A> event, std::shared_ptr<T> args) {
  events.emitEvent(event, *args);
}

inline void emitContact(EventEmitter& events, Event<records::contacts::ContactArgs> event, const std::string& contactId) {
  auto args = std::make_shared<records::contacts::ContactArgs>();
  args->contactId = contactId;
  emitShared(events, event, args);
}

}  // namespace contacts::service_detail
