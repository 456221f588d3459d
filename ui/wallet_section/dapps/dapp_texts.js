// What the dapp screens make of a dapp's texts before they show them.
.pragma library

// The payload object of a controller signal; {} for a text that does not parse.
function parsed(text) {
    try {
        const value = JSON.parse(text)
        return value !== null && typeof value === "object" ? value : {}
    } catch (e) {
        return {}
    }
}

// A dapp's image address when it may be shown: only https and local files.
function safeImage(url) {
    const text = String(url || "")
    return /^(https:\/\/|file:\/\/)/i.test(text) ? text : ""
}

// A hex challenge that holds UTF-8 text, as that text; anything else as it came.
function challengeText(challenge) {
    const text = String(challenge || "")
    if (!/^0x([0-9a-fA-F]{2})+$/.test(text)) return text
    try {
        return decodeURIComponent(text.substring(2).replace(/(..)/g, "%$1"))
    } catch (e) {
        return text
    }
}

// A short form of an address for rows: 0x1234…abcd.
function shortAddress(address) {
    const text = String(address || "")
    return text.length > 14 ? text.substring(0, 6) + "…" + text.substring(text.length - 4) : text
}

// A transaction's value in ether, read by `toEther` (the program's own reader of wei,
// which writes every decimal place) and without trailing zeros, when it is a hex quantity
// of at most 256 bits; "" for anything else, which the dialog shows as it came rather
// than as an amount the dapp did not ask for.
function etherValue(value, toEther) {
    const text = String(value || "0x0")
    if (!/^0x[0-9a-fA-F]{1,64}$/.test(text) || typeof toEther !== "function") return ""
    const ether = String(toEther(text) || "")
    return ether.indexOf(".") >= 0 ? ether.replace(/0+$/, "").replace(/\.$/, "") : ether
}
