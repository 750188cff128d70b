# Installs the built project into a fresh staging root, as a packager would.
source "$(dirname "$0")/lib.sh"
rm -rf -- "$UZ_STAGE"
DESTDIR=$UZ_STAGE cmake --install "$UZ_BUILD_DIR" --prefix "$UZ_PREFIX" >/dev/null \
  || fail "cmake --install into $UZ_STAGE"
(cd "$UZ_STAGE" && find . -mindepth 1 | LC_ALL=C sort)
