# `cpack -G DEB` builds a package named and versioned after the project, with
# its runtime dependencies computed from the binary, holding the three
# installed files under /usr and nothing of the development tools.
source "$(dirname "$0")/lib.sh"

"$CPACK" -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$INSTALL_TMP/out" >"$INSTALL_TMP/log" 2>&1 ||
  fail "cpack failed: $(cat "$INSTALL_TMP/log")"
deb=$INSTALL_TMP/out/zembra_${VERSION}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $deb; cpack made: $(find "$INSTALL_TMP/out" -maxdepth 1 -name '*.deb')"

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/zembra ./usr/share/man/man1/zembra.1 ./usr/share/doc/zembra/README.md; do
  grep -qE " $path\$" <<<"$contents" || fail "$path missing from the package:"$'\n'"$contents"
done
! grep -qE 'mkboard|\.a$|/include/' <<<"$contents" || fail "development files in the package:"$'\n'"$contents"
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
