# The manual page formats without a single complaint from either formatter,
# and its header names the version being built.
source "$(dirname "$0")/lib.sh"

page=$SOURCE_DIR/man/zembra.1
lint=$(mandoc -Tlint -W all "$page" 2>&1) || fail "mandoc -Tlint:"$'\n'"$lint"
[ -z "$lint" ] || fail "mandoc -Tlint:"$'\n'"$lint"
warnings=$(groff -ww -z -man "$page" 2>&1) || fail "groff:"$'\n'"$warnings"
[ -z "$warnings" ] || fail "groff -ww:"$'\n'"$warnings"
grep -qE "^\.TH ZEMBRA 1 [0-9-]+ \"Zembra $VERSION\"" "$page" ||
  fail "the .TH line does not name version $VERSION: $(grep '^\.TH' "$page")"
