#!/usr/bin/env bash
# Builds the Debian package and checks it as a user of it would meet it:
#   - lintian finds no error and no warning in it (and shows its notes);
#   - its AppStream metainfo is valid (appstreamcli, without the network);
#   - it installs with apt-get, which brings its dependencies;
#   - the installed program runs on the offscreen platform until it is
#     ended, opens its window on a virtual X server, and without any display
#     says so on one line and ends with status 1;
#   - it is purged again, and none of its files is left.
# Installing and purging change the machine: run it as root (CI does).
set -euo pipefail
cd "$(dirname "$0")/.."

deb=$(bash scripts/package.sh | tail -n 1)
echo "== package: $deb ($(stat -c %s "$deb") bytes)"
dpkg-deb --info "$deb"

echo "== lintian"
lintian --display-info --fail-on error,warning "$deb"

echo "== appstreamcli"
unpacked=$(mktemp -d "${TMPDIR:-/tmp}/padarray-deb.XXXXXX")
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
appstreamcli validate --explain --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml

apt_get() {
    env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=600 "$@"
}

echo "== install"
(cd "$(dirname "$deb")" && apt_get install "./$(basename "$deb")")
installed=$(dpkg-query -W -f='${Status}' padarray)
[ "$installed" = "install ok installed" ] || { echo "not installed: $installed" >&2; exit 1; }
files=$(dpkg-query -L padarray)
[ "$(command -v padarray)" = /usr/bin/padarray ]

echo "== the command line companion"
[ "$(command -v padarray-batch)" = /usr/bin/padarray-batch ]
padarray-batch --version
expected=$'PCB FILE 4\r\nFP\r\n0 0 62 62 1 42 1 13\r\n0\r\nENDPCB\r\n'
[ "$(padarray-batch | od -c)" = "$(printf '%s' "$expected" | od -c)" ] ||
    { echo "padarray-batch wrote another default listing" >&2; exit 1; }
grep -qx /usr/share/man/man1/padarray-batch.1.gz <<<"$files" || { echo "no manual page of padarray-batch" >&2; exit 1; }

echo "== start on the offscreen platform"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen timeout 5 padarray || status=$?
# 124: still running after 5 seconds, then ended by timeout.
[ "$status" -eq 124 ] || { echo "padarray ended by itself with status $status" >&2; exit 1; }

echo "== start on a virtual X server"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    source scripts/drive-window.sh
    QT_QPA_PLATFORM=xcb padarray &
    pid=$!
    window=$(find_window) || window=
    [ -n "$window" ] && echo "window: $(xdotool getwindowname "$window")"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    [ -n "$window" ]' || { echo "the window did not appear" >&2; exit 1; }

echo "== start without a display"
status=0
said=$(env -i PATH=/usr/bin:/bin padarray 2>&1 >/dev/null) || status=$?
echo "$said"
[ "$status" -eq 1 ] || { echo "status $status, not 1" >&2; exit 1; }
[ "$(printf '%s\n' "$said" | wc -l)" -eq 1 ] && [[ "$said" == *"needs a graphical display"* ]]

echo "== purge"
apt_get purge padarray
remaining=$(dpkg-query -W -f='${Status}' padarray 2>/dev/null || true)
case "$remaining" in
    "" | *" not-installed") ;;
    *) echo "not purged: $remaining" >&2; exit 1 ;;
esac
left=()
while IFS= read -r path; do
    # Folders shared with other packages stay; the package's own files go.
    if [ -e "$path" ] && { [ ! -d "$path" ] || [[ "$path" == */padarray ]]; }; then
        left+=("$path")
    fi
done <<<"$files"
if [ ${#left[@]} -gt 0 ]; then
    printf 'left after purge: %s\n' "${left[@]}" >&2
    exit 1
fi
echo "Package check passed: built, lintian and appstreamcli clean, installed, started, purged."
