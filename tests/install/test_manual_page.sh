# The manual page formats without a single complaint from either formatter,
# and its header names the version being built.
source "$(dirname "$0")/lib.sh"

page=$SOURCE_DIR/man/zembra.1
lint=$(mandoc -Tlint -W all "$page" 2>&1) || fail "mandoc -Tlint:"$'\n'"$lint"
[ -z "$lint" ] || fail "mandoc -Tlint:"$'\n'"$lint"
warnings=$(groff -t -ww -z -man "$page" 2>&1) || fail "groff:"$'\n'"$warnings"
[ -z "$warnings" ] || fail "groff -t -ww:"$'\n'"$warnings"
grep -qE "^\.TH ZEMBRA 1 [0-9-]+ \"Zembra $VERSION\"" "$page" ||
  fail "the .TH line does not name version $VERSION: $(grep '^\.TH' "$page")"

# What a user looks for: where else to read, every field of the editor with
# what it takes, and what a renumbering leaves to the sysop.
text=$(MANWIDTH=200 man -l "$page" 2>/dev/null) || fail "man -l cannot show the page"
for section in "SEE ALSO" "EDITOR FIELDS" "EXIT STATUS" "FILES"; do
  grep -qx "$section" <<<"$text" || fail "the page has no section $section"
done
fields=$(sed -n '/^EDITOR FIELDS$/,/^KEYS$/p' <<<"$text")
for label in "Description:" "Security Level:" "Area Number:" "SF NET ID" "CircuitNet ID" \
  "Days to Hold" "Max Lines" "Delete Old Thread" "Read Only" "Allow Net Route" "Mark as Sent" \
  "Message Access" "Public Only" "User Delete" "Delete Unreceived"; do
  grep -qE "^ +$label +[a-zA-Z>]" <<<"$fields" || fail "EDITOR FIELDS has no line for $label"
done
grep -qF "the BBS's own" <<<"$fields" || fail "EDITOR FIELDS does not say whose meaning the fields have"
for words in "mail tosser's area map" '{"moved": [{"from": 40, "to": 2}' "ZEMBRA.LOG"; do
  grep -qF -- "$words" <<<"$text" || fail "the page does not mention: $words"
done
