# Sourced by the scripts: ensure_packages PKG... installs with apt-get (through sudo when not
# root) only the Debian packages that are missing.
ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
}

# What building and testing need, beyond the desktop program's own packages; locales lets the
# tests build a decimal-comma locale to show that record numbers keep their decimal point.
KUBRIX_BUILD_PACKAGES=(g++ cmake make libgtest-dev libgmock-dev libbenchmark-dev locales)
# The desktop program: Qt 6 Widgets and the Japanese gothic its dialogs are drawn in.
KUBRIX_DESKTOP_PACKAGES=(qt6-base-dev fonts-ipafont-gothic)
# The end-to-end test and the screenshot: a virtual X display, a window manager that frames and
# closes windows, keyboard and mouse input, the clipboard, and screenshots.
KUBRIX_DISPLAY_PACKAGES=(xvfb openbox x11-utils xdotool xclip imagemagick)
# The web page: Emscripten, its font cut down with fontTools (woff2 needs brotli), Node.js and npm
# for puppeteer-core, and the headless Chromium that the browser test drives.
KUBRIX_WEB_PACKAGES=(emscripten nodejs chromium python3-fonttools python3-brotli fonts-ipafont-gothic)

# npm comes with a Node.js of other origins; Debian's nodejs needs Debian's npm beside it.
ensure_npm() {
  command -v npm >/dev/null 2>&1 || ensure_packages npm
}
