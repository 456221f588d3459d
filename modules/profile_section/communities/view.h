// The communities page's face to QML (QML: profileSectionModule.communitiesModule):
// leaving a community and muting or unmuting one. The outcome shows through the
// community service's events (the sections follow them); nothing is answered here.
#pragma once

#include <QString>

#include "qml_bridge/bridge_object.h"

namespace profile_section::communities {

class Module;

class View : public bridge::BridgeObject {
  Q_OBJECT

 public:
  explicit View(Module& delegate, QObject* parent = nullptr);

  // Tells the module that its view is there.
  void load();

 public slots:
  void leaveCommunity(const QString& communityID);
  // `mutedType` 1 to 6 mutes for a while or for good, 7 unmutes; passed on as it is.
  void setCommunityMuted(const QString& communityID, qlonglong mutedType);

 private:
  Module& m_delegate;
};

}  // namespace profile_section::communities
