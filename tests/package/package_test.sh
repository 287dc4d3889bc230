#!/usr/bin/env bash
# The Debian package as an operator gets it: built by CPack from this build tree,
# unpacked with dpkg -x into a scratch root, and its zimu-cli run against its
# zimu-sim from there, with the program folder in the user's data folder and the
# shipped data found in the root's usr/share/zimu.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR. Exit 77 (skipped) without dpkg-deb.
set -euo pipefail
build=$1
source=$2
command -v dpkg-deb >/dev/null || { echo "dpkg-deb missing: skipped"; exit 77; }

scratch=$(mktemp -d)
sim_pid=
cleanup() {
    if [ -n "$sim_pid" ]; then kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true; fi
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The programs are built already (ctest runs after the build): CPack only installs
# and packs them.
cpack --config "$build/CPackConfig.cmake" -B "$scratch/pkg" >"$scratch/cpack.log" 2>&1 \
    || { cat "$scratch/cpack.log"; fail "cpack"; }
debs=("$scratch"/pkg/zimu_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "one zimu_*.deb expected: ${debs[*]}"
deb=${debs[0]}

depends=$(dpkg-deb -f "$deb" Depends)
for dependency in libqt6core6 libqt6widgets6 libqrencode4 qt6-qpa-plugins fonts-wqy-zenhei; do
    [[ $depends == *"$dependency"* ]] || fail "Depends lacks $dependency: $depends"
done

root=$scratch/root
dpkg-deb -x "$deb" "$root"
for file in usr/bin/zimu usr/bin/zimu-cli usr/bin/zimu-sim \
        usr/share/zimu/EWM_NR.TXT usr/share/zimu/help/other_readme.txt \
        usr/share/applications/zimu.desktop usr/share/icons/hicolor/scalable/apps/zimu.svg \
        usr/share/man/man1/zimu-cli.1.gz usr/share/doc/zimu/copyright; do
    [ -f "$root/$file" ] || fail "not in the package: $file"
done
grep -qx 'Name\[zh_CN\]=字幕机操作' "$root/usr/share/applications/zimu.desktop" || fail "desktop entry's Chinese name"
grep -qx 'Categories=AudioVideo;Video;' "$root/usr/share/applications/zimu.desktop" || fail "desktop entry's category"
# The manual page holds every command's help: read-params' own text is in it.
zcat "$root/usr/share/man/man1/zimu-cli.1.gz" >"$scratch/zimu-cli.1"
grep -q '^\.SS read\\-params$' "$scratch/zimu-cli.1" || fail "no read-params section in the man page"
grep -q "$("$build/bin/zimu-cli" help read-params | sed -n 3p | cut -c1-30 | sed 's/-/\\\\-/g')" \
    "$scratch/zimu-cli.1" || fail "read-params' help is not in the man page"

# The installed programs, with a user's environment and no program folder given.
home=$scratch/home
mkdir -p "$home"
run() { env -u ZIMU_HOME -u XDG_DATA_HOME -u XDG_DATA_DIRS HOME="$home" QT_QPA_PLATFORM=offscreen "$@"; }

run "$root/usr/bin/zimu-sim" --link "$scratch/line" --devices 7 >"$scratch/sim.out" 2>&1 &
sim_pid=$!
for _ in $(seq 100); do [ -e "$scratch/line" ] && break; sleep 0.1; done
[ -e "$scratch/line" ] || { cat "$scratch/sim.out"; fail "zimu-sim made no line"; }

out=$(run "$root/usr/bin/zimu-cli" --device "$scratch/line" read-params 2>"$scratch/cli.err") \
    || { cat "$scratch/cli.err"; fail "zimu-cli read-params"; }
echo "$out"
[[ $out == *"7"* ]] || fail "read-params did not show address 7: $out"

# The program folder is the user's data folder, never the root's usr/bin.
[ -d "$home/.local/share/zimu/savefiles" ] || fail "no program folder in $home/.local/share/zimu"
[ ! -e "$root/usr/bin/savefiles" ] || fail "the program folder went to usr/bin"

# The shipped QR content comes from the root's usr/share/zimu/EWM_NR.TXT.
run "$root/usr/bin/zimu-cli" --mode 6 qr --title '' --height 200 --preview "$scratch/qr.png" \
    >/dev/null 2>"$scratch/qr.err" || { cat "$scratch/qr.err"; fail "zimu-cli qr --preview"; }
decoded=$(zbarimg -q --raw "$scratch/qr.png")
[ "$decoded" = "https://www.example.com/" ] || fail "QR holds '$decoded', not the shipped content"
echo "package test passed"
