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
                  imagemagick zip unzip icoutils qttranslations5-l10n)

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

# Debian's wine64 package installs its loader and server outside PATH; the `wine` package would add wrappers there.
find_wine() {
    local candidate
    for candidate in "$(command -v wine64 || true)" /usr/lib/wine/wine64 "$(command -v wine || true)"; do
        if [ -n "$candidate" ] && [ -x "$candidate" ]; then
            echo "$candidate"
            return 0
        fi
    done
    echo "wine64 was not found; tools/deps installs Debian's wine64" >&2
    return 1
}

find_wineserver() {
    local candidate
    for candidate in "$(command -v wineserver || true)" /usr/lib/wine/wineserver; do
        if [ -n "$candidate" ] && [ -x "$candidate" ]; then
            echo "$candidate"
            return 0
        fi
    done
    return 1
}

# Wine passes no variable that starts with QT_ on to a Windows program, but hands one named WINEQT_... over as
# QT_...; Qt's variables must go that way.
export_for_wine() {
    local name=$1 value=$2
    export "WINE$name=$value"
}

# The Windows form of a path on this machine: wine maps the whole file system to drive Z:.
wine_path() {
    local path
    path=$(realpath -m "$1")
    printf 'Z:%s' "${path//\//\\}"
}

# Compiles the UTF-8 locales named in $2... (en_US, ja_JP) into folder $1 and exports LOCPATH, so that LC_ALL can
# name them whether or not the machine has them. Wine takes a Windows program's ANSI code page from the locale's
# name alone, but converts file names with the locale's character set, which is ASCII for a locale the machine
# lacks: every non-ASCII file name would then fail to open.
make_locales() {
    local folder=$1 name
    shift
    mkdir -p "$folder"
    for name in "$@"; do
        [ -d "$folder/$name.UTF-8" ] || localedef -i "$name" -f UTF-8 "$folder/$name.UTF-8"
    done
    export LOCPATH="$folder"
}

# A fresh wine prefix in $1 (removed first when it is there), made without a display. Mono and Gecko are turned
# off: their installers would ask to download them, and nothing here needs .NET or a browser engine. A program that
# crashes gets its backtrace printed instead of wine's crash dialog, which nobody would close. A new 64-bit prefix
# has no fonts of its own, so Debian's wine fonts go into its Fonts folder.
new_wine_prefix() {
    local prefix=$1 wine
    wine=$(find_wine)
    # A run that was cut short may have left its wine processes behind.
    [ ! -d "$prefix" ] || WINEPREFIX="$prefix" "$(find_wineserver)" --kill 2>/dev/null || true
    rm -rf "$prefix"
    mkdir -p "$(dirname "$prefix")"
    export WINEPREFIX="$prefix" WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="mscoree,mshtml="
    env -u DISPLAY "$wine" wineboot --init >/dev/null 2>&1
    env -u DISPLAY "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        >/dev/null 2>&1
    "$(find_wineserver)" --wait
    if compgen -G '/usr/share/wine/fonts/*.ttf' >/dev/null; then
        cp /usr/share/wine/fonts/*.ttf "$prefix/drive_c/windows/Fonts/"
    fi
}

# Ends every wine process of the current prefix.
stop_wine() {
    local server
    if [ -n "${WINEPREFIX:-}" ] && server=$(find_wineserver); then
        "$server" --kill 2>/dev/null || true
        "$server" --wait 2>/dev/null || true
    fi
}

# Starts a private X server and exports DISPLAY; the caller stops it with stop_xvfb (an EXIT trap). The server
# picks a free display number itself (-displayfd), so runs side by side never race for one.
xvfb_pid=
start_xvfb() {
    local fifo display
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
    xvfb_pid=$!
    read -r -t 30 display <"$fifo" || true
    rm -f "$fifo"
    if [ -z "$display" ]; then
        echo "Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=":$display"
}

stop_xvfb() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    fi
}

# Waits up to $2 seconds for a window titled exactly $1 on $DISPLAY and prints its id.
wait_for_window() {
    local title=$1 seconds=$2 id i
    for ((i = 0; i < seconds * 2; i++)); do
        if id=$(xdotool search --name "^$title\$" 2>/dev/null | head -n 1) && [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.5
    done
    return 1
}
