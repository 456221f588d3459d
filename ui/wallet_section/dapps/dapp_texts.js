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

// A dapp's image address when it may be shown: only https and image data. A local
// file, plain http or any other scheme is never loaded for a dapp.
function safeImage(url) {
    const text = String(url || "")
    return /^(https:\/\/[^\s]|data:image\/)/i.test(text) ? text : ""
}

// The transaction a dapp sent as JSON text: its object, or null for a text that is no
// JSON object (an array, a number, nothing at all), which holds no transaction.
function transactionOf(text) {
    try {
        const value = JSON.parse(String(text))
        return value !== null && typeof value === "object" && !Array.isArray(value) ? value : null
    } catch (e) {
        return null
    }
}

// How long a text is as a person reads it: its characters (code points, so that a
// character outside the first plane counts once) and its lines (none for no text).
function textSize(text) {
    const value = String(text || "")
    let characters = 0
    let lines = value.length > 0 ? 1 : 0
    for (let i = 0; i < value.length; ++i) {
        const unit = value.charCodeAt(i)
        // The second half of a surrogate pair belongs to the character before it.
        if (unit >= 0xDC00 && unit <= 0xDFFF && i > 0) {
            const before = value.charCodeAt(i - 1)
            if (before >= 0xD800 && before <= 0xDBFF) continue
        }
        ++characters
        if (unit === 10) ++lines
    }
    return { characters: characters, lines: lines }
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

// A hex quantity as a transaction carries it: "0x" and 1 to 64 hex digits.
function isQuantity(text) {
    return typeof text === "string" && /^0x[0-9a-fA-F]{1,64}$/.test(text)
}

// The quantity fields of a transaction that a dapp may set, in the order the dialog
// names them.
const quantityFields = ["value", "gas", "gasLimit", "gasPrice", "maxFeePerGas", "maxPriorityFeePerGas", "nonce"]

// The first field of a transaction that is there but no hex quantity, or whose data is
// not hex bytes ("data"); "" when every field reads.
function badField(tx) {
    const fields = tx || {}
    for (let i = 0; i < quantityFields.length; ++i) {
        const name = quantityFields[i]
        if (fields[name] !== undefined && fields[name] !== null && !isQuantity(fields[name])) return name
    }
    const data = dataOf(fields)
    if (data !== "" && !/^0x([0-9a-fA-F]{2})*$/.test(data)) return "data"
    return ""
}

// The transaction's data as the dapp wrote it ("data", else "input"); "" for none.
function dataOf(tx) {
    const fields = tx || {}
    const data = fields.data !== undefined && fields.data !== null ? fields.data : fields.input
    return data === undefined || data === null ? "" : String(data)
}

// What the dialog says of the data: its size in bytes, its first 32 bytes in hex ("…"
// after them when there is more) and the method selector (the first four bytes) of a
// contract call; size 0 for no data. Only for data that `badField` lets through.
function dataFacts(tx) {
    const data = dataOf(tx)
    const digits = /^0x([0-9a-fA-F]{2})*$/.test(data) ? data.substring(2).toLowerCase() : ""
    const size = digits.length / 2
    return {
        size: size,
        head: size === 0 ? "" : "0x" + digits.substring(0, 64) + (size > 32 ? "…" : ""),
        selector: size >= 4 ? "0x" + digits.substring(0, 8) : ""
    }
}
