// The rows of the three contact showcase models: one showcased community, collectible or
// asset (by its key), one account, one social link, each with its place in the showcase.
#pragma once

#include <QString>

#include <cstdint>

namespace profile_contacts {

struct ShowcaseContactGenericItem {
  QString showcaseKey;
  std::int64_t showcasePosition = 0;
};

struct ShowcaseContactAccountItem {
  QString address;
  QString name;
  QString emoji;
  QString colorId;
  std::int64_t showcasePosition = 0;
};

struct ShowcaseContactSocialLinkItem {
  QString url;
  QString text;
  std::int64_t showcasePosition = 0;
};

}  // namespace profile_contacts
