# Sourced by the scripts that start the tool on an X server.
#
# find_window: waits up to ten seconds for the tool's window to show, and
# prints its id; fails when it does not show.
find_window() {
    local window
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name 'pad array' 2>/dev/null | head -n 1 || true)
        if [ -n "$window" ]; then
            echo "$window"
            return 0
        fi
        sleep 0.1
    done
    return 1
}
