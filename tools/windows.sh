# Settings and helpers of the Windows stages (tools/build_qt_windows, build_windows, test_windows and
# package_windows), sourced by each of them from the project's folder; never run on its own.
#
# Environment they honour:
#   XDG_CACHE_HOME                 the Windows Qt goes to ${XDG_CACHE_HOME:-$HOME/.cache}/varnholt/
#   VARNHOLT_WINDOWS_QT_ARCHIVE    a prebuilt cache of that Qt (the .tar.zst, or the folder holding it)
#   VARNHOLT_WINDOWS_BUILD         the build folder (build-windows by default)
#   JOBS                           parallel jobs for make and cmake (2 by default)

# Debian packages the Windows stages need, for tools/deps.
windows_packages=(g++-mingw-w64-x86-64-posix wine64 fonts-wine fonts-dejavu-core locales zstd xvfb xauth xdotool
                  imagemagick zip unzip)

mingw_triple=x86_64-w64-mingw32
jobs="${JOBS:-2}"
windows_build="${VARNHOLT_WINDOWS_BUILD:-build-windows}"

# The one Qt the Windows program is built against, and the one place its configure line is written. It matches
# the line in BUILD-INFO.txt of a prebuilt cache word for word (with "<prefix>" for the install folder), which is
# how tools/build_qt_windows tells whether such a cache may stand in for a build of its own.
qt_windows_version=5.15.8
qt_windows_configure=(
    -xplatform win32-g++ -device-option CROSS_COMPILE=${mingw_triple}-
    -prefix '<prefix>' -opensource -confirm-license -release -shared
    -nomake examples -nomake tests -no-compile-examples
    -no-opengl -no-dbus -no-icu -no-fontconfig -no-glib -no-feature-vulkan
    -no-feature-network -no-feature-sql -no-feature-xml -no-feature-concurrent -no-feature-printer
    -no-feature-tabletevent -qt-zlib -qt-libpng -no-libjpeg -qt-pcre -qt-freetype -qt-harfbuzz
    -no-feature-direct2d
)
varnholt_cache="${XDG_CACHE_HOME:-$HOME/.cache}/varnholt"
qt_windows_prefix="$varnholt_cache/qt-$qt_windows_version-mingw64"
qt_windows_stamp="$qt_windows_prefix/varnholt-stamp.txt"

# The stamp's text: the version and the configure line, so that a change to either makes a new Qt.
qt_windows_stamp_text() {
    printf 'Qt %s\nconfigure %s\n' "$qt_windows_version" "${qt_windows_configure[*]}"
}
