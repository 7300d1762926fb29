# Sourced by the scripts: ensure_packages PKG... installs with apt-get (through sudo when not
# root) only the Debian packages that are missing, all at once, before the script builds
# anything. Without root or sudo rights it names every missing package in one message, with the
# line it would have run, and ends the script. apt's and dpkg's output is shown only when they
# fail.
KUBRIX_APT_INSTALL=(apt-get install -y --no-install-recommends)
ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    [[ " ${missing[*]} " == *" $p "* ]] && continue
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null || ! sudo -v; then
      {
        echo "${0##*/}: these Debian packages are missing: ${missing[*]}"
        echo "Without sudo rights they cannot be installed from here; as root, run"
        echo "  apt-get update && ${KUBRIX_APT_INSTALL[*]} ${missing[*]}"
        echo "and then this command again."
      } >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  local log
  log=$(mktemp)
  if ! { "${sudo[@]}" apt-get update -qq &&
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${KUBRIX_APT_INSTALL[@]}" \
      "${missing[@]}"; } >"$log" 2>&1; then
    tail -n 25 "$log" >&2
    rm -f "$log"
    echo "${0##*/}: apt-get could not install ${missing[*]} (its last lines are above)" >&2
    exit 1
  fi
  rm -f "$log"
}

# What building and testing need, beyond the desktop program's own packages; locales lets the
# tests build a decimal-comma locale to show that record numbers keep their decimal point;
# poppler-utils reads the worksheets back (pages, texts, fonts, pixels); pkg-config finds
# libutf8proc, which compares user IDs in NFC.
KUBRIX_BUILD_PACKAGES=(g++ cmake make pkg-config libgtest-dev libgmock-dev libbenchmark-dev locales
  libutf8proc-dev poppler-utils)
# The desktop program: Qt 6 Widgets, Qt Charts for the progress window (its CMake package needs
# Qt's OpenGL one, which Debian 12's qt6-charts-dev does not pull in), the Japanese gothic its
# dialogs are drawn in, and Qt's own texts (the question's buttons, the file dialog) in the
# player's language, which nothing else pulls in either.
KUBRIX_DESKTOP_PACKAGES=(qt6-base-dev qt6-charts-dev libqt6opengl6-dev fonts-ipafont-gothic
  qt6-translations-l10n)
# The end-to-end test and the screenshot: a virtual X display, a window manager that frames and
# closes windows, keyboard and mouse input, the clipboard, and screenshots.
KUBRIX_DISPLAY_PACKAGES=(xvfb openbox x11-utils xdotool xclip imagemagick)
# The Debian package and its checks: cpack's dependency list (dpkg-shlibdeps, and file, with
# which cpack finds the binaries), Debian's policy checker and the freedesktop validators.
KUBRIX_PACKAGE_TOOLS=(dpkg-dev file lintian desktop-file-utils appstream)
# The web page: Emscripten, its font cut down with fontTools (woff2 needs brotli), Node.js and npm
# for puppeteer-core, and the headless Chromium that the browser test drives.
KUBRIX_WEB_PACKAGES=(emscripten nodejs chromium python3-fonttools python3-brotli fonts-ipafont-gothic)

# npm, for the browser test's packages: it comes with a Node.js of other origins; Debian's
# nodejs needs Debian's npm beside it. Prints the package to add when npm is missing.
npm_package() {
  command -v npm >/dev/null 2>&1 || echo npm
}
