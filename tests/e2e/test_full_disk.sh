# A real full disk under each change (a sort, a swap, a move, a delete): a
# small tmpfs with a little more room each time, from none to enough.
# Whatever the room, the board is whole afterwards (once the next start has
# finished or put back what a journal holds),
# no message file is lost, and the exit code and the message say what
# happened. Mounting needs root; skipped otherwise.
source "$(dirname "$0")/lib.sh"

if [ "$(id -u)" != 0 ]; then
  echo "skipped: mounting a tmpfs needs root"
  exit 0
fi
disk="$E2E_TMP/disk"
mkdir "$disk"
if ! mount -t tmpfs -o size=4m,nr_inodes=4096 tmpfs "$disk" 2>/dev/null; then
  echo "skipped: no tmpfs could be mounted"
  exit 0
fi
trap 'umount "$disk" 2>/dev/null || true; e2e_cleanup' EXIT

# Twelve areas in one cycle: sorting them takes eleven exchanges. The path
# file names the board's own directories, so each copy is written in place.
text=""
for ((i = 1; i <= 12; i++)); do
  text+=$(printf 'Area %03d | SF%03d | CN%03d' $((i % 12 + 1)) "$i" "$i")$'\n'
done
sorted_first=' 1  Area 001'

roomy=size=4m,nr_inodes=4096

# A fresh board alone on the disk, with `room` more KiB (or, as "files N",
# N more files) beside it.
fresh_board() {
  rm -rf "${disk:?}"/*
  mount -o remount,$roomy "$disk"
  printf '%s' "$text" | "$MKBOARD" "$disk/board" > /dev/null
  local used
  if [[ "$1" == files* ]]; then
    used=$(df --output=iused "$disk" | tail -1)
    mount -o remount,nr_inodes=$((used + ${1#files })) "$disk"
  else
    used=$(df --output=used -k "$disk" | tail -1)
    mount -o remount,size=$((used + $1))k "$disk"
  fi
}

# One change on a fresh board with that room, then the next start.
run_with_room() {
  local room=$1
  shift
  fresh_board "$room"
  code=0
  (cd "$disk/board" && "$ZEMBRA" "$@" --yes > "$E2E_TMP/out" 2> "$E2E_TMP/err") || code=$?
  mount -o remount,$roomy "$disk"
  before_start=$(cd "$disk/board" && "$ZEMBRA" list)
  # The next start: recovery runs, then the question is refused.
  (cd "$disk/board" && "$ZEMBRA" swap 1 2 < /dev/null > /dev/null 2> "$E2E_TMP/start") || true
  expect_board_consistent "$disk/board"
  after_start=$(cd "$disk/board" && "$ZEMBRA" list)
}

told() { grep -qF "$1" "$E2E_TMP/err"; }
why() { echo "with room $room, $* exited $code: $(cat "$E2E_TMP/out" "$E2E_TMP/err")"; }

fresh_board 1024
original=$(cd "$disk/board" && "$ZEMBRA" list)
for command in sort swap move delete; do
  case $command in
    sort) args=(sort) ;;
    swap) args=(swap 1 12) ;;
    move) args=(move 12 1) ;;
    delete) args=(delete 5) ;;
  esac
  seen=""
  for room in 0 4 8 12 16 20 24 28 32 40 48 64 "files 0" "files 1" "files 2" "files 3" \
    "files 4" "files 5" "files 6" "files 8" 128; do
    run_with_room "$room" "${args[@]}"
    case $code in
      0)
        told "not recorded" && fail "$(why "${args[@]}")"
        grep -q " #1 $command " "$disk/board/SF/ZEMBRA.LOG" || fail "not logged: $(why "${args[@]}")"
        [ "$after_start" != "$original" ] || fail "told done, but nothing changed: $(why "${args[@]}")"
        ;;
      3)
        told "not recorded" || told "did not confirm" || fail "$(why "${args[@]}")"
        # Not recorded: nothing of its line is left in the log.
        if told "not recorded" && [ -s "$disk/board/SF/ZEMBRA.LOG" ]; then
          fail "a line left in the log: $(why "${args[@]}")"
        fi
        [ "$before_start" != "$original" ] || fail "told done, but nothing changed: $(why "${args[@]}")"
        ;;
      1)
        # A change is made whole or not at all: refused, it changed nothing.
        told "No backup could be made" || told "Nothing was changed" || fail "$(why "${args[@]}")"
        [ "$after_start" = "$original" ] || fail "told nothing changed: $(why "${args[@]}")"
        ;;
      255)
        told "Putting it back failed too" || fail "a bare run-time error: $(why "${args[@]}")"
        ;;
      *)
        fail "$(why "${args[@]}")"
        ;;
    esac
    seen+=" $code"
    if [ "$code" = 3 ]; then
      echo "with room $room:"
      cat "$E2E_TMP/out" "$E2E_TMP/err"
    fi
  done
  # With room enough, the change is made and recorded.
  [ "$code" = 0 ] || fail "with room enough: $(why "${args[@]}")"
  [ "$command" != sort ] || [[ "$after_start" == "$sorted_first"* ]] || fail "not sorted"
  echo "$command, exit codes from no room to enough:$seen"
done
