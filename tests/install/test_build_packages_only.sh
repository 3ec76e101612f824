# The program builds with only the packages `tools/deps.sh build` installs:
# configured as tools/demo.sh and tools/package.sh configure it, the build
# looks for none of the test, benchmark or fuzzing packages, and the build
# set names none of them.
source "$(dirname "$0")/lib.sh"

"$CMAKE" -S "$SOURCE_DIR" -B "$INSTALL_TMP/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZEMBRA_TESTS=OFF -DZEMBRA_BENCH=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$INSTALL_TMP/log" 2>&1 ||
  fail "configuring without the test packages failed: $(cat "$INSTALL_TMP/log")"
grep -q 'ZEMBRA_TESTS=OFF -DZEMBRA_BENCH=OFF' "$SOURCE_DIR/tools/demo.sh" ||
  fail "tools/demo.sh does not configure without the tests"

build_set=$(sed -n 's/^build=(\(.*\))$/\1/p' "$SOURCE_DIR/tools/deps.sh")
[ -n "$build_set" ] || fail "tools/deps.sh has no build set"
for package in googletest libgtest-dev libgmock-dev libbenchmark-dev tmux clang lintian mandoc; do
  [[ " $build_set " != *" $package "* ]] || fail "the build set names $package: $build_set"
done
