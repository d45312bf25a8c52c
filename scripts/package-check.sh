#!/usr/bin/env bash
# Builds the Debian package and tries it the way a user of a fresh Debian 12 would: installs it
# with apt into a clean bookworm system (a debootstrap chroot in build/package-check/, made once
# and reused), starts `quorvel` from PATH as an ordinary user on a virtual display until its
# window shows and its profile is written, then removes the package and checks that nothing of
# it is left under /usr, while the user's settings stay.
#
#   bash scripts/package-check.sh [BUILD_DIR]     (default: build; needs root and the network)
#
# Not part of the test run: it is slow (a first run downloads a base system) and needs root.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(cd "${1:-build}" && pwd)"
root="$build/package-check/bookworm"
mirror="${QV_DEBIAN_MIRROR:-http://deb.debian.org/debian}"

[[ $(id -u) -eq 0 ]] || { echo "package-check needs root (debootstrap, chroot)" >&2; exit 2; }
if ! command -v debootstrap >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
fi

say() { printf '== %s\n' "$*"; }

# The chroot's own /proc, /dev/pts and /dev/shm while a program runs inside; always undone.
mounted=()
unmount_all() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[$i]}" 2>/dev/null || true; done
  mounted=()
}
trap unmount_all EXIT
mount_into() {
  mkdir -p "$root/$2"
  mount "${@:3}" "$1" "$root/$2"
  mounted+=("$root/$2")
}
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

# A clean base system, made once; what the check installs into it beside the package (the
# virtual display and xdotool to see the window) is installed once too, before the package.
if [[ ! -f "$root/.complete" ]]; then
  say "making a clean Debian 12 in $root"
  rm -rf "$root"
  mkdir -p "$root"
  debootstrap --variant=minbase bookworm "$root" "$mirror"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mount_into proc proc -t proc
  in_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive in_root apt-get install -y -qq --no-install-recommends xvfb xauth xdotool procps
  unmount_all
  touch "$root/.complete"
fi

say "building the package"
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls -t "$build"/quorvel_*.deb | head -1)"
say "package: $(basename "$deb")"
dpkg-deb -I "$deb" | sed -n 's/^ \(Package\|Version\|Depends\|Installed-Size\):/   \1:/p'

cp /etc/resolv.conf "$root/etc/resolv.conf"
mount_into proc proc -t proc
mount_into devpts dev/pts -t devpts
mount_into tmpfs dev/shm -t tmpfs
rm -f "$root"/tmp/quorvel_*.deb
cp "$deb" "$root/tmp/"

say "apt install ./$(basename "$deb")"
in_root apt-get update -qq
DEBIAN_FRONTEND=noninteractive in_root sh -c "cd /tmp && apt-get install -y -qq ./$(basename "$deb")" >"$build/package-check/install.log" 2>&1 ||
  { tail -30 "$build/package-check/install.log"; exit 1; }
installed_files="$(in_root dpkg -L quorvel | sort)"
for wanted in /usr/bin/quorvel /usr/lib/quorvel/quorvel /usr/share/applications/quorvel.desktop \
  /usr/share/icons/hicolor/256x256/apps/quorvel.png /usr/share/icons/hicolor/scalable/apps/quorvel.svg \
  /usr/share/mime/packages/quorvel.xml; do
  grep -qx "$wanted" <<<"$installed_files" || { echo "FAIL: the package lacks $wanted" >&2; exit 1; }
done
# The desktop's caches follow the new files through Debian's triggers.
grep -q 'quorvel.desktop' "$root/usr/share/applications/mimeinfo.cache" 2>/dev/null &&
  say "the desktop database lists quorvel.desktop" ||
  say "no desktop database in the chroot (desktop-file-utils is not installed there)"
if grep -q 'application/x-quorvel-project' "$root/usr/share/mime/globs2" 2>/dev/null; then
  say "the MIME database knows *.qvp"
else
  echo "FAIL: the MIME database does not know *.qvp" >&2
  exit 1
fi

say "starting quorvel from PATH as an ordinary user on a virtual display"
in_root id walter >/dev/null 2>&1 || in_root useradd -m -s /bin/sh walter
rm -rf "$root/home/walter/.config"
in_root rm -f /tmp/.X99-lock
chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
  su -s /bin/sh walter -c '
    export HOME=/home/walter
    Xvfb :99 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=:99
    for i in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
    command -v quorvel
    quorvel >/tmp/quorvel-run.log 2>&1 &
    program=$!
    shown=""
    for i in $(seq 600); do
      if [ -d "$HOME/.config/Quorvel/profiles/walter" ] && xdotool search --onlyvisible --name "^Quorvel" >/dev/null 2>&1; then
        shown=yes; break
      fi
      kill -0 $program 2>/dev/null || break
      sleep 0.1
    done
    if [ -n "$shown" ]; then
      echo "window: $(xdotool search --onlyvisible --name "^Quorvel" getwindowname | head -1)"
      echo "profile: $(ls $HOME/.config/Quorvel/profiles/walter | tr "\n" " ")"
    fi
    kill $program 2>/dev/null; wait $program 2>/dev/null
    kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null
    [ -n "$shown" ] || { echo "FAIL: no window or no profile; the program wrote:"; cat /tmp/quorvel-run.log; exit 1; }
  '
ls -d "$root/home/walter/.config/Quorvel/profiles/walter" >/dev/null

say "apt remove quorvel"
DEBIAN_FRONTEND=noninteractive in_root apt-get remove -y -qq quorvel >>"$build/package-check/install.log" 2>&1
left=""
while read -r path; do
  [[ "$path" == /usr/* && -e "$root$path" && ! -d "$root$path" ]] && left+="$path"$'\n'
done <<<"$installed_files"
# A folder stays only while another package (a dependency) owns it.
while read -r path; do
  [[ "$path" == /usr/* && -d "$root$path" ]] && ! in_root dpkg -S "$path" >/dev/null 2>&1 && left+="$path/"$'\n'
done <<<"$installed_files"
if [[ -n "$left" ]]; then
  printf 'FAIL: left under /usr after removal:\n%s' "$left" >&2
  exit 1
fi
if [[ ! -d "$root/home/walter/.config/Quorvel/profiles/walter" ]]; then
  echo "FAIL: the user's settings went with the package" >&2
  exit 1
fi
say "PASS: installed, started from PATH, removed without a trace under /usr; the user's settings stay"
