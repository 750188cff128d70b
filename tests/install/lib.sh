# Helpers shared by the install test scripts (sourced, not run).
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

skip() {
  echo "SKIP: $*"
  exit 77
}

# A fresh temporary directory, removed when the script ends.
uz_tmp=""
make_tmp() {
  uz_tmp=$(mktemp -d "${TMPDIR:-/tmp}/uz-install.XXXXXX")
  trap 'rm -rf -- "$uz_tmp"' EXIT
}

# Width and height of a PNG file, from its IHDR chunk.
png_size() {
  local bytes
  bytes=($(od -An -tu1 -N24 -- "$1"))
  [ "${#bytes[@]}" -eq 24 ] || return 1
  [ "${bytes[*]:0:8}" = "137 80 78 71 13 10 26 10" ] || return 1
  echo "$(( (bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19] ))x$(( (bytes[20] << 24) | (bytes[21] << 16) | (bytes[22] << 8) | bytes[23] ))"
}

# The value of a key of the [Desktop Entry] group.
desktop_value() {
  sed -n "/^\[Desktop Entry\]/,/^\[/{s/^$2=//p}" -- "$1" | head -n 1
}
