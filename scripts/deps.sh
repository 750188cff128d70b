#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages-<set>.txt that are
# missing, through sudo when not root. Usage: scripts/deps.sh play|test
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
set_name=${1:?play or test}
mapfile -t wanted < <(grep -hv '^\s*#' "$here/packages-play.txt" \
  $( [ "$set_name" = test ] && echo "$here/packages-test.txt" ) | tr -s ' \t' '\n' | sed '/^$/d')
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
