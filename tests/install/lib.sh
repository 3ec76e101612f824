# Helpers for the install checks. Source it from a check invoked as
#   bash test_X.sh <build-dir> <source-dir> <project-version> <cmake> <cpack>
# Everything a check writes goes into a temporary directory that is removed
# on exit, never into the source or the build tree.

set -euo pipefail

BUILD_DIR=$(realpath "$1")
SOURCE_DIR=$(realpath "$2")
VERSION=$3
CMAKE=$4
CPACK=$5
INSTALL_TMP=$(mktemp -d "${TMPDIR:-/tmp}/zembra-install.XXXXXX")
trap 'rm -rf "$INSTALL_TMP"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
