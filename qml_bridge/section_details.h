// The active section as QML sees it: id, section type and joined. Its values change
// only through setActiveSectionData; all three are stored before the first signal, so a
// handler of any of them sees the whole new state.
#pragma once

#include <QString>

#include "qml_bridge/bridge_object.h"
#include "qml_bridge/section_item.h"

namespace bridge {

class SectionDetails : public BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString id READ getId NOTIFY idChanged FINAL)
  Q_PROPERTY(qlonglong sectionType READ getSectionType NOTIFY sectionTypeChanged FINAL)
  Q_PROPERTY(bool joined READ getJoined NOTIFY joinedChanged FINAL)

 public:
  explicit SectionDetails(QObject* parent = nullptr);

  void setActiveSectionData(const SectionItem& item);

 signals:
  void idChanged();
  void sectionTypeChanged();
  void joinedChanged();

 public slots:
  QString getId() const;
  qlonglong getSectionType() const;
  bool getJoined() const;

 private:
  QString m_id;
  SectionType m_sectionType = SectionType::LoadingSection;
  bool m_joined = false;
};

}  // namespace bridge
