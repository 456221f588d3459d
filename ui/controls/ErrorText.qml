// An error line under a form; hidden while it has no text.
import QtQuick

VLabel {
    color: Theme.danger
    visible: text !== ""
    Accessible.role: Accessible.AlertMessage
}
