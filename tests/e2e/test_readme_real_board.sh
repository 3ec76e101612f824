# The README's "Pointing Zembra at a real board" works as written once
# Zembra is installed: its command, run by a user whose ~/zembra-work does
# not exist yet, with zembra found on the PATH, starts the windows there, and
# the path file saved from File Locations lands in that directory.
source "$(dirname "$0")/lib.sh"

readme=$(realpath "$(dirname "$0")/../../README.md")
command=$(sed -n '/^## Pointing Zembra at a real board$/,/^## /p' "$readme" |
  sed -n '/^```sh$/,/^```$/p' | sed '1d;$d')
[ "$(wc -l <<<"$command")" = 1 ] || fail "the section's command is not one line: $command"
[[ $command != *path/to* ]] || fail "the section's command names a placeholder: $command"

home=$E2E_TMP/home
mkdir "$home"
dir=$(board 'General Chat | GEN | CN.GEN
')
rm -f "$dir/ZCONFIG.CFG"

# zembra as installed: on the PATH under its own name.
installed=$E2E_TMP/bin
mkdir "$installed"
ln -s "$ZEMBRA" "$installed/zembra"
ZEMBRA=sh
ZEMBRA_PREFIX=(env "HOME=$home" "PATH=$installed:$PATH")
ZEMBRA_ARGS=(-c "$command")
start_zembra "$E2E_TMP"
wait_for "This Program was written by..."
keys Enter
wait_for "CFG files not found, please enter information."
keys Enter
save_file_locations "$dir/SF/" "$dir/MSG/" "$dir/CN/"
wait_for "General Chat"
keys M-x
wait_for "Thank You for Using Zembra."
keys Enter
expect_exit 0
[ -f "$home/zembra-work/ZCONFIG.CFG" ] || fail "no ZCONFIG.CFG in ~/zembra-work"
