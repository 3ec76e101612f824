# The three ways of drawing. --cp437 sends every cell as its code page 437
# byte and no UTF-8 at all: read back through a terminal that takes CP437
# bytes, the screen is the UTF-8 screen byte for byte, except that the
# glyphs of control bytes (which such a terminal takes as controls) are
# ASCII look-alikes. --ascii draws with plain ASCII, and a locale whose
# character set is not UTF-8 gets the same without being asked.
source "$(dirname "$0")/lib.sh"

adapter="$(realpath "$(dirname "$0")/cp437_terminal.sh")"
# Zembra inside the adapter would outlive a journey that failed.
stop_adapted() { [ -s "$E2E_TMP/adapted" ] && kill "$(cat "$E2E_TMP/adapted")" 2>/dev/null || true; }
trap 'stop_adapted; e2e_cleanup' EXIT

# Accented letters, a fraction, shades and blocks, C1-range bytes (0x9B is
# a CSI to an 8-bit VT terminal, a cent sign in CP437) and control bytes.
dir=$(board $'Caf\x82 \xAB \xB0\xB1\xB2\xDB | SF1 | CN1
\x80\x9B\x9C\xE1\xFD | SF2 | CN2
Control \x01 \x07 \x1B[2J | SF3 | CN3
Plain Conference | SF4 | CN4
')

# screens: the About window and the list, then Exit.
screens() {
  start_zembra "$dir"
  wait_for "Halvard P. Quennick"
  screen > "$E2E_TMP/$1.about"
  keys Enter
  wait_for "Plain Conference"
  screen > "$E2E_TMP/$1.list"
  keys M-x
  wait_for "Thank You for Using Zembra."
  keys Enter
  expect_exit 0
  stop_zembra
}

screens utf8
grep -qF "Café ½ ░▒▓█" "$E2E_TMP/utf8.list" || fail "UTF-8 list: $(cat "$E2E_TMP/utf8.list")"

ZEMBRA_PREFIX=(bash "$adapter" "$E2E_TMP/raw" "$E2E_TMP/adapted")
ZEMBRA_ARGS=(--cp437)
screens cp437
for shown in about list; do
  perl -CSD -Mutf8 -pe 'tr/☺•←↑↓▲▼/o*<^v^v/' "$E2E_TMP/utf8.$shown" > "$E2E_TMP/expected"
  diff "$E2E_TMP/expected" "$E2E_TMP/cp437.$shown" >&2 || fail "--cp437 $shown screen differs"
done
# Lines and text went out as single CP437 bytes, never as UTF-8.
LC_ALL=C grep -qaF $'\xDA\xC4\xC4' "$E2E_TMP/raw" || fail "no CP437 box drawing sent"
LC_ALL=C grep -qaF $'Caf\x82 \xAB \xB0\xB1\xB2\xDB' "$E2E_TMP/raw" || fail "name not sent as its bytes"
for utf8 in $'\xE2\x94\x80' $'\xE2\x94\x82' $'\xE2\x96\x91' $'\xC3\xA9'; do
  ! LC_ALL=C grep -qaF "$utf8" "$E2E_TMP/raw" || fail "UTF-8 sent: $(printf %q "$utf8")"
done

ZEMBRA_PREFIX=()
ZEMBRA_ARGS=(--ascii)
screens ascii
for shown in about list; do
  ! LC_ALL=C grep -qP '[^\x00-\x7F]' "$E2E_TMP/ascii.$shown" ||
    fail "--ascii $shown screen is not plain ASCII: $(cat "$E2E_TMP/ascii.$shown")"
done
grep -qF "########+[=]------" "$E2E_TMP/ascii.about" || fail "no ASCII title line, desktop"
grep -qF "+==========+" "$E2E_TMP/ascii.about" || fail "no ASCII default button"
grep -qF "| | 1  Cafe ? ####" "$E2E_TMP/ascii.list" || fail "no ASCII list line"

ZEMBRA_PREFIX=(env LC_ALL=C)
ZEMBRA_ARGS=()
screens c_locale
for shown in about list; do
  diff "$E2E_TMP/ascii.$shown" "$E2E_TMP/c_locale.$shown" >&2 ||
    fail "the C locale does not draw the ASCII $shown screen"
done
