# Helpers for the install checks. Source it from a check invoked as
#   bash test_X.sh <build-dir> <source-dir> <project-version> <cmake> <cpack>
# Everything a check writes goes into a temporary directory that is removed
# on exit, never into the source or the build tree.

set -euo pipefail

BUILD_DIR=$(realpath "$1")
SOURCE_DIR=$(realpath "$2")
VERSION=$3
CMAKE=$4
CPACK=$5
INSTALL_TMP=$(mktemp -d "${TMPDIR:-/tmp}/zembra-install.XXXXXX")
trap 'rm -rf "$INSTALL_TMP"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The machine-readable copyright file: the MIT licence of LICENSE, as Debian
# names it (Expat), its text indented with empty lines as " .".
check_copyright() {
  local copyright=$1
  [ "$(head -n 1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "copyright: not the machine-readable format: $(head -n 1 "$copyright")"
  grep -qx 'Files: \*' "$copyright" || fail "copyright: no Files: * paragraph"
  grep -qx 'Copyright: [0-9]\{4\} the Zembra developers' "$copyright" || fail "copyright: no Copyright: line"
  grep -qx 'License: Expat' "$copyright" || fail "copyright: no License: Expat"
  grep -qx 'Copyright the Zembra developers' "$SOURCE_DIR/LICENSE" || fail "LICENSE does not name the Zembra developers"
  local text
  text=$(sed -n '/^License: Expat$/,$p' "$copyright" | tail -n +2 | sed 's/^ \.$//; s/^ //')
  [ "$text" = "$(sed -n '/^Permission is hereby granted/,$p' "$SOURCE_DIR/LICENSE")" ] ||
    fail "copyright: the licence text differs from LICENSE:"$'\n'"$text"
}

# Lintian finds nothing in a package, at the default level and with the
# informational tags shown and explained.
check_lintian() {
  local deb=$1 out
  command -v lintian >/dev/null || fail "lintian is not installed (tools/deps.sh test)"
  for level in "" "--display-info --info"; do
    # shellcheck disable=SC2086
    out=$(lintian $level "$deb" 2>/dev/null) || fail "lintian $level failed:"$'\n'"$out"
    [ -z "$out" ] || fail "lintian $level:"$'\n'"$out"
  done
}
