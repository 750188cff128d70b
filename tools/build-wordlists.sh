#!/usr/bin/env bash
# Rebuilds the 29 word lists under data/ from Debian's word packages.
#
# Usage: tools/build-wordlists.sh [PATH/TO/ultrazormi-data]
#
# Without an argument the tool is looked for in the build folders of the
# repository (build/ first). The words are chosen by tools/wordlists/select-words.py
# (its header tells the rules) and written by `ultrazormi-data build`, which
# folds, sorts and splits them into the files of their ranges; `check` then
# validates the result before it replaces the lists in data/.
# The output depends only on the versions of the source packages, printed at
# the end: the same versions give the same files, byte for byte.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
packages=(hunspell-fr-classical mythes-fr dict-freedict-eng-fra scowl wordnet-base)

tool=${1:-}
if [[ -z $tool ]]; then
    for candidate in "$root"/build/src/tool/ultrazormi-data "$root"/build*/src/tool/ultrazormi-data; do
        if [[ -x $candidate ]]; then tool=$candidate; break; fi
    done
fi
if [[ -z $tool || ! -x $tool ]]; then
    echo "build-wordlists: ultrazormi-data not found; build it or pass its path" >&2
    exit 2
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=; [[ $(id -u) -ne 0 ]] && sudo=sudo
    $sudo apt-get update
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
# fr.dic is shipped by every variant of the French dictionary; the lists are
# made from the classical one.
owner=$(dpkg-query -S /usr/share/hunspell/fr.dic | cut -d: -f1)
if [[ $owner != hunspell-fr-classical ]]; then
    echo "build-wordlists: /usr/share/hunspell/fr.dic comes from $owner, not hunspell-fr-classical" >&2
    exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/lists"

for lang in fr en; do
    python3 "$root/tools/wordlists/select-words.py" "$lang" >"$work/$lang.txt"
    "$tool" --dir "$work/lists" --lang "$lang" build "$work/$lang.txt" >"$work/$lang.counts"
done
"$tool" --dir "$work/lists" check

mkdir -p "$root/data"
rm -f "$root"/data/d[fa][567]_*.dct
cp "$work"/lists/*.dct "$root/data/"

for lang in fr en; do
    total=$(awk -F'\t' '{ n += $2 } END { print n }' "$work/$lang.counts")
    echo "$lang: $total words"
    sed 's/^/  /' "$work/$lang.counts"
done
echo "sources:"
dpkg-query -W -f='  ${Package} ${Version}\n' "${packages[@]}"
