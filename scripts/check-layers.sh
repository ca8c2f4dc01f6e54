#!/usr/bin/env bash
# Fails when a source of the program includes a header of a folder above its
# own, or any source includes a private Qt header. The folders from the bottom up:
#
#   model < message < widgets < editor < barcode_editors
#         < {printparam, devparam, files, service} < app
#
# The barcode and data-file panels build on the editor's panel base, so
# barcode_editors ranks above editor; whoever builds the editor page adds
# them to it. Folders of one rank may include each other. tests/, tools/ and
# bench/ stand outside the order and are not checked; a source in any other
# top-level folder fails, so that a new folder gets its place here first.
#
# Usage: check-layers.sh [source root], by default the checkout this script is in.
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"

declare -A rank=(
    [model]=0 [message]=1 [widgets]=2 [editor]=3 [barcode_editors]=4
    [printparam]=5 [devparam]=5 [files]=5 [service]=5
    [app]=6
    # Built on their own, beside the core: they may include none of it.
    [extern_xlsx]=-1 [resources]=-1
)
outside=" tests tools bench "

status=0
# Every source, each checked for a place in the order.
mapfile -d '' files < <(find . -mindepth 1 \( -name '.*' -o -name 'build*' \) -prune -o -type f \
                             \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -printf '%P\0' | sort -z)
checked=()
for file in "${files[@]}"; do
    folder="${file%%/*}"
    [[ "$outside" == *" $folder "* ]] && continue
    if [[ "$file" != */* || -z "${rank[$folder]+set}" ]]; then
        echo "$file: folder '${folder}' has no place in the layer order" >&2
        status=1
        continue
    fi
    checked+=("$file")
done

# Every quoted or bracketed include whose path starts with a ranked folder,
# read in one pass: file, line and included path.
if ((${#checked[@]})); then
    while IFS=: read -r file line target; do
        from="${file%%/*}"
        to="${target%%/*}"
        [[ -z "${rank[$to]+set}" ]] && continue
        if ((rank[$to] > rank[$from])); then
            echo "$file:$line: includes $target, a layer above ${from}" >&2
            status=1
        fi
    done < <(grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]+/[^">]+[">]' "${checked[@]}" \
             | sed -E 's@^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]+)[">].*@\1:\2:\3@')
fi

# The model layer builds with Qt Core and Network only and the message layer
# without Qt Widgets, so a plain <QWidget> is not found there; a header named
# with its module's folder would be: refused here.
declare -A qtModules=([model]="QtGui|QtWidgets" [message]="QtWidgets")
for folder in "${!qtModules[@]}"; do
    [[ -d "$folder" ]] || continue
    if grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*<(${qtModules[$folder]})/" "$folder" >&2; then
        echo "$folder: includes a Qt module its layer does not link" >&2
        status=1
    fi
done

# Qt's public API only: a private header (its name ends in _p.h, in a
# module's private folder) ties the build to one patch release of Qt and the
# program to a layout Qt may change in any. Every source, tests, tools and
# benchmarks too.
if ((${#files[@]})); then
    if grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]*/)?(private/[^">]*|[^">/]*_p\.h)[">]' \
            "${files[@]}" >&2; then
        echo "includes a private Qt header: only Qt's public API is used" >&2
        status=1
    fi
fi

if ((status == 0)); then
    echo "includes go down only"
fi
exit "$status"
