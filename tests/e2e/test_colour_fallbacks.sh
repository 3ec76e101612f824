# Fewer colours: on an 8-colour terminal a bright text colour shows as bold;
# on one without colours the windows' white background shows in reverse
# video, so windows and what stands out in them stay apart.
source "$(dirname "$0")/lib.sh"

# sgr_at TEXT: the attributes in force where TEXT starts on the screen, as
# SGR codes in the order set since the last reset. The capture sends only
# changes, also across line ends, so everything before TEXT counts.
sgr_at() {
  screen_colours | perl -0777 -ne '
    BEGIN { $text = shift @ARGV }
    my $before = substr($_, 0, index($_, $text));
    my @codes;
    while ($before =~ /\e\[([0-9;]*)m/g) {
      for my $code (split /;/, $1 eq "" ? "0" : $1) {
        if ($code == 0) { @codes = () }
        elsif ($code == 22) { @codes = grep { $_ != 1 } @codes }
        elsif ($code == 27) { @codes = grep { $_ != 7 } @codes }
        else { push @codes, $code }
      }
    }
    print "@codes\n";' "$1"
}

start_zembra "$(demo_board)" 80 25 screen
wait_for "Version 1.0 30 July 1993"
codes=" $(sgr_at "Version 1.0 30 July 1993") "
# Light cyan on cyan: bold, then the last text and background colours set.
[[ $codes == *" 1 "* ]] || fail "light cyan not bold on 8 colours: $codes"
[ "$(grep -oE '\b3[0-7]\b' <<< "$codes" | tail -1)" = 36 ] || fail "text not cyan: $codes"
[ "$(grep -oE '\b4[0-7]\b' <<< "$codes" | tail -1)" = 46 ] || fail "background not cyan: $codes"
stop_zembra

start_zembra "$(demo_board)" 80 25 xterm-mono
wait_for "Version 1.0 30 July 1993"
keys Enter
wait_for "MOVE FROM:"
codes=" $(sgr_at "MOVE FROM:") "
[[ $codes == *" 7 "* ]] || fail "white window not in reverse video without colours: $codes"
# A selected list line (on a dark background) stays plain: select the
# second line with a click (its row is 4).
click 10 4
deadline=$((SECONDS + E2E_TIMEOUT))
until [[ " $(sgr_at "2  Ham Radio Operators") " != *" 7 "* ]]; do
  [ $SECONDS -le $deadline ] || break
  sleep 0.05
done
selected=" $(sgr_at "2  Ham Radio Operators") "
other=" $(sgr_at "1  Main Board") "
[[ $selected != *" 7 "* && $other == *" 7 "* ]] ||
  fail "selected line not set apart without colours: selected$selected, other$other"
keys M-x
wait_for "Thank You for Using Zembra."
keys Enter
expect_exit 0
expect_terminal_restored
