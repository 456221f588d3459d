// A new token permission of a community: what it grants and the token (with its amount)
// one must hold, and for a view or post grant the channels it opens. The fields stand in
// four, two or one column as the page's width allows.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Veltrix.Chat
import "../../controls"
import "../../community_tokens"

Rectangle {
    id: editorBox
    objectName: "newPermissionEditor"

    // The section's module (its chat section view), which saves a permission and lists
    // the channels; the communities portal's view, whose token lists a new permission
    // names a token of.
    required property var sectionModule
    required property var portal
    // What a new permission may grant: { text, value } rows.
    required property var grantChoices
    // The page's width, which sets the columns of the fields.
    required property real pageWidth

    // A decimal amount of whole tokens in the token's smallest unit ("1.5" with 18
    // decimals is "1500000000000000000"); empty for a text that is no such amount.
    function baseUnits(amount, decimals) {
        const match = /^([0-9]+)(?:\.([0-9]+))?$/.exec(amount.trim())
        if (!match) return ""
        const fraction = match[2] !== undefined ? match[2] : ""
        if (fraction.length > decimals) return ""
        const digits = (match[1] + fraction.padEnd(decimals, "0")).replace(/^0+/, "")
        return digits === "" ? "" : digits
    }

    // The chat ids of the channels ticked for a new channel grant, in the order ticked.
    property var chosenChannels: []
    readonly property bool channelGrant: newGrantBox.currentValue === PermissionType.CanView
                                         || newGrantBox.currentValue === PermissionType.CanViewAndPost
    function chooseChannel(chatId, chosen) {
        const others = chosenChannels.filter(id => id !== chatId)
        chosenChannels = chosen ? others.concat([chatId]) : others
    }

    function savePermission() {
        const token = newTokenBox.currentIndex >= 0 ? tokenChoices.rows[newTokenBox.currentIndex] : null
        const amount = token ? baseUnits(newAmountField.text, token.collectible ? 0 : token.decimals) : ""
        if (!sectionModule || !token || amount === "") return
        if (channelGrant && chosenChannels.length === 0) return
        saveNote.text = ""
        sectionModule.createOrEditCommunityTokenPermission("", Number(newGrantBox.currentValue),
            JSON.stringify([{ key: token.key, type: token.collectible ? TokenType.ERC721 : TokenType.ERC20,
                              amount: amount, symbol: token.symbol, name: token.name }]),
            channelGrant ? chosenChannels.join(",") : "", false)
    }

    implicitHeight: editor.implicitHeight + 2 * Theme.spacing
    radius: Theme.radius
    color: Theme.surface
    border.width: 1
    border.color: Theme.border

    TokenListChoices {
        id: tokenChoices
        assets: editorBox.portal ? editorBox.portal.tokenList : null
        collectibles: editorBox.portal ? editorBox.portal.collectiblesModel : null
        chooser: newTokenBox
    }
    Connections {
        target: editorBox.sectionModule
        ignoreUnknownSignals: true
        function onPermissionSavedSuccessfully() { saveNote.text = qsTr("Permission saved") }
        function onErrorSavingPermissionChanged() {
            if (editorBox.sectionModule.errorSavingPermission !== "")
                saveNote.text = editorBox.sectionModule.errorSavingPermission
        }
    }

    ColumnLayout {
        id: editor
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.spacing
        spacing: 6

        Text {
            text: qsTr("New permission")
            textFormat: Text.PlainText
            font.pixelSize: Theme.bodySize
            font.bold: true
            color: Theme.text
        }
        // The fields in one row where the page is wide enough for all four, two by
        // two in a narrower page, one above another in the narrowest (a phone-wide
        // window). Beside others a field keeps its own width; in one column the
        // choosers and the amount take the column's width.
        GridLayout {
            id: editorFields
            objectName: "newPermissionFields"
            readonly property real fourColumnsWidth: newGrantBox.Layout.minimumWidth + newTokenBox.Layout.minimumWidth
                + newAmountField.implicitWidth + saveNewPermission.implicitWidth + 3 * columnSpacing
            readonly property real twoColumnsWidth: Math.max(newGrantBox.Layout.minimumWidth, newAmountField.implicitWidth)
                + Math.max(newTokenBox.Layout.minimumWidth, saveNewPermission.implicitWidth) + columnSpacing
            readonly property bool oneColumn: columns === 1
            // The fields' width: the page's, less its margins and the editor's. It
            // is read from the page, which anchors size, and not from the layouts
            // around the grid: a grid whose columns change while its parent
            // layout lays it out keeps its cells where they were.
            readonly property real fieldsWidth: editorBox.pageWidth - 2 * Theme.padding - 2 * Theme.spacing
            columns: fieldsWidth >= fourColumnsWidth ? 4 : fieldsWidth >= twoColumnsWidth ? 2 : 1
            columnSpacing: Theme.spacing / 2
            rowSpacing: 6
            Layout.fillWidth: true
            ComboBox {
                id: newGrantBox
                objectName: "newPermissionGrantBox"
                textRole: "text"
                valueRole: "value"
                model: editorBox.grantChoices
                Accessible.name: qsTr("What the permission grants")
                Layout.minimumWidth: 190
                Layout.fillWidth: editorFields.columns < 4
            }
            ComboBox {
                id: newTokenBox
                objectName: "newPermissionTokenBox"
                model: tokenChoices.rows.map(t => t.label)
                Accessible.name: qsTr("Token to hold")
                Layout.fillWidth: true
                Layout.minimumWidth: 140
                Layout.maximumWidth: editorFields.oneColumn ? editor.width : 280
            }
            VTextField {
                id: newAmountField
                objectName: "newPermissionAmountField"
                label: qsTr("Amount to hold")
                placeholderText: label
                implicitWidth: 120
                Layout.fillWidth: editorFields.columns < 4
                Keys.onReturnPressed: editorBox.savePermission()
                Keys.onEnterPressed: editorBox.savePermission()
            }
            VButton {
                id: saveNewPermission
                objectName: "saveNewPermissionButton"
                text: qsTr("Add")
                implicitWidth: 92
                enabled: newTokenBox.currentIndex >= 0 && newAmountField.text.trim() !== ""
                         && (!editorBox.channelGrant || editorBox.chosenChannels.length > 0)
                         && !(editorBox.sectionModule && editorBox.sectionModule.permissionSaveInProgress)
                onClicked: editorBox.savePermission()
            }
        }
        // The channels a view or post grant applies to: the section's channel rows.
        Flow {
            objectName: "newPermissionChannels"
            visible: editorBox.channelGrant
            spacing: Theme.spacing / 2
            Layout.fillWidth: true
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Channels the permission applies to")
            Repeater {
                // The channels only: the categories' rows are left out by the model.
                model: RowFilterModel {
                    sourceModel: editorBox.sectionModule ? editorBox.sectionModule.model : null
                    roleValues: ({ isCategory: false })
                }
                delegate: CheckBox {
                    id: channelBox
                    required property string itemId
                    required property string name
                    objectName: "newPermissionChannel_" + itemId
                    text: "#" + ShownText.line(name)
                    checked: editorBox.chosenChannels.indexOf(itemId) >= 0
                    onToggled: editorBox.chooseChannel(itemId, checked)
                    Keys.onReturnPressed: editorBox.savePermission()
                    Keys.onEnterPressed: editorBox.savePermission()
                    Accessible.name: qsTr("Channel %1").arg(ShownText.line(name))
                    contentItem: Text {
                        text: channelBox.text
                        textFormat: Text.PlainText
                        font: channelBox.font
                        color: Theme.text
                        elide: Text.ElideRight
                        verticalAlignment: Text.AlignVCenter
                        leftPadding: channelBox.indicator.width + channelBox.spacing
                    }
                }
            }
        }
        Text {
            id: saveNote
            objectName: "newPermissionNote"
            visible: text !== ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.smallSize
            color: Theme.mutedText
            Layout.fillWidth: true
        }
    }
}
