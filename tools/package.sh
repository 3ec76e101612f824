#!/usr/bin/env bash
# Builds the Debian package from a clean tree and puts it into dist/:
# the committed HEAD (uncommitted changes are left out), configured afresh as
# a Release build in a temporary directory. Outside a git checkout the tree is
# taken as it stands. JOBS sets the build's parallelism (all cores unless set);
# DIST names another directory for the package.
#
# Two runs from the same commit give the same bytes: every date in the package
# is the commit's (SOURCE_DATE_EPOCH, unless already set), and the build
# leaves out the directory it ran in.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh package
dist=${DIST:-dist}

work=$(mktemp -d "${TMPDIR:-/tmp}/zembra-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "package.sh: uncommitted changes are not in the package; it is built from HEAD $(git rev-parse --short HEAD)" >&2
  fi
  mkdir "$work/src"
  git archive --format=tar HEAD | tar -x -C "$work/src"
  src=$work/src
  export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct HEAD)}
else
  src=$PWD
fi

# Only the program is built: the package holds nothing else, and without this
# cpack would first build every test and benchmark.
cmake -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DZEMBRA_BENCH=OFF -DZEMBRA_TESTS=OFF \
      -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$work/build" -j "${JOBS:-$(nproc)}" --target zembra
cpack -G DEB --config "$work/build/CPackConfig.cmake" -B "$work/out"

mkdir -p "$dist"
for deb in "$work"/out/*.deb; do
  cp "$deb" "$dist/"
  echo "$dist/$(basename "$deb")"
done
