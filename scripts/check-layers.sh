#!/usr/bin/env bash
# Fails when a source of the program includes a header of a folder above its
# own. The folders from the bottom up:
#
#   model < message < common widgets < {editor, barcode_editors}
#         < {printparam, devparam, files, service} < app
#
# The common widgets are the files of app/ that every page builds on (page
# base, entry field, image button, boxes, status line, spin boxes, table,
# ink gauge, the page codes by which pages ask for another page); they rank
# below the first pages, the rest of app/ (the main window and what only it
# uses) above the last.
# Folders of one rank may include each other: the editor page creates the
# barcode and data-file panels, and they build on its panel base. tests/, tools/ and bench/ stand
# outside the order and are not checked; a source in any other top-level
# folder fails, so that a new folder gets its place here first.
#
# Usage: check-layers.sh [source root], by default the checkout this script is in.
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"

declare -A rank=(
    [model]=0 [message]=1 [editor]=3 [barcode_editors]=3
    [printparam]=4 [devparam]=4 [files]=4 [service]=4
    [app]=5
    # Built on their own, beside the core: they may include none of it.
    [extern_xlsx]=-1 [resources]=-1
)
# The common widgets, by file stem (header and source alike).
widgets_rank=2
common_widgets=" app/IconPushButton app/InkMarginWidget app/Interface_enum app/MDoubleSpinBox app/MessageBox
    app/MsgLabel app/MSpinBox app/MWidget app/MyTableWidget app/TapRule app/VirLineEdit "

# rank_of PATH: the rank of a file by its folder, or of a common widget.
rank_of() {
    local stem="${1%.*}"
    if [[ "$common_widgets" == *[[:space:]]"$stem"[[:space:]]* ]]; then
        echo "$widgets_rank"
    else
        echo "${rank[${1%%/*}]}"
    fi
}
outside=" tests tools bench "

status=0
while IFS= read -r -d '' file; do
    folder="${file%%/*}"
    [[ "$outside" == *" $folder "* ]] && continue
    if [[ "$file" != */* || -z "${rank[$folder]+set}" ]]; then
        echo "$file: folder '${folder}' has no place in the layer order" >&2
        status=1
        continue
    fi
    # Every quoted or bracketed include whose path starts with a ranked folder.
    while IFS=: read -r line target; do
        to="${target%%/*}"
        [[ -z "${rank[$to]+set}" ]] && continue
        if (($(rank_of "$target") > $(rank_of "$file"))); then
            echo "$file:$line: includes $target, a layer above its own" >&2
            status=1
        fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]+/[^">]+[">]' "$file" \
             | sed -E 's@^([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]+)[">].*@\1:\2@')
done < <(find . -mindepth 1 \( -name '.*' -o -name 'build*' \) -prune -o -type f \
              \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -printf '%P\0' | sort -z)

if ((status == 0)); then
    echo "includes go down only"
fi
exit "$status"
