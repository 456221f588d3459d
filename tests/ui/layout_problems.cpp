#include "tests/ui/layout_problems.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <optional>
#include <vector>

namespace ui_test {

namespace {

// Less than this many pixels of overlap or overhang is rounding, not something one sees.
constexpr qreal kSlack = 1.5;

// Kinds of item that stand over their siblings by design, whatever the screen:
const char* const kStandOver[][2] = {
    {"QQuickScrollBar", "a scroll bar stands over the edge of the view it scrolls"},
    {"QQuickScrollIndicator", "a scroll indicator stands over the edge of the view it scrolls"},
    {"QQuickBusyIndicator", "a busy indicator stands over what is still coming"},
    {"QQuickPopupItem", "a popup stands over the window in the overlay layer"},
    {"QQuickOverlay", "the overlay layer holds the popups over the whole window"},
};

// Stands over its siblings by design: one of the kinds above, or an item raised over them
// (z above 0: banners and toasts over a section, a list's header over its rows).
bool standsOverByDesign(const QQuickItem* item) {
  return item->z() > 0 || std::any_of(std::begin(kStandOver), std::end(kStandOver),
                                      [item](const auto& kind) { return item->inherits(kind[0]); });
}

bool isText(const QQuickItem* item) { return item->inherits("QQuickText"); }
bool isImage(const QQuickItem* item) { return item->inherits("QQuickImage"); }
bool isField(const QQuickItem* item) { return item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"); }
bool isControl(const QQuickItem* item) { return item->inherits("QQuickControl"); }
// What a person reads or clicks: texts, pictures, fields and controls. Plain items,
// rectangles and layouts only hold or frame these.
bool isContent(const QQuickItem* item) { return isText(item) || isImage(item) || isField(item) || isControl(item); }

bool flag(const QQuickItem* item, const char* name) { return item && item->property(name).toBool(); }

QString typeName(const QObject* object) {
  QString name = QString::fromLatin1(object->metaObject()->className());
  for (const char* cut : {"_QMLTYPE_", "_QML_"})
    if (const qsizetype at = name.indexOf(QLatin1String(cut)); at > 0) name.truncate(at);
  if (name.startsWith(QLatin1String("QQuick"))) name.remove(0, 6);
  return name;
}

// "walletPage/assetsView: Label #balanceText "1.75 ETH"": the item's type, name and text,
// after the nearest named items around it.
QString describe(const QQuickItem* item) {
  QString out = typeName(item);
  if (!item->objectName().isEmpty()) out += " #" + item->objectName();
  const QString text = item->property("text").toString().simplified();
  if (!text.isEmpty()) out += " \"" + (text.size() > 40 ? text.left(39) + QChar(0x2026) : text) + '"';
  QStringList around;
  for (const QQuickItem* up = item->parentItem(); up && around.size() < 3; up = up->parentItem())
    if (!up->objectName().isEmpty()) around.prepend(up->objectName());
  return around.isEmpty() ? out : around.join('/') + ": " + out;
}

QString box(const QRectF& r) {
  return QStringLiteral("(%1,%2 %3x%4)").arg(qRound(r.x())).arg(qRound(r.y())).arg(qRound(r.width())).arg(qRound(r.height()));
}

// The part of the item a person sees drawn, in scene coordinates: a text's words and a
// picture's painted image where they stand in the item, a control or field whole.
std::optional<QRectF> drawnRect(const QQuickItem* item) {
  if (item->width() <= 0 || item->height() <= 0) return std::nullopt;
  QRectF local(0, 0, item->width(), item->height());
  if (isText(item)) {
    const qreal w = item->property("contentWidth").toReal();
    const qreal h = item->property("contentHeight").toReal();
    if (item->property("text").toString().isEmpty() || w <= 0 || h <= 0) return std::nullopt;
    const qreal left = item->property("leftPadding").toReal();
    const qreal top = item->property("topPadding").toReal();
    const qreal roomW = item->width() - left - item->property("rightPadding").toReal();
    const qreal roomH = item->height() - top - item->property("bottomPadding").toReal();
    const int hAlign = item->property("effectiveHorizontalAlignment").toInt();
    const int vAlign = item->property("verticalAlignment").toInt();
    const qreal x = left + ((hAlign & Qt::AlignRight) ? roomW - w : (hAlign & Qt::AlignHCenter) ? (roomW - w) / 2 : 0);
    const qreal y = top + ((vAlign & Qt::AlignBottom) ? roomH - h : (vAlign & Qt::AlignVCenter) ? (roomH - h) / 2 : 0);
    local = QRectF(x, y, w, h);
  } else if (isImage(item)) {
    const qreal w = item->property("paintedWidth").toReal();
    const qreal h = item->property("paintedHeight").toReal();
    if (w <= 0 || h <= 0) return std::nullopt;
    const int hAlign = item->property("horizontalAlignment").toInt();
    const int vAlign = item->property("verticalAlignment").toInt();
    const qreal x = (hAlign & Qt::AlignLeft) ? 0 : (hAlign & Qt::AlignRight) ? item->width() - w : (item->width() - w) / 2;
    const qreal y = (vAlign & Qt::AlignTop) ? 0 : (vAlign & Qt::AlignBottom) ? item->height() - h : (item->height() - h) / 2;
    local = QRectF(x, y, w, h);
  }
  return item->mapRectToScene(local);
}

// A rectangle that cuts what is drawn inside it: the window, an item that clips, or a
// scrolling view's viewport, which may cut its content along the directions it scrolls.
struct Bound {
  QRectF rect;
  const QQuickItem* by = nullptr;  // null: the window
  bool scrollsX = false;
  bool scrollsY = false;
  bool clips = true;
};

struct Context {
  std::vector<Bound> bounds;
  const QQuickItem* control = nullptr;  // the nearest control around
  QRectF controlRect;
  bool overlapOk = false;  // an item around is meant to stand over things
};

class Walk {
 public:
  explicit Walk(QStringList& out) : m_out(out) {}

  // Checks the item, its children as siblings, and below; gives what the item and those
  // under it show: the box around their seen content.
  __attribute__((no_sanitize("vptr"))) QRectF visit(QQuickItem* item, const Context& around) {
    if (!item->isVisible() || item->opacity() <= 0) return {};
    QRectF shows;
    std::optional<QRectF> drawn;
    if (isContent(item) && (drawn = drawnRect(item)) && seen(*drawn, around)) {
      checkBounds(item, *drawn, around);
      if (isText(item)) checkElided(item, around);
      shows = *drawn;
    }
    const QList<QQuickItem*> children = item->childItems();
    if (children.isEmpty()) return shows;
    Context inside = around;
    inside.overlapOk = around.overlapOk || flag(item, "overlapOk");
    if (isControl(item)) {
      inside.control = item;
      inside.controlRect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }
    const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    if (item->inherits("QQuickFlickable")) {
      // Content may lie past a scrolling view along the directions it scrolls.
      const int direction = item->property("flickableDirection").toInt();
      const bool autoDirection = direction == 0;
      Bound view{rect, item,
                 direction == 1 || direction == 3 ||
                     (autoDirection && qAbs(item->property("contentWidth").toReal() - item->width()) > kSlack),
                 direction == 2 || direction == 3 ||
                     (autoDirection && qAbs(item->property("contentHeight").toReal() - item->height()) > kSlack),
                 item->clip()};
      // A view that clips is the only thing that cuts its content: anything beyond it that
      // cuts the view is told about the view.
      if (item->clip()) inside.bounds.clear();
      inside.bounds.push_back(view);
      inside.control = nullptr;  // its content is bounded by the view, not by a control around
    } else if (item->clip()) {
      inside.bounds = {Bound{rect, item}};
    }
    const QQuickItem* background =
        isControl(item) ? qvariant_cast<QQuickItem*>(item->property("background")) : nullptr;
    std::vector<std::pair<const QQuickItem*, QRectF>> siblings;
    for (QQuickItem* child : children) {
      if (child == background) {
        // A control's background frames it and may reach past its edge (a shadow, a ring).
        Context frame = inside;
        frame.overlapOk = true;
        shows |= visit(child, frame);
        continue;
      }
      const QRectF childShows = visit(child, inside);
      shows |= childShows;
      if (!childShows.isEmpty() && !flag(child, "overlapOk") && !standsOverByDesign(child))
        siblings.emplace_back(child, childShows);
    }
    // Popups open over one another in the overlay, each a layer of its own.
    if (!inside.overlapOk && !item->inherits("QQuickOverlay")) checkSiblings(siblings);
    if (item->clip()) shows &= rect;
    return shows;
  }

 private:
  // Seen at all: something of it lies inside everything that cuts it.
  static bool seen(const QRectF& drawn, const Context& around) {
    QRectF left = drawn;
    for (const Bound& b : around.bounds)
      if (b.clips) left = left.intersected(b.rect);
    return left.width() > kSlack && left.height() > kSlack;
  }

  void checkBounds(const QQuickItem* item, const QRectF& drawn, const Context& around) {
    for (const Bound& b : around.bounds) {
      const bool pastX = drawn.left() < b.rect.left() - kSlack || drawn.right() > b.rect.right() + kSlack;
      const bool pastY = drawn.top() < b.rect.top() - kSlack || drawn.bottom() > b.rect.bottom() + kSlack;
      if (b.clips && (!pastX || b.scrollsX) && (!pastY || b.scrollsY)) continue;
      if (!b.clips && !pastX && !pastY) continue;
      if (!b.by)
        report(item, "stands past the window's edge " + box(drawn));
      else if (b.clips)
        report(item, "is cut by " + describe(b.by) + ' ' + box(drawn) + " in " + box(b.rect));
      else
        report(item, "spills out of the view " + describe(b.by) + ' ' + box(drawn) + " of " + box(b.rect));
      return;
    }
    if (around.control && !around.overlapOk && !flag(item, "overlapOk") && !standsOverByDesign(item)) {
      const QRectF& c = around.controlRect;
      if (drawn.left() < c.left() - kSlack || drawn.right() > c.right() + kSlack || drawn.top() < c.top() - kSlack ||
          drawn.bottom() > c.bottom() + kSlack)
        report(item, "stands out of its control " + describe(around.control) + ' ' + box(drawn) + " of " + box(c));
    }
  }

  void checkElided(const QQuickItem* text, const Context& around) {
    if (text->property("elide").toInt() == Qt::ElideNone || !text->property("truncated").toBool()) return;
    if (flag(text, "elideOk") || flag(around.control, "elideOk")) return;
    report(text, "is cut short");
  }

  // Children of one parent, each with what it shows, that overlap one another.
  void checkSiblings(const std::vector<std::pair<const QQuickItem*, QRectF>>& shown) {
    for (std::size_t i = 0; i < shown.size(); ++i)
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        const QRectF both = shown[i].second.intersected(shown[j].second);
        if (both.width() > kSlack && both.height() > kSlack)
          report(shown[i].first,
                 "overlaps " + describe(shown[j].first) + ' ' + box(shown[i].second) + " and " + box(shown[j].second));
      }
  }

  void report(const QQuickItem* item, const QString& what) { m_out << describe(item) + ' ' + what; }

  QStringList& m_out;
};

}  // namespace

QStringList layoutProblems(QQuickItem* root, const QRectF& window) {
  QStringList out;
  if (!root) return out;
  Context top;
  top.bounds.push_back(Bound{window});
  Walk(out).visit(root, top);
  out.removeDuplicates();
  return out;
}

QStringList layoutProblems(QQuickWindow* window) {
  if (!window) return {QStringLiteral("no window")};
  return layoutProblems(window->contentItem(), QRectF(0, 0, window->width(), window->height()));
}

}  // namespace ui_test
