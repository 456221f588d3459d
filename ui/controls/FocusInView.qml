// Keeps the control with the keyboard focus in view inside a scrolled page: when the
// focus moves to an item of the flickable's content (by Tab, or by a click), or when
// rows that come in later lay the content out again, the flickable scrolls just enough
// for the item to show in full. Near the top of the content the whole top shows,
// headings included. Put one beside the flickable it serves.
import QtQuick

Item {
    id: keeper

    // The scrolled area: a Flickable, or a ScrollView's contentItem (which QML types as
    // an Item, hence no narrower type here).
    property var flickable: null
    // The room left above and below the focused item.
    property real margin: Theme.spacing

    readonly property Item focusedItem: Window.activeFocusItem
    onFocusedItemChanged: showFocusedItem()

    width: 0
    height: 0

    Connections {
        target: keeper.flickable
        function onContentHeightChanged() { keeper.showFocusedItem() }
    }

    function showFocusedItem() {
        const flick = flickable
        const target = focusedItem
        if (!flick || !target || !flick.contentItem) return
        let parentItem = target
        while (parentItem && parentItem !== flick.contentItem) parentItem = parentItem.parent
        if (!parentItem) return
        const top = target.mapToItem(flick.contentItem, 0, 0).y - margin
        const bottom = top + target.height + 2 * margin
        if (top < flick.contentY) flick.contentY = top < flick.height / 2 ? 0 : top
        else if (bottom > flick.contentY + flick.height)
            flick.contentY = Math.max(0, Math.min(flick.contentHeight - flick.height, bottom - flick.height))
    }
}
