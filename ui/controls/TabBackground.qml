// What a tab shows behind its title: a tint while it is the tab in front, a lighter one
// under the pointer, and otherwise nothing, so that every title reads on the page's own
// colour; a ring while the tab has the keyboard.
import QtQuick
import QtQuick.Templates as T

Rectangle {
    // The tab it is the background of.
    required property T.AbstractButton button

    radius: Theme.radius
    color: button.checked ? Theme.selected : button.hovered ? Theme.hover : "transparent"
    border.width: button.activeFocus ? 2 : 0
    border.color: Theme.focus
}
