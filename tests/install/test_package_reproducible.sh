# tools/package.sh, run twice from the same commit in two fresh directories,
# gives the same package byte for byte, and lintian finds nothing in it. It
# builds the committed HEAD, so uncommitted changes are not what is checked.
source "$(dirname "$0")/lib.sh"

git -C "$SOURCE_DIR" rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
  { echo "not a git checkout: nothing to build the package from"; exit 0; }
for run in a b; do
  # The Windows zips would double the time; this checks the Debian package.
  WINDOWS=0 DIST=$INSTALL_TMP/$run JOBS=3 bash "$SOURCE_DIR/tools/package.sh" >"$INSTALL_TMP/$run.log" 2>&1 &
done
for run in a b; do
  wait -n || fail "tools/package.sh failed: $(cat "$INSTALL_TMP"/?.log)"
done
deb=zembra_${VERSION}_$(dpkg --print-architecture).deb
[ -f "$INSTALL_TMP/a/$deb" ] && [ -f "$INSTALL_TMP/b/$deb" ] || fail "no $deb: $(cat "$INSTALL_TMP"/?.log)"
cmp "$INSTALL_TMP/a/$deb" "$INSTALL_TMP/b/$deb" || fail "two builds of HEAD differ"

# Every date inside is the commit's.
epoch=$(git -C "$SOURCE_DIR" log -1 --format=%ct HEAD)
stamp=$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M')
while read -r line; do
  [[ $line == *" $stamp "* ]] || fail "a file not dated $stamp: $line"
done < <(TZ=UTC dpkg-deb -c "$INSTALL_TMP/a/$deb")

check_lintian "$INSTALL_TMP/a/$deb"
