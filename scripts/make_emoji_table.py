#!/usr/bin/env python3
"""Writes the emoji picker's table, qml_bridge/emoji_table.txt, from the Unicode emoji
test file that the Debian package unicode-data installs (scripts/setup.sh).

The table keeps the fully-qualified emoji in their Unicode order, without the skin-tone
variants and without the component group (the picker offers the base emoji): a line
"@<group>" opens each group, then one line "<emoji>\t<name>" for each emoji.

    python3 scripts/make_emoji_table.py [/usr/share/unicode/emoji/emoji-test.txt]
"""
import os
import re
import sys

SOURCE = "/usr/share/unicode/emoji/emoji-test.txt"
SKIN_TONES = set(range(0x1F3FB, 0x1F400))
SKIPPED_GROUPS = {"Component"}


def main() -> None:
    source = sys.argv[1] if len(sys.argv) > 1 else SOURCE
    target = os.path.join(os.path.dirname(__file__), "..", "qml_bridge", "emoji_table.txt")
    version = ""
    lines = [
        "# The emoji the picker offers, by group in Unicode's order: \"@<group>\" opens a group,",
        "# then \"<emoji>\\t<name>\" a line. Written by scripts/make_emoji_table.py; do not edit.",
    ]
    group = None
    with open(source, encoding="utf-8") as text:
        for line in text:
            line = line.rstrip("\n")
            if line.startswith("# Version:"):
                version = line.split(":", 1)[1].strip()
            match = re.match(r"# group: (.+)", line)
            if match:
                group = match.group(1).strip()
                if group not in SKIPPED_GROUPS:
                    lines.append("@" + group)
                continue
            if not line or line.startswith("#") or group in SKIPPED_GROUPS:
                continue
            codes, rest = line.split(";", 1)
            status, comment = rest.split("#", 1)
            if status.strip() != "fully-qualified":
                continue
            points = [int(c, 16) for c in codes.split()]
            if SKIN_TONES.intersection(points):
                continue
            # The comment reads "<emoji> E<version> <name>".
            name = re.match(r"\s*\S+\s+E\d+\.\d+\s+(.+)", comment).group(1).strip()
            lines.append("".join(chr(p) for p in points) + "\t" + name)
    if version:
        lines.insert(2, "# Unicode emoji " + version + ".")
    with open(target, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
