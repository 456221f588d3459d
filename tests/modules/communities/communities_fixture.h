// The communities portal's module over the community service and the fake backend,
// with a main module that only records what the portal asks of it.
#pragma once

#include <QSignalSpy>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

#include "modules/communities/module.h"
#include "modules/communities/view.h"
#include "modules/main_module/io_interface.h"
#include "tests/services/community/community_fixture.h"

namespace communities_test {

// The sections the portal switches between, and what it set as the community to spectate.
class SectionsLog : public main_module::AccessInterface {
 public:
  QString getActiveSectionId() const override { return active; }
  void setActiveSectionById(const QString& sectionId) override {
    active = sectionId;
    calls << "active " + sectionId;
  }
  void setCommunityIdToSpectate(const QString& communityId, const QString& channelUuid) override {
    calls << "spectate " + communityId + " " + channelUuid;
  }
  void updateRequestToJoinState(const QString& sectionId, int state) override {
    calls << "requestState " + sectionId + " " + QString::number(state);
  }
  void communitiesModuleDidLoad() override { ++portalLoads; }
  QStringList take() { return std::exchange(calls, {}); }

  int portalLoads = 0;

  QString active;
  QStringList calls;
};

class CommunitiesModuleTest : public CommunityServiceTest {
 protected:
  void SetUp() override {
    CommunityServiceTest::SetUp();
    module = std::make_unique<communities::Module>(events, sections,
                                                   communities::Module::Services{service, chatService, pool});
  }
  void TearDown() override {
    module.reset();
    CommunityServiceTest::TearDown();
  }
  communities::View& view() { return module->view(); }

  SectionsLog sections;
  std::unique_ptr<communities::Module> module;
};

}  // namespace communities_test
