// The GIF picker of the chat input: trending GIFs, a search as the user types, the
// recent and the favourite GIFs, shown in three columns that fill evenly. A click (or
// Enter) on a GIF picks it; the star adds it to the favourites or takes it out. When
// the provider cannot be reached, or none is set up, the picker says why. Escape
// closes it. Pictures load only from https or file addresses.
pragma ComponentBehavior: Bound
import QtQuick
import Veltrix.Chat
import QtQuick.Controls.Basic
import "../controls"

Popup {
    id: picker
    objectName: "gifPicker"

    // The GIF module's view; null leaves the picker empty.
    property var gifs: null
    // The list shown: "trending", "search", "recents" or "favorites".
    property string list: "trending"
    // A GIF was picked: its address (medium rendition).
    signal picked(string url)

    width: 480
    height: 420
    padding: Theme.spacing
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    // The backend's error text names methods and codes: the user reads why in plain
    // words instead.
    function errorWords(error) {
        if (!error) return ""
        if (error.indexOf("not configured") >= 0) return qsTr("No GIF provider is set up")
        if (error.indexOf("timed out") >= 0) return qsTr("The GIF provider did not answer in time")
        return qsTr("GIFs could not be loaded. Try again later.")
    }
    function show(which) {
        if (!gifs) return
        list = which
        if (which === "trending") gifs.getTrendingsGifs()
        else if (which === "recents") gifs.getRecentsGifs()
        else if (which === "favorites") gifs.getFavoritesGifs()
    }
    function pick(id, url) {
        if (!gifs) return
        gifs.addToRecentsGif(id)
        picked(url)
        close()
    }
    function picture(url) {
        return url.startsWith("https://") || url.startsWith("file:") ? url : ""
    }

    onOpened: {
        search.clear()
        show("trending")
        search.forceActiveFocus()
    }

    // A search starts once the user pauses typing, so that each word is one request.
    Timer {
        id: typing
        interval: 300
        onTriggered: {
            if (!picker.gifs) return
            if (search.text.trim() === "") {
                if (picker.list === "search") picker.show("trending")
            } else {
                picker.list = "search"
                picker.gifs.searchGifs(search.text)
            }
        }
    }

    // Refills the favourites after the star's click has finished with its cell.
    Timer {
        id: reloadFavorites
        interval: 0
        onTriggered: picker.show("favorites")
    }

    background: Rectangle {
        radius: Theme.radius
        color: Theme.surface
        border.color: Theme.border
    }

    contentItem: Column {
        spacing: Theme.spacing / 2

        Row {
            spacing: Theme.spacing / 2
            VTextField {
                id: search
                objectName: "gifSearchField"
                width: 170
                placeholderText: qsTr("Search GIFs")
                onTextChanged: typing.restart()
            }
            VButton {
                objectName: "gifTrendingButton"
                text: qsTr("Trending")
                compact: true
                onClicked: { search.clear(); picker.show("trending") }
            }
            VButton {
                objectName: "gifRecentsButton"
                text: qsTr("Recent")
                compact: true
                onClicked: picker.show("recents")
            }
            VButton {
                objectName: "gifFavoritesButton"
                text: qsTr("Favourites")
                compact: true
                onClicked: picker.show("favorites")
            }
        }

        ErrorText {
            objectName: "gifErrorText"
            width: parent.width
            wrapMode: Text.Wrap
            text: picker.gifs ? picker.errorWords(picker.gifs.gifError) : qsTr("GIFs are not available")
        }

        BusyIndicator {
            objectName: "gifLoadingIndicator"
            visible: !!picker.gifs && picker.gifs.gifLoading
            running: visible
            width: 32
            height: 32
            Accessible.name: qsTr("Loading GIFs")
        }

        ScrollView {
            width: parent.width
            height: picker.availableHeight - y
            clip: true

            Row {
                spacing: Theme.spacing / 2
                Repeater {
                    model: picker.gifs ? [picker.gifs.gifColumnA, picker.gifs.gifColumnB, picker.gifs.gifColumnC] : []
                    delegate: Column {
                        id: column
                        required property var modelData
                        required property int index
                        objectName: "gifColumn" + "ABC"[column.index]
                        width: (picker.availableWidth - 2 * Theme.spacing) / 3
                        spacing: Theme.spacing / 2
                        Repeater {
                            model: column.modelData
                            delegate: Item {
                                id: cell
                                required property string id
                                required property string url
                                required property string tinyUrl
                                required property string title
                                objectName: "gif_" + cell.id
                                width: column.width
                                height: Math.max(60, preview.implicitHeight > 0
                                                 ? preview.implicitHeight * width / Math.max(1, preview.implicitWidth) : 60)
                                Rectangle {
                                    anchors.fill: parent
                                    color: Theme.background
                                    radius: Theme.radius
                                }
                                // The picture is what the send button shows.
                                ToolButton {
                                    id: open
                                    objectName: "gifSend_" + cell.id
                                    anchors.fill: parent
                                    padding: 0
                                    background: Item {}
                                    contentItem: AnimatedImage {
                                        id: preview
                                        fillMode: Image.PreserveAspectFit
                                        source: picker.picture(cell.tinyUrl)
                                        asynchronous: true
                                    }
                                    Accessible.name: cell.title !== "" ? qsTr("Send GIF %1").arg(ShownText.line(cell.title)) : qsTr("Send GIF")
                                    Keys.onReturnPressed: open.clicked()
                                    Keys.onEnterPressed: open.clicked()
                                    onClicked: picker.pick(cell.id, cell.url)
                                }
                                // The star stands on the picture's corner on a backing of its
                                // own, so that it reads on a picture of any colour.
                                IconButton {
                                    id: star
                                    // Read again whenever the favourites may have changed.
                                    property bool favorite: false
                                    property bool overlapOk: true
                                    objectName: "gifStar_" + cell.id
                                    anchors.top: parent.top
                                    anchors.right: parent.right
                                    anchors.margins: 2
                                    background: Rectangle {
                                        radius: height / 2
                                        color: star.down || star.hovered ? Theme.hover : Theme.surface
                                        opacity: 0.9
                                        border.width: star.activeFocus ? 2 : 1
                                        border.color: star.activeFocus ? Theme.focus : Theme.border
                                    }
                                    glyph: star.favorite ? "\u2605" : "\u2606"
                                    text: star.favorite ? qsTr("Remove from favourites") : qsTr("Add to favourites")
                                    Component.onCompleted: star.favorite = picker.gifs.isFavorite(cell.id)
                                    onClicked: {
                                        picker.gifs.toggleFavoriteGif(cell.id, false)
                                        star.favorite = picker.gifs.isFavorite(cell.id)
                                        // The favourites on screen show the change once this cell is done.
                                        if (picker.list === "favorites") reloadFavorites.restart()
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
