// The network page of the settings section: how many peers the messaging node is
// connected to, fetched when the page asks for it. Its load reports
// `orvaneNetworkModuleDidLoad` to the section.
#pragma once

#include <memory>

#include "modules/profile_section/network/view.h"
#include "modules/profile_section/page_module.h"

namespace general { class Service; }

namespace profile_section::orvane_network {

class Module : public PageModule<Module, View> {
 public:
  Module(AccessInterface& delegate, std::shared_ptr<general::Service> generalService);
  ~Module() override;

  // Fetches the count into the view; a failure shows as -1 or as the view's error.
  void refreshPeerCount();

 private:
  std::shared_ptr<general::Service> m_generalService;
};

}  // namespace profile_section::orvane_network
