# `cpack -G DEB` builds a package named and versioned after the project, with
# its runtime dependencies computed from the binary, holding the installed
# files under /usr and nothing of the development tools, that lintian finds
# nothing in.
source "$(dirname "$0")/lib.sh"

"$CPACK" -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$INSTALL_TMP/out" >"$INSTALL_TMP/log" 2>&1 ||
  fail "cpack failed: $(cat "$INSTALL_TMP/log")"
deb=$INSTALL_TMP/out/zembra_${VERSION}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $deb; cpack made: $(find "$INSTALL_TMP/out" -maxdepth 1 -name '*.deb')"

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/zembra ./usr/share/man/man1/zembra.1.gz ./usr/share/doc/zembra/README.md.gz \
            ./usr/share/doc/zembra/changelog.gz ./usr/share/doc/zembra/copyright; do
  grep -qE " $path\$" <<<"$contents" || fail "$path missing from the package:"$'\n'"$contents"
done
! grep -qE 'mkboard|DEVELOPING|\.a$|/include/' <<<"$contents" || fail "development files in the package:"$'\n'"$contents"
grep -E ' \./usr/bin/zembra$' <<<"$contents" | grep -q '^-rwxr-xr-x root/root ' ||
  fail "usr/bin/zembra is not an executable owned by root:"$'\n'"$contents"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zembra ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$VERSION" ] || fail "Version: $(field Version)"
[ "$(field Section)" = utils ] || fail "Section: $(field Section)"
[[ $(field Maintainer) =~ ^.+\ \<.+@.+\>$ ]] || fail "Maintainer: $(field Maintainer)"
# Computed from the binary's libraries, so the C library and the wide-character
# curses library must both be named.
depends=$(field Depends)
[[ $depends == *libc6* && $depends == *libncursesw6* ]] || fail "Depends: $depends"
description=$(field Description)
[ "$(wc -l <<<"$description")" -ge 2 ] || fail "no long description: $description"

# The changelog's newest entry is this version.
mkdir "$INSTALL_TMP/root"
dpkg-deb -x "$deb" "$INSTALL_TMP/root"
newest=$(gzip -dc "$INSTALL_TMP/root/usr/share/doc/zembra/changelog.gz" | head -n 1)
[[ $newest == "zembra ($VERSION) "* ]] || fail "the changelog's newest entry is not $VERSION: $newest"
check_copyright "$INSTALL_TMP/root/usr/share/doc/zembra/copyright"

# Debian's hardening: bound immediately and read-only after relocation,
# stack protector, fortified functions (lintian looks at each as well).
# The outputs are kept first: grep -q would cut readelf short under pipefail.
program=$INSTALL_TMP/root/usr/bin/zembra
dynamic=$(readelf -W -d "$program")
segments=$(readelf -W -l "$program")
symbols=$(readelf -W --dyn-syms "$program")
sections=$(readelf -W -S "$program")
grep -q 'BIND_NOW' <<<"$dynamic" || fail "usr/bin/zembra is not linked with -z now"
grep -q 'GNU_RELRO' <<<"$segments" || fail "usr/bin/zembra is not linked with -z relro"
grep -q '__stack_chk_fail' <<<"$symbols" || fail "usr/bin/zembra has no stack protector"
grep -E '__[a-z0-9_]+_chk' <<<"$symbols" | grep -qv '__stack_chk_fail' ||
  fail "usr/bin/zembra calls no fortified function"
! grep -q '\.comment' <<<"$sections" || fail "usr/bin/zembra keeps its .comment section"

check_lintian "$deb"
