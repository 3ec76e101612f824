#!/usr/bin/env bash
# Builds the Debian package and a zip of zembra.exe per Windows architecture
# (x64, x86) from a clean tree and puts them into dist/:
# the committed HEAD (uncommitted changes are left out), configured afresh as
# a Release build in a temporary directory. Outside a git checkout the tree is
# taken as it stands. JOBS sets the build's parallelism (all cores unless set);
# DIST names another directory for the package; WINDOWS=0 leaves the zips out.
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

# Windows: zembra.exe cross-built for each architecture, with the README and
# the licence, in a zip whose files carry the commit's time.
[ "${WINDOWS:-1}" = 0 ] && exit 0
version=$(sed -n 's/^project(zembra VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
stamp=${SOURCE_DATE_EPOCH:-$(date +%s)}
dist_dir=$(cd "$dist" && pwd)
for arch in x64 x86; do
  cmake -S "$src" -B "$work/win-$arch" -DCMAKE_TOOLCHAIN_FILE="$src/cmake/toolchain-mingw-$arch.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DZEMBRA_BENCH=OFF -DZEMBRA_TESTS=OFF >/dev/null
  cmake --build "$work/win-$arch" -j "${JOBS:-$(nproc)}" --target zembra
  name=zembra-$version-windows-$arch
  stage=$work/zip-$arch/$name
  mkdir -p "$stage"
  cp "$work/win-$arch/zembra.exe" "$src/README.md" "$stage/"
  [ -f "$src/LICENSE" ] && cp "$src/LICENSE" "$stage/"
  find "$stage" -exec touch -d "@$stamp" {} +
  rm -f "$dist_dir/$name.zip"
  # zip keeps local times: the same in every time zone only in one.
  (cd "$work/zip-$arch" && find "$name" | LC_ALL=C sort | TZ=UTC zip -qX "$dist_dir/$name.zip" -@)
  echo "$dist/$name.zip"
done
