// The one check of a typed account address: "0x" and 40 hexadecimal digits, in any
// case. The send form and the saved addresses form both ask it before they hand an
// address on.
.pragma library

function isAddress(text) {
    return /^0x[0-9a-fA-F]{40}$/.test(text)
}
