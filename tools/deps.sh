#!/usr/bin/env bash
# Makes sure the Debian packages of one set are there:
#   tools/deps.sh build     building and running Zembra (the demo)
#   tools/deps.sh package   that, and making the Debian package
#   tools/deps.sh test      that, and the tests, benchmarks, fuzzing and lint
# As root it installs what is missing; otherwise it prints the exact command.
set -euo pipefail
build=(cmake g++ make libncurses-dev libcli11-dev nlohmann-json3-dev)
# Windows: both MinGW-w64 toolchains, and wine to run what they build.
windows=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine wine64 wine32:i386 zip)
package=("${build[@]}" dpkg-dev file "${windows[@]}")
test=("${package[@]}" googletest libgtest-dev libgmock-dev libbenchmark-dev tmux perl clang
      libclang-rt-14-dev mandoc groff-base man-db lintian)
case "${1:-}" in
  build) packages=("${build[@]}") ;;
  package) packages=("${package[@]}") ;;
  test) packages=("${test[@]}") ;;
  *)
    echo "usage: tools/deps.sh build | package | test" >&2
    exit 2
    ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # wine32 is the 32-bit wine, of the i386 architecture.
  dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
  apt-get update -q
  $line
else
  echo "Zembra needs these Debian packages. Install them with:" >&2
  echo "  sudo dpkg --add-architecture i386 && sudo apt-get update && sudo $line" >&2
  exit 1
fi
