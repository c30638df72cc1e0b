#pragma once

#include "portrait/sprite_number.h"

#include <QString>
#include <QStringList>

#include <optional>

// The screen layout that the game's configuration names, and what it says of the select screen. Every file on the
// way comes from the game folder and is read only when it is a regular file of at most max_layout_file_bytes;
// anything that cannot be read, or says nothing usable, counts as absent and is never reported as an error.
//
// The configuration is save\config.json, whose "Motif" names the layout, or else a .cfg file in data whose [Options]
// section has "motif = path". The layout's [Select Info] gives the screen's rows and columns and the portrait
// sprites; its [Files] "select" names the roster, looked for in the layout's folder and then in data. The layout's
// files are read as the game reads them: sections and keys in any case, ";" starting a comment anywhere on a line,
// paths with either separator and found in any letter case, as on Windows.

struct SelectGrid
{
    int rows = 0;
    int columns = 0;

    int cells() const { return rows * columns; }
};

struct ScreenLayout
{
    // The file that named the layout ("save\config.json", "data\system.cfg") and the layout itself, relative to
    // the game folder with backslash separators. Each name is the one on disk where the file system tells case
    // apart, and as the configuration or layout wrote it where it does not.
    QString config_path;
    QString layout_path;
    // The select screen's cells; nothing when the layout lacks rows or columns or gives no sane number for them.
    std::optional<SelectGrid> grid;
    // The roster in use, as the paths above; empty when the layout names none or no place holds it.
    QString roster_path;
    // Where the roster was looked for, in order, as the layout names it (separators made backslashes); empty when
    // the layout names no roster.
    QStringList roster_looked_for;
    // [Select Info] portrait.spr and p1.face.spr, when present and sane.
    std::optional<SpriteNumber> portrait_sprite;
    std::optional<SpriteNumber> face_sprite;
};

// The layout of the game in `game_folder` (as the folder label shows it; empty for the working folder). Nothing
// when no configuration names a layout or the layout named cannot be read.
//
// A save\config.json that names a layout wins over any .cfg file; one that cannot be read, is no JSON object, or
// whose "Motif" is missing, no string or no usable path names none, and the .cfg files are asked instead. Of those,
// the first by the code points of its lowercase name (then of its name) whose [Options] motif is usable wins.
// A usable path is relative, and stays inside the game folder.
std::optional<ScreenLayout> find_screen_layout(const QString& game_folder);

// The largest configuration or layout file that is read. Real layouts are some tens of KB of mostly comments.
constexpr qint64 max_layout_file_bytes = 4 * 1024 * 1024;

// The most cells a select screen is taken to have. Real screens have 16 to 216; a number far beyond that is a
// typing error or garbage, and no status bar should count it.
constexpr int max_select_cells = 10000;
