# Builds the .deb with CPack, checks its control fields, has lintian check it
# (any error or warning fails), and unpacks it into a temporary root where the
# installed-tree checks run again.
source "$(dirname "$0")/lib.sh"
here=$(dirname "$0")
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || skip "$tool not installed"
done
make_tmp
cpack --config "$UZ_BUILD_DIR/CPackConfig.cmake" -G DEB -B "$uz_tmp/out" >"$uz_tmp/cpack.log" 2>&1 \
  || { cat "$uz_tmp/cpack.log" >&2; fail "cpack"; }
debs=("$uz_tmp"/out/*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb"
deb=${debs[0]}
echo "package: ${deb##*/}"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = ultrazormi ] || fail "the package is named '$(field Package)'"
[ "$(field Section)" = games ] || fail "the package's section is '$(field Section)'"
[ "$(field Version)" = "$UZ_VERSION" ] || fail "the package's version is '$(field Version)'"
grep -Eq '^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$' <<<"$(field Maintainer)" \
  || fail "the Maintainer field '$(field Maintainer)' is not 'Name <address>'"
depends=$(field Depends)
echo "Depends: $depends"
for needed in fonts-liberation libqt6widgets6 libc6; do
  grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "the package does not depend on $needed"
done
recommends=$(field Recommends)
echo "Recommends: $recommends"
grep -Eq "(^|, )qt6-wayland( |,|$)" <<<"$recommends$depends" \
  || fail "the package neither depends on nor recommends qt6-wayland"
# The pictures are rendered at build time: the game itself needs no Qt Svg.
grep -Eq "(^|, )libqt6svg6( |,|$)" <<<"$depends" && fail "the package depends on libqt6svg6"

# Every file lies under /usr, and the programs are stripped.
dpkg-deb -c "$deb" >"$uz_tmp/contents"
awk '{ print $6 }' "$uz_tmp/contents" | grep -v '^\./$' | grep -v '^\./usr/' \
  && fail "the package installs files outside /usr"
dpkg -x "$deb" "$uz_tmp/root"
bash "$here/check-layout.sh" "$uz_tmp/root" /usr
python3 "$here/manpages.py" "$uz_tmp/root" /usr
if command -v readelf >/dev/null; then
  readelf -S "$uz_tmp/root/usr/$UZ_GAMELIBDIR/ultrazormi" | grep -q '\.debug_info' \
    && fail "the packaged game is not stripped"
fi

# lintian, with the informational tags shown; it will not run as root
# unless told.
as_root=()
[ "$(id -u)" -ne 0 ] || as_root=(--allow-root)
status=0
lintian "${as_root[@]}" --display-info --fail-on error,warning "$deb" >"$uz_tmp/lintian" 2>&1 || status=$?
cat "$uz_tmp/lintian"
[ "$status" -eq 0 ] || fail "lintian ended with status $status"
grep -Eq '^[EW]: ' "$uz_tmp/lintian" && fail "lintian reports errors or warnings"
echo "the .deb holds the complete tree"
