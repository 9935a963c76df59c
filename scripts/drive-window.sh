# Sourced by the scripts that drive the tool's window on an X server.
#
# find_window [NAME]: waits up to ten seconds for a visible window whose name
# matches NAME (the tool's window unless given), and prints its id; fails
# when none shows.
find_window() {
    local name=${1:-pad array} window
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1 || true)
        if [ -n "$window" ]; then
            echo "$window"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# type_into X Y TEXT: clicks into the field at (X, Y) of the window $window
# and replaces its text with TEXT (which may start with a minus sign).
type_into() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 -- "$3"
}
