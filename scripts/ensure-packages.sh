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
# The desktop program: Qt 6 Widgets, Qt Charts for the progress window (its CMake package needs
# Qt's OpenGL one, which Debian 12's qt6-charts-dev does not pull in), and the Japanese gothic its
# dialogs are drawn in.
KUBRIX_DESKTOP_PACKAGES=(qt6-base-dev qt6-charts-dev libqt6opengl6-dev fonts-ipafont-gothic)
# The end-to-end test and the screenshot: a virtual X display, a window manager that frames and
# closes windows, keyboard and mouse input, the clipboard, and screenshots.
KUBRIX_DISPLAY_PACKAGES=(xvfb openbox x11-utils xdotool xclip imagemagick)
