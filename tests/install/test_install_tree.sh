# `cmake --install` into a fresh prefix puts exactly the program, its manual
# page and the user's documentation there, laid out as Debian wants them, and
# the installed program runs.
source "$(dirname "$0")/lib.sh"

prefix=$INSTALL_TMP/prefix
"$CMAKE" --install "$BUILD_DIR" --prefix "$prefix" >"$INSTALL_TMP/log" 2>&1 ||
  fail "cmake --install failed: $(cat "$INSTALL_TMP/log")"

expected=$'bin/zembra
share/doc/zembra/README.md.gz
share/doc/zembra/changelog.gz
share/doc/zembra/copyright
share/lintian/overrides/zembra
share/man/man1/zembra.1.gz'
installed=$(cd "$prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort)
[ "$installed" = "$expected" ] || fail "installed files:"$'\n'"$installed"
[ -x "$prefix/bin/zembra" ] || fail "bin/zembra is not executable"

# Compressed as gzip -9n does it: the same text always gives the same bytes.
doc=$prefix/share/doc/zembra
for pair in "share/man/man1/zembra.1.gz man/zembra.1" "share/doc/zembra/README.md.gz README.md" \
            "share/doc/zembra/changelog.gz NEWS"; do
  read -r installed_file source_file <<<"$pair"
  cmp -s <(gzip -dc "$prefix/$installed_file") "$SOURCE_DIR/$source_file" ||
    fail "$installed_file is not $source_file"
  cmp -s "$prefix/$installed_file" <(gzip -9n <"$SOURCE_DIR/$source_file") ||
    fail "$installed_file is not compressed with gzip -9n"
done
check_copyright "$doc/copyright"

# The user's README, without the developers' sections.
readme=$(gzip -dc "$doc/README.md.gz")
for section in "## The code" "## Figures" "## Fuzzing"; do
  ! grep -qx "$section" <<<"$readme" || fail "the installed README has the section $section"
done
grep -qx "## Pointing Zembra at a real board" <<<"$readme" || fail "the installed README lacks the set-up"

sections=$(readelf -W -S "$prefix/bin/zembra")
! grep -q '\.comment' <<<"$sections" || fail "bin/zembra keeps its .comment section"

# Run from an empty directory so that nothing of the build tree is found.
mkdir "$INSTALL_TMP/cwd"
out=$(cd "$INSTALL_TMP/cwd" && "$prefix/bin/zembra" --version </dev/null) || fail "installed zembra --version failed"
[ "$out" = "zembra $VERSION" ] || fail "installed zembra --version printed: $out"
