// An interface whose main document does not load: the type below does not exist.
import QtQuick

NoSuchWindowType {
}
