// A tab bar or toolbar that always stands in one row: its entries (OverflowEntry) stand
// as buttons in their order as far as the row's width allows; those that do not fit wait,
// in the same order, in a menu behind a More button at the end of the row, where a click
// or Enter triggers them as their button would. Which entries fold depends only on the
// row's width and on which entries are offered, never on the selected tab, so that no
// button moves when the selection changes. The More button is filled while the selected
// entry (the tab whose page shows) waits in its menu.
//
// A caller with a menu of its own (a community's More menu) hands it as `menu`: the
// folded entries then stand at its top, above a separator, and the More button, which
// opens it, always shows.
import QtQuick
import QtQuick.Controls.Basic

Item {
    id: row

    default property list<OverflowEntry> entries
    // The entries as one array handed whole, in place of `entries`, for a caller that makes
    // them from models: a list handed to `entries` is emptied and filled again one entry at
    // a time, each step told, and the row would lay itself out again at every step.
    property var entryList: null
    // The entries offered: `entryList` where one is handed, else `entries`.
    readonly property var offered: entryList !== null ? entryList : entries
    // A row of tabs: a tab list for assistive tools, its entries tabs.
    property bool tabs: false
    // A row of choices (filters): the menu marks the chosen entries as the row fills them.
    property bool choices: false
    property Menu menu: null
    property string moreText: qsTr("More")
    // What follows the More button's text: the mark of a menu.
    property string moreMark: " \u25be"
    property string moreAccessibleName: moreText
    // The objectName of the More button, and the narrowest it is (a symbol's may be
    // narrower than the common minimum).
    property string moreName: objectName + "More"
    property real moreMinimumWidth: 64
    property real spacing: Theme.spacing / 2
    // The entry whose button takes the keyboard focus within the focus scope around.
    property int focusIndex: -1

    readonly property Menu shownMenu: menu ? menu : ownMenu
    readonly property alias moreButton: more
    // Whether each entry's button stands in the row, and where: x of each entry, -1 for one
    // that is folded into the menu or not offered.
    readonly property var places: {
        void madeButtons
        const widths = []
        let total = 0
        let counted = 0
        for (let i = 0; i < buttons.count; ++i) {
            const button = buttons.itemAt(i)
            const entry = row.offered[i]
            const width = button && entry && entry.shown ? button.implicitWidth : -1
            widths.push(width)
            if (width >= 0) {
                total += (counted > 0 ? row.spacing : 0) + width
                ++counted
            }
        }
        const xs = widths.map(() => -1)
        const withMore = !!row.menu || total > row.width
        const room = withMore ? row.width - more.implicitWidth - row.spacing : row.width
        let x = 0
        let folding = false
        for (let i = 0; i < widths.length; ++i) {
            if (widths[i] < 0) continue
            // Once one entry folds, those after it fold too: the menu keeps the row's order.
            if (folding || x + widths[i] > room) {
                folding = true
                continue
            }
            xs[i] = x
            x += widths[i] + row.spacing
        }
        return { xs: xs, more: withMore ? x : -1 }
    }
    // The width the buttons standing in the row and the More button take.
    readonly property real usedWidth: {
        void madeButtons
        let end = 0
        for (let i = 0; i < buttons.count; ++i) {
            const button = buttons.itemAt(i)
            if (button && places.xs[i] >= 0) end = Math.max(end, places.xs[i] + button.implicitWidth)
        }
        return places.more >= 0 ? places.more + more.implicitWidth : end
    }
    readonly property bool anyFolded: foldedWhere(false)
    readonly property bool selectedFolded: foldedWhere(true)

    // Offered, and in the menu for want of room. An entry that went while the row still
    // holds its array reads no properties any more: it is none.
    function isFolded(index) {
        const entry = offered[index]
        return !!entry && entry.shown === true && places.xs[index] < 0
    }
    // Whether an entry (the selected one only, when `selected`) is folded.
    function foldedWhere(selected) {
        for (let i = 0; i < offered.length; ++i)
            if (isFolded(i) && (!selected || offered[i].selected)) return true
        return false
    }

    implicitHeight: more.implicitHeight
    implicitWidth: {
        void madeButtons
        let width = 0
        for (let i = 0; i < buttons.count; ++i) {
            const button = buttons.itemAt(i)
            const entry = row.offered[i]
            if (button && entry && entry.shown) width += button.implicitWidth + row.spacing
        }
        return row.menu ? width + more.implicitWidth : Math.max(0, width - row.spacing)
    }
    Accessible.role: tabs ? Accessible.PageTabList : Accessible.ToolBar

    // One slot for each entry offered, which its button and its menu entry stand for: a
    // new list of entries keeps the buttons and menu entries made for the one before,
    // which read the entries now at their places, and only a longer list makes more.
    ListModel {
        id: slots
    }
    function fitSlots() {
        const count = offered.length
        while (slots.count < count)
            slots.append({})
        if (slots.count > count)
            slots.remove(count, slots.count - count)
    }
    onOfferedChanged: fitSlots()
    // The entry offered at a slot, or null (for a slot that goes, whose index reads -1).
    function entryAt(index: int): OverflowEntry {
        return index >= 0 && index < offered.length ? offered[index] : null
    }

    // Counts the buttons made and let go, which the bindings above read: a button made
    // asynchronously (in a page made in slices) comes after the Repeater's count, and
    // reading itemAt tells a binding nothing.
    property int madeButtons: 0
    Repeater {
        id: buttons
        model: slots
        onItemAdded: ++row.madeButtons
        onItemRemoved: ++row.madeButtons
        delegate: VButton {
            id: entryButton
            required property int index
            readonly property OverflowEntry modelData: row.entryAt(index)
            // Waiting in the menu for want of room (for tests, which then go through it).
            readonly property bool folded: row.isFolded(index)
            // The entries go before their buttons when the row is torn down.
            objectName: modelData ? modelData.name : ""
            compact: true
            compactMinimum: modelData ? modelData.minimumWidth : 0
            readonly property bool marked: !!modelData && String(modelData.icon) !== ""
            text: marked || !modelData ? "" : modelData.text
            enabled: !!modelData && modelData.enabled
            primary: !!modelData && modelData.selected
            // A button whose slot goes reads index -1 before it goes: it takes no focus then.
            focus: index >= 0 && index === row.focusIndex
            visible: row.places.xs[index] >= 0
            x: Math.max(0, row.places.xs[index])
            height: row.height
            Accessible.name: modelData ? modelData.accessibleName : ""
            Accessible.role: row.tabs ? Accessible.PageTab : Accessible.Button
            Accessible.checked: !!modelData && modelData.selected
            onClicked: modelData.trigger()
            Loader {
                anchors.centerIn: parent
                active: entryButton.marked
                source: entryButton.marked ? entryButton.modelData.icon : ""
            }
        }
    }

    VButton {
        id: more
        objectName: row.moreName
        visible: row.places.more >= 0
        x: Math.max(0, row.places.more)
        height: row.height
        compact: true
        compactMinimum: row.moreMinimumWidth
        text: row.moreText + row.moreMark
        primary: row.selectedFolded
        Accessible.name: row.moreAccessibleName
        Accessible.role: Accessible.ButtonMenu
        onClicked: {
            row.menuFromHere = true
            row.shownMenu.popup(more, 0, more.height)
        }
    }
    // A menu that closes gives the keyboard back to More, unless what was chosen took it
    // (a dialog that opened): only focus left on the scopes around the row comes back.
    property bool menuFromHere: false
    Connections {
        target: row.shownMenu
        function onClosed() {
            if (!row.menuFromHere) return
            row.menuFromHere = false
            const focused = row.Window.activeFocusItem
            let around = focused === null
            for (let at = more.parent; at && !around; at = at.parent)
                around = at === focused
            if (around && more.visible) more.forceActiveFocus()
        }
    }

    Menu {
        id: ownMenu
        objectName: row.objectName + "Menu"
    }
    // The folded entries as menu entries, at the top of the menu shown.
    Instantiator {
        id: menuEntries
        active: false
        model: slots
        delegate: VMenuItem {
            required property int index
            readonly property OverflowEntry modelData: row.entryAt(index)
            objectName: modelData ? modelData.name + "MenuEntry" : ""
            text: modelData ? modelData.menuText : ""
            visible: row.isFolded(index)
            // The menu's arrow keys step over disabled entries only: a hidden one is disabled
            // too, so that Down never lands on an entry that stands in the row.
            enabled: !!modelData && modelData.enabled && row.isFolded(index)
            checkable: row.tabs || row.choices
            checked: !!modelData && modelData.selected
            Accessible.name: modelData ? modelData.accessibleName : ""
            // A checkable entry checks itself on a click: the entry's own state holds.
            onTriggered: {
                checked = Qt.binding(() => !!modelData && modelData.selected)
                modelData.trigger()
            }
        }
        onObjectAdded: (index, object) => row.shownMenu.insertItem(index, object)
    }
    // Between the folded entries and the entries of the caller's own menu.
    Component {
        id: separatorComponent
        MenuSeparator {
            visible: row.anyFolded
            height: visible ? implicitHeight : 0
        }
    }
    // The menu that holds the entries and the separator now; a section view shown for
    // another section (a community after the chats) changes the menu handed.
    property Menu holder: null
    property MenuSeparator separator: null
    function placeMenuEntries() {
        menuEntries.active = false
        if (separator && holder) holder.removeItem(separator)
        separator = null
        holder = shownMenu
        menuEntries.active = true
        if (row.menu) {
            separator = separatorComponent.createObject(row)
            row.menu.insertItem(slots.count, separator)
        }
    }
    onShownMenuChanged: if (holder) placeMenuEntries()
    Component.onCompleted: {
        fitSlots()
        placeMenuEntries()
    }
}
