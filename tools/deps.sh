#!/usr/bin/env bash
# Makes sure the Debian packages that building and testing need are there.
# As root it installs what is missing; otherwise it prints the exact command.
set -euo pipefail
packages=(cmake g++ make libncurses-dev libcli11-dev nlohmann-json3-dev googletest libgtest-dev
          libgmock-dev libbenchmark-dev tmux perl clang libclang-rt-14-dev mandoc groff-base dpkg-dev
          file)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
line="apt-get install -y ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  $line
else
  echo "Zembra needs these Debian packages. Install them with:" >&2
  echo "  sudo apt-get update && sudo $line" >&2
  exit 1
fi
