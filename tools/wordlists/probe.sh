#!/usr/bin/env bash
# Looks up the words of a probe set (probe-fr.txt, probe-en.txt) in the lists
# of a game directory with `ultrazormi-data lookup`, and tells how many are found.
#
# Usage: tools/wordlists/probe.sh fr|en PATH/TO/ultrazormi-data [DIR]
# DIR defaults to the repository's data/. Prints every unknown word, then the count.
set -euo pipefail

lang=${1:?usage: probe.sh fr|en PATH/TO/ultrazormi-data [DIR]}
tool=${2:?usage: probe.sh fr|en PATH/TO/ultrazormi-data [DIR]}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
dir=${3:-$here/../../data}

found=0 total=0
while read -r word; do
    [[ -z $word || $word == \#* ]] && continue
    total=$((total + 1))
    if [[ $("$tool" --dir "$dir" --lang "$lang" lookup "$word") == found ]]; then
        found=$((found + 1))
    else
        echo "unknown: $word"
    fi
done <"$here/probe-$lang.txt"
echo "$lang: $found of $total found"
