#!/usr/bin/env bash
# The leak check on reports of each kind: a listed outside library's own
# leak passes; a leak with a frame the report could not name, one with a
# frame of this program reached through a listed library, and one in a
# library the list does not name fail, each with its reason. With the walk's
# own list: libdbus's leak under a display passes with every frame named
# (the slower unwinder), and fails as the fast unwinder leaves it, its
# stack ending in a frame it could not place; and passes when the report
# names the allocator's interceptor, frame #0 in the program itself, after
# another function ("frexpl").
#   cases.sh CHECK_SCRIPT FIXTURE_FOLDER [WALK_LIST]
set -u
check="$1" dir="$2" walk_list="${3:-}" failed=0
# fixture | exit code | text of the check's output
cases=(
  "listed_library_only.out|0|leaks: 0 not allowed, 1 of listed outside libraries"
  "unknown_module.out|1|a frame with no name"
  "null_frame.out|1|a frame with no name: #2 0x7ffffffff"
  "our_frame.out|1|a frame of this program: #1 0x7f0000001000 in CFontProvider::SerializeFonts"
  "unlisted_library.out|1|in no listed library"
)
walk_cases=(
  "dbus_autolaunch.out|0|leaks: 0 not allowed, 1 of listed outside libraries"
  "dbus_autolaunch_fast_unwind.out|1|a frame with no name: #2 0x7ffffffff"
  "dbus_autolaunch_misnamed_allocator.out|0|leaks: 0 not allowed, 1 of listed outside libraries"
)
run() {
  local list="$1" c="$2" fixture code text out rc
  IFS='|' read -r fixture code text <<<"$c"
  out=$(python3 "$check" "$list" "$dir/$fixture" /src)
  rc=$?
  if [ "$rc" != "$code" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "$fixture: exit $rc (expected $code), output:"; echo "$out"; failed=1
  fi
}
for c in "${cases[@]}"; do run "$dir/listed.txt" "$c"; done
if [ -n "$walk_list" ]; then
  for c in "${walk_cases[@]}"; do run "$walk_list" "$c"; done
fi
exit $failed
