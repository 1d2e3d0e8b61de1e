# SPDX-License-Identifier: GPL-3.0-or-later
# Qt's sources for the builds of Qt that the cross builds make once (Windows, the browser): the
# qtbase of the installed Debian Qt, whose moc, rcc and uic build for them. Source it after
# setup.sh; unpack_qt_source prints the unpacked source folder.

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  else
    sudo -n "$@"
  fi
}

log() { printf '\n== %s\n' "$*"; }

# The version every Qt built here has: the host's.
host_qt_version() { dpkg-query -W -f='${Version}' qt6-base-dev; }

# apt-get source needs a deb-src entry; it is added for the same archives the deb entries name,
# so that the sources are those of the installed Qt.
ensure_deb_src() {
  if apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package: qt6-base'; then return 0; fi
  local f out
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    grep -q '^Types:.*\bdeb\b' "$f" || continue
    out=/etc/apt/sources.list.d/orbitsim-src-$(basename "$f")
    sed 's/^Types:.*/Types: deb-src/' "$f" | as_root tee "$out" >/dev/null
  done
  if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
      as_root tee /etc/apt/sources.list.d/orbitsim-src.list >/dev/null
  fi
  as_root apt-get -o DPkg::Lock::Timeout=900 update -qq
}

# unpack_qt_source DIR: fetches qtbase's Debian source into DIR once and unpacks it there (each
# build patches its own copy); prints the source folder.
unpack_qt_source() {
  local dir=$1 version upstream
  version=$(host_qt_version)
  upstream=${version%-*}
  local source=$dir/qtbase-everywhere-src-${upstream%%+*}
  if [ ! -d "$source" ]; then
    mkdir -p "$dir"
    if [ ! -f "$dir/qt6-base_$upstream.orig.tar.xz" ]; then
      ensure_deb_src >&2
      (cd "$dir" && apt-get source --download-only "qt6-base=$version" >/dev/null)
    fi
    tar -C "$dir" -xf "$dir/qt6-base_$upstream.orig.tar.xz"
  fi
  echo "$source"
}
