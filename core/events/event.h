// The declaration of one event of the event bus: its name and the record type its
// handlers get. Each event is declared once, in a header beside the service or
// record domain that emits it:
//
//   inline constexpr Event<CommunityArgs> kCommunityJoined{"communityJoined"};
//
// and emitted and subscribed through the declaration, so that the compiler pairs
// the name with its record:
//
//   events->emitEvent(kCommunityJoined, CommunityArgs{...});       // only a CommunityArgs (or derived)
//   m_subscriptions.on(kCommunityJoined, [](const CommunityArgs& a) { ... });
//
// A declaration is a name and a type, cheap to copy and usable in constant
// expressions. The record type may be only declared where the event is: emitting
// and subscribing need it complete.
#pragma once

#include <string_view>

template <class ArgsT>
class Event {
 public:
  using ArgsType = ArgsT;

  constexpr explicit Event(std::string_view name) : m_name(name) {}

  constexpr std::string_view name() const { return m_name; }

 private:
  std::string_view m_name;
};
