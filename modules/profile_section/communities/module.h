// The communities page of the settings section: it hands leaving and muting a community
// to the community service, which logs its own failures and announces what changed.
// It follows no events; its load reports `communitiesModuleDidLoad` to the section.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "modules/profile_section/communities/view.h"
#include "modules/profile_section/page_module.h"

namespace community { class Service; }

namespace profile_section::communities {

class Module : public PageModule<Module, View> {
 public:
  Module(AccessInterface& delegate, std::shared_ptr<community::Service> communityService);
  ~Module() override;

  void leaveCommunity(const std::string& communityId);
  void setCommunityMuted(const std::string& communityId, std::int64_t mutedType);

 private:
  std::shared_ptr<community::Service> m_communityService;
};

}  // namespace profile_section::communities
