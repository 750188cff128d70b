#!/usr/bin/env bash
# Rebuilds the 29 word lists under data/ and the sets of valid words under
# resources/words/ from Debian's word packages.
#
# Usage: tools/build-wordlists.sh [PATH/TO/ultrazormi-data]
#        tools/build-wordlists.sh --valid-words-only
#
# The valid words (every word a proposal may be, beyond the common words of
# the lists) are chosen by tools/wordlists/accepted-words.py from hunspell-fr
# and SCOWL, with the recent everyday words of tools/wordlists/recent-LANG.txt;
# --valid-words-only rebuilds them alone, with hunspell-tools,
# hunspell-fr-classical and scowl, and leaves the lists as they are.
#
# Without an argument the tool is looked for in the build folders of the
# repository (build/ first). The words are chosen by tools/wordlists/select-words.py
# (its header tells the rules) and written by `ultrazormi-data build`, which
# folds, sorts and splits them into the files of their ranges; `check` then
# validates the result before it replaces the lists in data/.
# The output depends only on the versions of the source packages, printed at
# the end: the same versions give the same files, byte for byte.
# Besides the packages below it needs python3 and script (util-linux).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
packages=(hunspell hunspell-tools hunspell-fr-classical tesseract-ocr tesseract-ocr-fra
          dict-freedict-fra-eng dict-freedict-eng-fra mythes-fr
          scowl wordnet-base pocketsphinx-en-us sphinxbase-utils)

valid_only=
if [[ ${1:-} == --valid-words-only ]]; then
    valid_only=1
    packages=(hunspell hunspell-tools hunspell-fr-classical scowl)
    shift
fi
tool=${1:-}
if [[ -n $valid_only ]]; then
    :
elif [[ -z $tool ]]; then
    for candidate in "$root"/build/src/tool/ultrazormi-data "$root"/build*/src/tool/ultrazormi-data; do
        if [[ -x $candidate ]]; then tool=$candidate; break; fi
    done
fi
if [[ -z $valid_only && ( -z $tool || ! -x $tool ) ]]; then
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

# French: the forms that unmunch expands from the dictionary (the selection
# keeps only those that hunspell itself analyses), and the word list of the
# French OCR model, a sample of the words of real text.
unmunch /usr/share/hunspell/fr.dic /usr/share/hunspell/fr.aff >"$work/fr-forms.txt" 2>/dev/null

# The valid words, 5 then 6 then 7 letters, each length in order: embedded in
# the program (src/core/dictionary/CMakeLists.txt), read at the first proposal
# that the list lacks.
accepted="$root/tools/wordlists/accepted-words.py"
mkdir -p "$root/resources/words"
python3 "$accepted" fr --forms "$work/fr-forms.txt" >"$work/valid-fr.txt"
python3 "$accepted" en >"$work/valid-en.txt"
for lang in fr en; do
    cp "$work/valid-$lang.txt" "$root/resources/words/$lang.txt"
    echo "valid words, $lang: $(awk '{ n[length($0)]++ } END { printf "%d of 5 letters, %d of 6, %d of 7", n[5], n[6], n[7] }' "$work/valid-$lang.txt")"
done
if [[ -n $valid_only ]]; then
    echo "sources:"
    dpkg-query -W -f='  ${Package} ${Version}\n' "${packages[@]}"
    exit 0
fi
combine_tessdata -u /usr/share/tesseract-ocr/5/tessdata/fra.traineddata "$work/fra." >/dev/null 2>&1
dawg2wordlist "$work/fra.lstm-unicharset" "$work/fra.lstm-word-dawg" "$work/fr-ocr.txt" >/dev/null 2>&1
# English: the unigrams of the pocketsphinx language model, in ARPA text. The
# converter stops on an assertion once it reaches the bigrams; writing into a
# file, it would lose the unflushed end of the unigrams, so it writes through
# a terminal (script), where every line is flushed at once. The selection
# checks that all the unigrams came through.
script -qec "sphinx_lm_convert -i /usr/share/pocketsphinx/model/en-us/en-us.lm.bin -o /dev/stdout -ofmt arpa" \
    /dev/null </dev/null | tr -d '\r' >"$work/en-us.arpa" || true

select="$root/tools/wordlists/select-words.py"
python3 "$select" fr --forms "$work/fr-forms.txt" --ocr-words "$work/fr-ocr.txt" >"$work/fr.txt"
python3 "$select" en --unigrams "$work/en-us.arpa" >"$work/en.txt"
for lang in fr en; do
    "$tool" --dir "$work/lists" --lang "$lang" build "$work/$lang.txt" >"$work/$lang.counts"
done
"$tool" --dir "$work/lists" check

mkdir -p "$root/data"
rm -f "$root"/data/d[fa][567]_*.dct
cp "$work"/lists/*.dct "$root/data/"
# The launcher replaces a player's list that is still one shipped before.
"$root/tools/shipped-digests.sh"

for lang in fr en; do
    total=$(awk -F'\t' '{ n += $2 } END { print n }' "$work/$lang.counts")
    echo "$lang: $total words"
    sed 's/^/  /' "$work/$lang.counts"
done
echo "sources:"
dpkg-query -W -f='  ${Package} ${Version}\n' "${packages[@]}"
