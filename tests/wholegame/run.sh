#!/usr/bin/env bash
# The whole-game play-through run by the ctests of whole_game.cmake: the host plays one input
# script from the title screen on an empty data folder. Modes:
#   twice   headless, twice in fresh folders: the end state checked, then every screenshot, every
#           file of the data folder and the sound journal compared byte for byte between the runs.
#   window  once in the window (under the caller's display): the window opened and the same end
#           state as a headless run.
# The expected end state is in end-state.sh beside this file.
#   usage: run.sh GLIMMERFOLD SCRIPT twice|window
set -u
host=$(realpath "$1") script=$(realpath "$2") mode=$3
. "$(dirname "$0")/end-state.sh"
work=$(mktemp -d)
trap 'cd /; rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

# One run in folder $1; extra host options follow.
play() {
    local dir=$1; shift
    mkdir -p "$dir" && cd "$dir" || fail "no folder $dir"
    "$host" --data-dir data --sound-journal journal.txt --script "$script" "$@" > log.txt 2>&1
    local rc=$?
    cd "$work"
    if [ $rc -ne 0 ]; then tail -40 "$dir/log.txt"; fail "the host exited with $rc in $dir"; fi
}

# The slot's main file holds the story, the inventory and the place the script ends in.
check_end_state() {
    local main=$1/data/slot_${GF_WANT_SLOT}_main.xml
    [ -f "$main" ] || fail "no save in slot $GF_WANT_SLOT"
    local story inventory place
    story=$(grep -o '<story>.*</story>' "$main")
    inventory=$(grep -o '<inventory><gold>.*</stolen_items></inventory>' "$main")  # the player's, not a market's
    place=$(grep -o '<currentRegion>.*</currentPos>' "$main")
    [ "$story" = "$GF_WANT_STORY" ] || fail "story block: $story"
    [ "$inventory" = "$GF_WANT_INVENTORY" ] || fail "inventory block: $inventory"
    [ "$place" = "$GF_WANT_PLACE" ] || fail "place: $place"
}

case $mode in
twice)
    play "$work/a" --headless
    check_end_state "$work/a"
    play "$work/b" --headless
    (cd "$work/a" && find . -type f ! -name log.txt | sort) > "$work/files-a"
    (cd "$work/b" && find . -type f ! -name log.txt | sort) > "$work/files-b"
    diff "$work/files-a" "$work/files-b" > /dev/null || { diff "$work/files-a" "$work/files-b"; fail "the runs wrote other files"; }
    grep -q '\.png$' "$work/files-a" || fail "the run wrote no screenshot"
    [ -s "$work/a/journal.txt" ] || fail "the sound journal is empty"
    while read -r file; do
        cmp -s "$work/a/$file" "$work/b/$file" || fail "$file differs between the two runs"
    done < "$work/files-a"
    echo "two runs, $(wc -l < "$work/files-a") files alike"
    ;;
window)
    play "$work/w"
    grep -q 'Window: ' "$work/w/log.txt" || fail "no window was opened"
    check_end_state "$work/w"
    ;;
*) fail "unknown mode $mode" ;;
esac
