#!/usr/bin/env bash
# Fails when a source of the program includes a header of a folder above its
# own. The folders from the bottom up:
#
#   model < message < app's common widgets < {editor, barcode_editors}
#         < {printparam, devparam, files, service} < app
#
# The common widgets live in app/ but are what every page is built from (page
# base, image button, message box, entry fields, spin boxes, table, status
# line, ink gauge, the page codes, the stand-in of a page not built yet and
# the helper that places a child page; the text sizes, the eliding choice
# box and the wrapping label): the files named in common_widgets below rank apart from
# the rest of app/, between message/ and the editor, and so include nothing
# above message/ themselves.
#
# Folders of one rank may include each other: the editor page creates the
# barcode and data-file panels, and they build on its panel base. tests/,
# tools/ and bench/ stand outside the order and are not checked; a source in
# any other top-level folder fails, so that a new folder gets its place here
# first.
#
# Usage: check-layers.sh [source root], by default the checkout this script is in.
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"

declare -A rank=(
    [model]=0 [message]=1 [common_widgets]=2 [editor]=3 [barcode_editors]=3
    [printparam]=4 [devparam]=4 [files]=4 [service]=4
    [app]=5
    # Built on their own, beside the core: they may include none of it.
    [extern_xlsx]=-1 [resources]=-1
)
outside=" tests tools bench "
# Paths without their extension (.h and .cpp alike).
common_widgets=" app/IconPushButton app/InkMarginWidget app/MDoubleSpinBox app/MessageBox app/MSpinBox
 app/MsgLabel app/MWidget app/MyTableWidget app/PictureTable app/TapRule app/TextSize app/VirLineEdit
 app/WrappingLabel "
# The settings pages' frame and button row, field rows, input states and choice boxes.
common_widgets+=" app/ChoiceBox app/ElidingComboBox app/PageForm app/PageFrame app/PageInputs "
# The page codes, the stand-in of a page not built yet and the child-page helper.
common_widgets+=" app/ChildPage app/Interface_enum "

# The rank key of a path: its top folder, or common_widgets for those files.
layer_of() {
    local path="$1"
    if [[ "$common_widgets" == *[[:space:]]"${path%.*}"[[:space:]]* ]]; then
        echo common_widgets
    else
        echo "${path%%/*}"
    fi
}

status=0
while IFS= read -r -d '' file; do
    folder="${file%%/*}"
    [[ "$outside" == *" $folder "* ]] && continue
    if [[ "$file" != */* || -z "${rank[$folder]+set}" ]]; then
        echo "$file: folder '${folder}' has no place in the layer order" >&2
        status=1
        continue
    fi
    from="$(layer_of "$file")"
    # Every quoted or bracketed include whose path starts with a ranked folder.
    while IFS=: read -r line target; do
        to="$(layer_of "$target")"
        [[ -z "${rank[$to]+set}" ]] && continue
        if ((rank[$to] > rank[$from])); then
            echo "$file:$line: includes $target, a layer above ${from}" >&2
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
