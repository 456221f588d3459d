// What a person would see wrong in a window as it stands, found by walking its item
// tree: shown controls, texts and pictures that overlap a shown sibling (a plain item or
// a layout counts by the box around what it holds), that stand past the window, are cut
// by a clipping item along a direction it does not scroll, or spill out of the control
// they are in, and texts cut short with an ellipsis where no cut is meant. Scroll bars,
// busy indicators, popups (each a layer of its own), a control's background and an item
// raised over its siblings (z above 0: a banner, a list's header) stand over by design.
//
// Items opt out in QML, each for a reason a reader can see at the item:
//   property bool overlapOk: true  the item is meant to stand over its siblings or across
//                                  its control's edge (a badge on an icon's corner, a
//                                  placeholder over an empty field);
//   property bool elideOk: true    on a text, or on the control it is the label of, whose
//                                  words come from elsewhere (other people's names and
//                                  messages in list rows): cutting them short is meant.
#pragma once

#include <QRectF>
#include <QStringList>

class QQuickItem;
class QQuickWindow;

namespace ui_test {

// One line per problem, naming the item by its type, objectName, text and the named items
// around it; empty when the window shows nothing wrong.
QStringList layoutProblems(QQuickWindow* window);
// The same for the items under `root`, in a window of the scene rectangle `window`.
QStringList layoutProblems(QQuickItem* root, const QRectF& window);

}  // namespace ui_test
