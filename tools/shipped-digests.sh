#!/usr/bin/env bash
# Writes data/shipped-lists.sha256: the SHA-256 digest and file name of every
# word list shipped so far, that is of every version of data/*.dct in the
# history of the repository and of the lists now in data/. The launcher reads
# it to tell a list that a player never changed from one the player did.
#
# Usage: tools/shipped-digests.sh [OUTPUT]   (default: data/shipped-lists.sha256)
# Digests already in the file are kept, so a list of an earlier release stays
# known even where the history is not at hand (a source tarball). The output
# is sorted: the same lists give the same file.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-$root/data/shipped-lists.sha256}
work=$(mktemp)
trap 'rm -f "$work"' EXIT

[[ -f $out ]] && grep -E '^[0-9a-f]{64}  d[fa][567]_[a-z]{2}\.dct$' "$out" >>"$work" || true
if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
    for commit in $(git -C "$root" log --format=%H -- data); do
        git -C "$root" ls-tree "$commit" data/ | while read -r _ type blob path; do
            name=${path#data/}
            [[ $type == blob && $name =~ ^d[fa][567]_[a-z]{2}\.dct$ ]] || continue
            echo "$(git -C "$root" cat-file blob "$blob" | sha256sum | cut -d' ' -f1)  $name"
        done
    done >>"$work"
fi
for list in "$root"/data/d[fa][567]_*.dct; do
    echo "$(sha256sum <"$list" | cut -d' ' -f1)  ${list##*/}"
done >>"$work"
LC_ALL=C sort -u -k2,2 -k1,1 "$work" >"$out"
