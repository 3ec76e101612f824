# `cmake --install` into a fresh prefix puts exactly the program, its manual
# page and the README there, and the installed program runs.
source "$(dirname "$0")/lib.sh"

prefix=$INSTALL_TMP/prefix
"$CMAKE" --install "$BUILD_DIR" --prefix "$prefix" >"$INSTALL_TMP/log" 2>&1 ||
  fail "cmake --install failed: $(cat "$INSTALL_TMP/log")"

expected=$'bin/zembra\nshare/doc/zembra/README.md\nshare/man/man1/zembra.1'
installed=$(cd "$prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort)
[ "$installed" = "$expected" ] || fail "installed files:"$'\n'"$installed"
[ -x "$prefix/bin/zembra" ] || fail "bin/zembra is not executable"
cmp -s "$prefix/share/man/man1/zembra.1" "$SOURCE_DIR/man/zembra.1" || fail "the manual page differs from man/zembra.1"
cmp -s "$prefix/share/doc/zembra/README.md" "$SOURCE_DIR/README.md" || fail "the README differs from README.md"

# Run from an empty directory so that nothing of the build tree is found.
mkdir "$INSTALL_TMP/cwd"
out=$(cd "$INSTALL_TMP/cwd" && "$prefix/bin/zembra" --version </dev/null) || fail "installed zembra --version failed"
[ "$out" = "zembra $VERSION" ] || fail "installed zembra --version printed: $out"
