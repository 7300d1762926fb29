#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it as Debian's tools do: its name and
# contents, its dependencies from dpkg-shlibdeps, the desktop entry, the AppStream metainfo and
# lintian. Exits 77 (skipped) when a tool is missing; scripts/test installs them.
# Usage: check_package.sh BUILD VERSION WORKDIR
set -euo pipefail
build=$1
version=$2
work=$3

missing=()
for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli lintian; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "skipped: missing ${missing[*]} (scripts/test installs them)"
  exit 77
fi
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$work/kubrix_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work")"

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
expected=(./usr/bin/kubrix ./usr/share/applications/kubrix.desktop
  ./usr/share/metainfo/io.github.kubrix.kubrix.metainfo.xml
  ./usr/share/icons/hicolor/scalable/apps/kubrix.svg ./usr/share/doc/kubrix/copyright
  ./usr/share/doc/kubrix/changelog.gz ./usr/share/man/man6/kubrix.6.gz
  ./usr/share/man/ja/man6/kubrix.6.gz)
for size in 16 24 32 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/kubrix.png")
done
for path in "${expected[@]}"; do
  grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done

depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library"
done

root=$work/root
dpkg-deb --extract "$deb" "$root"
[ "$("$root/usr/bin/kubrix" --version)" = "kubrix $version" ] ||
  fail "the packaged program does not say its version"
metainfo=$root/usr/share/metainfo/io.github.kubrix.kubrix.metainfo.xml
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo lacks the release $version"

desktop-file-validate "$root/usr/share/applications/kubrix.desktop" ||
  fail "desktop-file-validate found errors"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli found errors"
# Every tag is shown, so that warnings are seen; only errors fail.
status=0
lintian --fail-on error --display-info "$deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v 'running with root privileges' "$work/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian found errors"
echo "package $(basename "$deb") checked"
