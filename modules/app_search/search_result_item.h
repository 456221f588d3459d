// One hit of the app search: a community, a chat or a message, with the texts QML
// shows for it. Held by value in the results model.
#pragma once

#include <QString>

#include <utility>

namespace app_search {

struct SearchResultItem {
  SearchResultItem() = default;
  SearchResultItem(QString itemId, QString content, QString time, QString titleId, QString title,
                   QString sectionName, QString image, QString color, QString badgePrimaryText,
                   QString badgeSecondaryText, QString badgeImage, QString badgeIconColor, bool isUserIcon,
                   qlonglong colorId)
      : itemId(std::move(itemId)),
        content(std::move(content)),
        time(std::move(time)),
        titleId(std::move(titleId)),
        title(std::move(title)),
        sectionName(std::move(sectionName)),
        image(std::move(image)),
        color(std::move(color)),
        badgePrimaryText(std::move(badgePrimaryText)),
        badgeSecondaryText(std::move(badgeSecondaryText)),
        badgeImage(std::move(badgeImage)),
        badgeIconColor(std::move(badgeIconColor)),
        isUserIcon(isUserIcon),
        colorId(colorId) {}

  QString itemId;
  QString content;
  QString time;
  QString titleId;
  QString title;
  QString sectionName;
  QString image;
  QString color;
  QString badgePrimaryText;
  QString badgeSecondaryText;
  QString badgeImage;
  QString badgeIconColor;
  // No hit draws its badge as a letter identicon; the field is here for the role.
  bool badgeIsLetterIdenticon = false;
  bool isUserIcon = false;
  qlonglong colorId = 0;
};

}  // namespace app_search
