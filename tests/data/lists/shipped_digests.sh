#!/usr/bin/env bash
# data/shipped-lists.sha256 holds the digest of every list in data/ and of
# every earlier version of them in the repository's history, as
# tools/shipped-digests.sh finds them: a list changed without the file being
# brought up to date would leave players of the earlier release on it.
# Usage: shipped_digests.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
committed=$source_dir/data/shipped-lists.sha256
tmp=$(mktemp -d)
trap 'rm -rf -- "$tmp"' EXIT

[ -f "$committed" ] || { echo "FAIL: no $committed"; exit 1; }
bash "$source_dir/tools/shipped-digests.sh" "$tmp/found"
missing=$(LC_ALL=C comm -23 <(LC_ALL=C sort "$tmp/found") <(LC_ALL=C sort "$committed"))
if [ -n "$missing" ]; then
  echo "FAIL: data/shipped-lists.sha256 lacks (run tools/shipped-digests.sh):"
  echo "$missing"
  exit 1
fi
lists=$(ls "$source_dir"/data/*.dct | wc -l)
echo "$(wc -l <"$committed") digests, the $lists lists of data/ among them"
