#!/usr/bin/env bash
# The include check refuses a private Qt header wherever a source includes
# one, and passes the same tree without it. Usage: private-qt-refused.sh
# <check-layers.sh>
set -uo pipefail
check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/message" "$tree/tests/message"

status=0
for include in '<QtGui/private/qfontengine_p.h>' '<private/qrawfont_p.h>' '"qpainter_p.h"'; do
    for file in message/Glyphs.cpp tests/message/tst_glyphs.cpp; do
        rm -f "$tree/message/"* "$tree/tests/message/"*
        printf '#include <QRawFont>\n' > "$tree/message/Glyphs.cpp"
        printf '#include "message/Glyphs.h"\n' > "$tree/tests/message/tst_glyphs.cpp"
        printf '#include %s\n' "$include" >> "$tree/$file"
        if bash "$check" "$tree" >/dev/null 2>&1; then
            echo "not refused: $include in $file" >&2
            status=1
        fi
    done
done
rm -f "$tree/message/"* "$tree/tests/message/"*
printf '#include <QRawFont>\n#include <QtGui/QPainter>\n' > "$tree/message/Glyphs.cpp"
printf '#include "message/Glyphs.h"\n' > "$tree/tests/message/tst_glyphs.cpp"
if ! bash "$check" "$tree" >/dev/null 2>&1; then
    echo "a tree of public headers only refused" >&2
    status=1
fi
exit "$status"
