# Validates the installed desktop entry or AppStream metainfo with the
# freedesktop tools, when they are present.
# Usage: validate.sh desktop|metainfo [<file instead of the installed one>
#        [<element the file must hold>...]]
source "$(dirname "$0")/lib.sh"
share=$UZ_STAGE$UZ_PREFIX/$UZ_DATADIR
case $1 in
  desktop)
    command -v desktop-file-validate >/dev/null || skip "desktop-file-validate not installed"
    file=${2:-$share/applications/$UZ_APP_ID.desktop}
    [ -f "$file" ] || fail "no desktop entry $file"
    # The tool exits 0 on warnings too: any message is a failure here.
    out=$(desktop-file-validate "$file" 2>&1) || fail "desktop-file-validate: $out"
    [ -z "$out" ] || fail "desktop-file-validate: $out"
    ;;
  metainfo)
    command -v appstreamcli >/dev/null || skip "appstreamcli not installed"
    file=${2:-$share/metainfo/$UZ_APP_ID.metainfo.xml}
    [ -f "$file" ] || fail "no metainfo $file"
    appstreamcli validate --no-net --explain "$file" || fail "appstreamcli validate"
    for element in "${@:3}"; do
      grep -q "<$element[ >]" -- "$file" || fail "$file holds no $element"
    done
    ;;
  *) fail "usage: validate.sh desktop|metainfo" ;;
esac
echo "valid: $file"
