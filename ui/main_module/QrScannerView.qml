// The QR Scanner section: reads a QR code from an image file or from the clipboard's image
// and acts on what it reads. A chat key starts a chat with its owner, an account address
// opens Send with it as the recipient, and a link of the program's own opens where it
// leads. A web link opens only when the person clicks Open; anything else is shown as
// plain text to copy, and never opened.
import QtQuick
import QtQuick.Dialogs
import Veltrix.Chat
import "../controls"

FocusScope {
    id: scannerView
    objectName: "qrScannerView"

    // The main module's view (QML: mainModule).
    required property MainModuleView mainModule
    readonly property alias reader: reader

    // Send with this recipient, which the window opens on the wallet page.
    signal sendRequested(string address)

    // What the file dialog and the paste button call.
    function readFile(url) {
        reader.readFile(url)
        act()
    }
    function readClipboard() {
        reader.readClipboard()
        act()
    }
    function act() {
        switch (reader.kind) {
        case QrScanner.ChatKey:
            mainModule.activateVeltrixDeepLink("veltrix-app://p/" + ChatKeys.toPublicKey(reader.target))
            break
        case QrScanner.Address:
            sendRequested(reader.target)
            break
        case QrScanner.AppLink:
            mainModule.activateVeltrixDeepLink(reader.target)
            break
        default:
            break
        }
    }

    function kindText(kind) {
        switch (kind) {
        case QrScanner.ChatKey: return qsTr("Chat key: the chat with its owner opened")
        case QrScanner.Address: return qsTr("Account address: Send opened with it as the recipient")
        case QrScanner.AppLink: return qsTr("Veltrix link: opened where it leads")
        case QrScanner.WebLink: return qsTr("Web link: it opens in your browser only if you choose Open")
        case QrScanner.Text: return qsTr("Text")
        default: return ""
        }
    }
    function problemText(problem) {
        switch (problem) {
        case QrScanner.NoCode: return qsTr("No QR code found in the picture.")
        case QrScanner.NotAnImage: return qsTr("This file is not a picture.")
        case QrScanner.TooLarge: return qsTr("The picture is too large to read.")
        case QrScanner.NoClipboardImage: return qsTr("The clipboard holds no picture. Copy a picture of a QR code first.")
        default: return ""
        }
    }

    QrScanner { id: reader }

    // Opened from the bar, the section takes the keyboard on its first control.
    Component.onCompleted: chooseButton.forceActiveFocus(Qt.TabFocusReason)

    FileDialog {
        id: fileDialog
        objectName: "qrScannerFileDialog"
        title: qsTr("Choose a picture of a QR code")
        fileMode: FileDialog.OpenFile
        nameFilters: [qsTr("Pictures (*.png *.jpg *.jpeg *.gif *.bmp *.webp)"), qsTr("All files (*)")]
        onAccepted: scannerView.readFile(selectedFile)
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(560, parent.width - 2 * Theme.padding)
        spacing: Theme.spacing

        VLabel {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            color: Theme.mutedText
            text: qsTr("Read a QR code from a picture. A chat key starts a chat, an account address opens Send, and a Veltrix link opens where it leads.")
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spacing
            VButton {
                id: chooseButton
                objectName: "qrScannerChooseFile"
                primary: true
                focus: true
                text: qsTr("Choose a picture…")
                onClicked: fileDialog.open()
            }
            VButton {
                objectName: "qrScannerPaste"
                text: qsTr("Paste a picture")
                Accessible.name: qsTr("Read the picture on the clipboard")
                onClicked: scannerView.readClipboard()
            }
        }

        ErrorText {
            objectName: "qrScannerProblem"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: scannerView.problemText(reader.problem)
        }

        Rectangle {
            objectName: "qrScannerResult"
            visible: reader.kind !== QrScanner.Nothing
            width: parent.width
            height: resultColumn.implicitHeight + 2 * Theme.padding
            radius: Theme.radius
            color: Theme.surface
            border.color: Theme.border

            Column {
                id: resultColumn
                anchors.fill: parent
                anchors.margins: Theme.padding
                spacing: Theme.spacing

                VLabel {
                    objectName: "qrScannerKind"
                    width: parent.width
                    font.bold: true
                    text: scannerView.kindText(reader.kind)
                }
                // What the code holds, as written by whoever made it: plain text with its
                // control and direction characters shown.
                TextEdit {
                    id: shownText
                    objectName: "qrScannerText"
                    width: parent.width
                    text: ShownText.lines(reader.text)
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAnywhere
                    color: Theme.text
                    font.pixelSize: Theme.bodySize
                    Accessible.role: Accessible.StaticText
                    Accessible.name: qsTr("Read from the code: %1").arg(text)
                }
                // The text itself, for the clipboard.
                TextEdit {
                    id: copiedText
                    visible: false
                    text: reader.text
                    textFormat: TextEdit.PlainText
                }
                Row {
                    spacing: Theme.spacing
                    VButton {
                        objectName: "qrScannerCopy"
                        compact: true
                        text: qsTr("Copy")
                        Accessible.name: qsTr("Copy the text of the code")
                        onClicked: {
                            copiedText.selectAll()
                            copiedText.copy()
                            copiedText.deselect()
                        }
                    }
                    VButton {
                        objectName: "qrScannerOpenLink"
                        visible: reader.kind === QrScanner.WebLink
                        compact: true
                        text: qsTr("Open")
                        Accessible.name: qsTr("Open the link in your browser")
                        onClicked: if (/^https?:\/\/\S+$/i.test(reader.target)) Qt.openUrlExternally(reader.target)
                    }
                }
            }
        }
    }
}
