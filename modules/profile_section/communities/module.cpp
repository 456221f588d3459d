/*
 * Passes leaving and muting from the page's view to the community service, and does nothing when
 * that service is absent.
 */
#include "modules/profile_section/communities/module.h"

#include <utility>

#include "services/community/service.h"

namespace profile_section::communities {

Module::Module(AccessInterface& delegate, std::shared_ptr<community::Service> communityService)
    : PageModule(delegate, &AccessInterface::communitiesModuleDidLoad),
      m_communityService(std::move(communityService)) {
  // Made in the body, once m_communityService is set, so the view never meets a half-built module.
  makeView();
}

Module::~Module() = default;

void Module::leaveCommunity(const std::string& communityId) {
  if (m_communityService) m_communityService->leaveCommunity(communityId);
}

void Module::setCommunityMuted(const std::string& communityId, std::int64_t mutedType) {
  // `mutedType` isn't checked here; a value outside the known range reaches the service as well.
  if (m_communityService) m_communityService->setCommunityMuted(communityId, mutedType);
}

}  // namespace profile_section::communities
