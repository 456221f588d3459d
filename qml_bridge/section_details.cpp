/*
 * Copies three fields out of a section row and signals just those that changed.
 */
#include "qml_bridge/section_details.h"

namespace bridge {

SectionDetails::SectionDetails(QObject* parent) : BridgeObject(parent) {}

void SectionDetails::setActiveSectionData(const SectionItem& item) {
  // The comparisons must run before the assignments, which overwrite the old values. If only
  // joined goes from false to true, joinedChanged is the one signal sent.
  const bool idDiffers = m_id != item.id;
  const bool joinedDiffers = m_joined != item.joined;
  const bool typeDiffers = m_sectionType != item.sectionType;
  m_id = item.id;
  m_joined = item.joined;
  m_sectionType = item.sectionType;
  if (idDiffers) emit idChanged();
  if (joinedDiffers) emit joinedChanged();
  if (typeDiffers) emit sectionTypeChanged();
}

QString SectionDetails::getId() const {
  BRIDGE_SLOT { return m_id; };
}

qlonglong SectionDetails::getSectionType() const {
  BRIDGE_SLOT { return qlonglong(m_sectionType); };
}

bool SectionDetails::getJoined() const {
  BRIDGE_SLOT { return m_joined; };
}

}  // namespace bridge
