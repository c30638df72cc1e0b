#pragma once

#include "scan/game_scan.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

#include <functional>
#include <optional>

class GameFolder;

// The pieces of a list sort that need no widgets: taking a display text apart and back together, the keys, and
// the stable order in either direction.

struct DisplayTextParts
{
    QString display_path;
    QString time_text;
};

// Splits at the last time marker, so that a display path holding the marker itself stays whole, and strips every
// trailing ")" from the time text. Without a marker the whole text is the display path.
// `marker` is time_marker(), which a caller splitting many texts takes once.
DisplayTextParts split_display_text(const QString& display_text, const QString& marker = time_marker());

// The inverse of split_display_text: the display path alone when the time text is empty.
QString join_display_text(const QString& display_path, const QString& time_text, const QString& marker = time_marker());

// Negative, zero or positive as `a` orders before, with or after `b` by Unicode code point. QString's own
// comparison goes by UTF-16 unit, which puts characters above U+FFFF (surrogate pairs) before U+E000-U+FFFF.
int compare_code_points(QStringView a, QStringView b);

// The "name" key of a record: its display path, lowercased.
QString name_sort_key(const QString& display_path);

// The "folder" key of a record: the folder part of its entry path, lowercased.
QString folder_sort_key(const QString& entry_path);

// The modification time in whole seconds of the file of each of `entry_paths` in `game`, read on worker threads;
// nothing for a file whose time cannot be read. `meanwhile` runs on this thread while the others read.
QVector<std::optional<qint64>> entry_modified_times(GameFolder& game, const QStringList& entry_paths,
                                                    const std::function<void()>& meanwhile = nullptr);

// Positions into `keys` in sorted order, by code point, ascending or descending. Equal keys keep their original
// relative order in both directions.
QVector<int> stable_text_order(const QVector<QString>& keys, bool descending);

// The same for modification times in whole seconds. A missing time (the file could not be read) sorts after all
// others in both directions, the missing ones in their original order.
QVector<int> stable_time_order(const QVector<std::optional<qint64>>& keys, bool descending);
