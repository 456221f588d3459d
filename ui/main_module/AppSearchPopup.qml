// The app search: typing searches the messages (and the chats and communities by name)
// everywhere or in the place chosen from the location menu; the hits stand under their
// headings (Communities, Channels, Messages). Up and Down walk the hits, Enter opens the
// chosen one (a message opens its chat scrolled to it) and Escape closes the popup. A
// search the backend could not run says so instead of reading as one that found nothing.
import QtQuick
import Veltrix.Chat
import QtQuick.Controls.Basic
import QtQuick.Layouts
import "../controls"

VDialog {
    id: popup
    objectName: "appSearchPopup"

    // The app search's view (the main view's appSearchModule); none before it is made.
    property var appSearch: null
    readonly property var results: appSearch ? appSearch.resultModel : null

    // The place searched in: empty for the whole program.
    property string locationValue: ""
    property string subLocationValue: ""
    property string locationLabel: qsTr("Anywhere")

    title: qsTr("Search")
    width: parent ? Math.min(640, parent.width - 80) : 640
    height: parent ? Math.min(560, parent.height - 80) : 560
    initialFocus: searchField

    // Opens the popup searching anywhere, with the location menu as the places are now.
    function openSearch() {
        setLocation("", "", qsTr("Anywhere"), false)
        searchField.text = ""
        open()
    }

    function setLocation(location, subLocation, label, searchAgain) {
        locationValue = location
        subLocationValue = subLocation
        locationLabel = label
        if (!appSearch) return
        appSearch.setSearchLocation(location, subLocation)
        if (searchAgain) appSearch.searchMessages(searchField.text)
    }

    // The places of the location menu, one entry each: anywhere, then each place
    // followed by its chats. Their names are their owners' texts, shown with their
    // control and formatting characters as visible marks.
    function rebuildPlaces() {
        places.clear()
        places.append({ place: "", sub: "", label: qsTr("Anywhere"), nested: false })
        if (!appSearch) return
        appSearch.prepareLocationMenuModel()
        const menu = appSearch.locationMenuModel
        for (let row = 0; row < menu.rowCount(); ++row) {
            const place = menu.roleValue(row, "value")
            places.append({ place: place, sub: "", label: ShownText.line(menu.roleValue(row, "title")), nested: false })
            const chats = menu.roleValue(row, "subItems")
            for (let sub = 0; chats && sub < chats.count; ++sub)
                places.append({ place: place, sub: chats.roleValue(sub, "value"), label: ShownText.line(chats.roleValue(sub, "text")),
                                nested: true })
        }
    }

    function move(step) {
        if (resultList.count === 0) return
        resultList.currentIndex = Math.max(0, Math.min(resultList.count - 1, resultList.currentIndex + step))
        resultList.positionViewAtIndex(resultList.currentIndex, ListView.Contain)
    }

    function openCurrent() {
        if (!appSearch || !results || resultList.currentIndex < 0 || resultList.currentIndex >= resultList.count) return
        const itemId = results.roleValue(resultList.currentIndex, "itemId")
        close()
        appSearch.resultItemClicked(itemId)
    }

    ListModel { id: places }

    // Each new set of hits starts at its first.
    Connections {
        target: popup.appSearch ? popup.appSearch : null
        function onAppSearchCompleted() { resultList.currentIndex = resultList.count > 0 ? 0 : -1 }
    }

    contentItem: ColumnLayout {
        spacing: Theme.spacing

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing

            VTextField {
                id: searchField
                objectName: "appSearchInput"
                Layout.fillWidth: true
                label: qsTr("Search messages, chats and communities")
                placeholderText: qsTr("Search")
                onTextChanged: if (popup.appSearch) popup.appSearch.searchMessages(text)
                Keys.onUpPressed: popup.move(-1)
                Keys.onDownPressed: popup.move(1)
                Keys.onReturnPressed: popup.openCurrent()
                Keys.onEnterPressed: popup.openCurrent()
            }

            VButton {
                id: locationButton
                objectName: "appSearchLocationButton"
                text: popup.locationLabel
                Accessible.name: qsTr("Search in: %1").arg(popup.locationLabel)
                onClicked: {
                    popup.rebuildPlaces()
                    locationMenu.popup(locationButton, 0, locationButton.height)
                }

                Menu {
                    id: locationMenu
                    objectName: "appSearchLocationMenu"
                    onClosed: searchField.forceActiveFocus()

                    Instantiator {
                        model: places
                        delegate: VMenuItem {
                            required property string place
                            required property string sub
                            required property string label
                            required property bool nested
                            objectName: "appSearchPlace_" + (sub !== "" ? sub : place !== "" ? place : "anywhere")
                            text: (nested ? "    " : "") + label
                            onTriggered: popup.setLocation(place, sub, label, true)
                        }
                        onObjectAdded: (index, object) => locationMenu.insertItem(index, object)
                        onObjectRemoved: (index, object) => locationMenu.removeItem(object)
                    }
                }
            }
        }

        Text {
            id: status
            objectName: "appSearchStatus"
            Layout.fillWidth: true
            visible: text !== ""
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.pixelSize: Theme.smallSize
            color: popup.appSearch && popup.appSearch.searchError !== "" ? Theme.danger : Theme.mutedText
            text: !popup.appSearch ? ""
                : popup.appSearch.searchError !== "" ? qsTr("The search failed: %1").arg(popup.appSearch.searchError)
                : popup.appSearch.searching ? qsTr("Searching…")
                : searchField.text !== "" && resultList.count === 0 ? qsTr("Nothing found")
                : ""
        }

        ListView {
            id: resultList
            objectName: "appSearchResults"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: popup.results
            // Each answer resets the whole model: rows kept beyond the view for a quicker
            // scroll would be cancelled mid-creation by the next reset, with a warning.
            cacheBuffer: 0
            currentIndex: -1
            keyNavigationEnabled: false
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Search results")
            section.property: "sectionName"
            section.delegate: Text {
                required property string section
                text: ShownText.line(section)
                textFormat: Text.PlainText
                font.pixelSize: Theme.smallSize
                font.bold: true
                color: Theme.mutedText
                topPadding: 6
                bottomPadding: 2
            }

            delegate: Rectangle {
                id: row
                required property int index
                required property string itemId
                required property string title
                required property string content
                required property string badgePrimaryText
                required property string badgeSecondaryText
                // Names, places and messages come from other people.
                readonly property string shownTitle: ShownText.line(title)
                readonly property string shownContent: ShownText.lines(content)

                objectName: "appSearchResult_" + index
                width: ListView.view.width
                height: rowColumn.implicitHeight + 12
                radius: Theme.radius
                color: ListView.isCurrentItem ? Theme.selected : rowArea.containsMouse ? Theme.hover : "transparent"
                Accessible.role: Accessible.ListItem
                Accessible.name: row.shownTitle + (row.content !== "" ? ": " + row.shownContent : "")

                Column {
                    id: rowColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    spacing: 2

                    // Names and places come from users and may be long: both are cut
                    // short inside the row, the place in its middle so that its channel
                    // stays readable.
                    Row {
                        id: headRow
                        spacing: 8
                        width: parent.width
                        Text {
                            id: titleText
                            objectName: "appSearchResultTitle_" + row.index
                            width: Math.min(implicitWidth, badgeText.visible ? headRow.width / 2 : headRow.width)
                            text: row.shownTitle
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.bodySize
                            font.bold: true
                            color: Theme.text
                            elide: Text.ElideRight
                        }
                        Text {
                            id: badgeText
                            width: Math.min(implicitWidth, Math.max(0, headRow.width - titleText.width - headRow.spacing))
                            anchors.baseline: titleText.baseline
                            text: row.badgeSecondaryText !== "" ? ShownText.line(row.badgePrimaryText) + " " + ShownText.line(row.badgeSecondaryText)
                                                                : ShownText.line(row.badgePrimaryText)
                            visible: text !== ""
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.smallSize
                            color: Theme.mutedText
                            elide: Text.ElideMiddle
                        }
                    }
                    Text {
                        objectName: "appSearchResultContent_" + row.index
                        width: parent.width
                        visible: row.content !== ""
                        text: row.shownContent
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.bodySize
                        color: Theme.text
                        elide: Text.ElideRight
                        maximumLineCount: 2
                        wrapMode: Text.Wrap
                    }
                }

                MouseArea {
                    id: rowArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        resultList.currentIndex = row.index
                        popup.openCurrent()
                    }
                }
            }
        }
    }
}
