#!/usr/bin/env bash
# Fails when a source of the program includes a header of a folder above its
# own. The folders from the bottom up:
#
#   model < message < common widgets < {editor, barcode_editors}
#         < {printparam, devparam, files, service} < app
#
# The common widgets live in app/ but every page builds on them (the page
# base, entry field, image button, message box, spin boxes, table, status
# line, ink gauge), so they rank below the page folders; they themselves may
# include only model/ and message/.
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
    [model]=0 [message]=10 [editor]=20 [barcode_editors]=20
    [printparam]=30 [devparam]=30 [files]=30 [service]=30
    [app]=40
    # Built on their own, beside the core: they may include none of it.
    [extern_xlsx]=-1 [resources]=-1
)
# Files of a folder that rank apart from it, by path without extension.
declare -A file_rank=(
    [app/MWidget]=15 [app/IconPushButton]=15 [app/VirLineEdit]=15 [app/TapRule]=15
    [app/MessageBox]=15 [app/MSpinBox]=15 [app/MDoubleSpinBox]=15 [app/MyTableWidget]=15
    [app/MsgLabel]=15 [app/InkMarginWidget]=15
)

# rank_of PATH: the rank of a source or header path relative to the root.
rank_of() {
    local stem="${1%.*}"
    if [[ -n "${file_rank[$stem]+set}" ]]; then
        echo "${file_rank[$stem]}"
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
    from=$(rank_of "$file")
    # Every quoted or bracketed include whose path starts with a ranked folder.
    while IFS=: read -r line target; do
        to="${target%%/*}"
        [[ -z "${rank[$to]+set}" ]] && continue
        if (($(rank_of "$target") > from)); then
            echo "$file:$line: includes $target, a layer above that of $file" >&2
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
