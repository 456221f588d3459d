// Keeps the control with the keyboard focus in view inside a scrolled page: when the
// focus moves to an item of the flickable's content (by Tab, or by a click), when rows
// that come in later lay the content out again, or when the part of the page in view
// shrinks (a banner or wrapping tabs above it take height), the flickable scrolls just
// enough for the item to show in full. Near the top of the content the whole top shows,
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
    onFocusedItemChanged: showNowAndWhenLaidOut()

    // A layout places its items only when the next frame is made, possibly after the
    // content's height changed: a position measured before then can be stale and leave
    // the item below the part in view, where a press reaches nothing. So the item is
    // shown at once and again once the next frame has laid the content out.
    property bool laidOutCheckPending: false

    width: 0
    height: 0

    Connections {
        target: keeper.flickable
        function onContentHeightChanged() { keeper.showNowAndWhenLaidOut() }
        function onHeightChanged() { keeper.showNowAndWhenLaidOut() }
    }
    Connections {
        target: keeper.Window.window
        // Emitted once the frame's layouts are done, before it is drawn.
        function onAfterAnimating() {
            if (!keeper.laidOutCheckPending) return
            keeper.laidOutCheckPending = false
            keeper.showFocusedItem()
        }
    }

    function showNowAndWhenLaidOut() {
        showFocusedItem()
        laidOutCheckPending = true
        if (Window.window) Window.window.update()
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
