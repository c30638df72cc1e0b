/*
 * Builds the keys a list is sorted by and turns them into stable orders of positions. Name and
 * folder keys are lowercased with lower_for_match and compared by code point; time keys are read
 * from each entry's file on worker threads through EntryFiles. Both order functions sort the
 * positions 0 to n-1 rather than the keys themselves, so the caller applies the returned order to
 * its own records.
 */
#include "lists/sort_keys.h"

#include "base/path_utils.h"
#include "lists/entry_files.h"
#include "lists/search_match.h"
#include "platform/dir_listing.h"
#include "scan/worker_threads.h"

#include <algorithm>
#include <numeric>

namespace {

// UTF-16 units compare like code points except that surrogates (U+D800-U+DFFF) must rank above U+E000-U+FFFF;
// moving the two ranges past each other fixes that without decoding pairs.
char16_t code_point_rank(char16_t unit)
{
    if (unit < 0xD800)
        return unit;
    // U+E000-U+FFFF move down to 0xD800-0xF7FF and surrogates move up to 0xF800-0xFFFF, so 0xDFFF
    // ranks as 0xFFFF and U+FFFF as 0xF7FF, while units below U+D800 keep their value.
    return unit >= 0xE000 ? static_cast<char16_t>(unit - 0x800) : static_cast<char16_t>(unit + 0x2000);
}

QVector<int> identity_order(int size)
{
    QVector<int> order(size);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

} // namespace

DisplayTextParts split_display_text(const QString& display_text, const QString& marker)
{
    const int at = display_text.lastIndexOf(marker);
    if (at < 0)
        return {display_text, QString()};
    int end = display_text.size();
    const int time_start = at + marker.size();
    // The loop stops at time_start, so a text that ends right after the marker gives an empty time
    // text and never eats into the marker.
    while (end > time_start && display_text.at(end - 1) == QLatin1Char(')'))
        --end;
    return {display_text.left(at), display_text.mid(time_start, end - time_start)};
}

QString join_display_text(const QString& display_path, const QString& time_text, const QString& marker)
{
    // An empty time text gives back the path alone, so a text that split_display_text found no
    // marker in joins back unchanged.
    return time_text.isEmpty() ? display_path : entry_display_text(display_path, time_text, marker);
}

int compare_code_points(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t left = a.at(i).unicode();
        const char16_t right = b.at(i).unicode();
        if (left != right)
            return code_point_rank(left) < code_point_rank(right) ? -1 : 1;
    }
    // With one text a prefix of the other, the shorter orders first: "ab" before "abc".
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

QString name_sort_key(const QString& display_path)
{
    return lower_for_match(display_path);
}

QString folder_sort_key(const QString& entry_path)
{
    return lower_for_match(folder_part(entry_path));
}

QVector<std::optional<qint64>> entry_modified_times(GameFolder& game, const QStringList& entry_paths,
                                                    const std::function<void()>& meanwhile)
{
    const EntryFiles files(game, entry_paths);
    QVector<std::optional<qint64>> times(entry_paths.size());
    // Each call writes only its own slot times[i], so the threads never write the same element.
    parallel_for(
        entry_paths.size(), [&](int i) { times[i] = modified_seconds_in(files.folder(i), files.below(i)); },
        meanwhile);
    return times;
}

QVector<int> stable_text_order(const QVector<QString>& keys, bool descending)
{
    QVector<int> order = identity_order(keys.size());
    // Flipping the comparison, rather than reversing an ascending result, is what keeps equal keys in their
    // original order when descending.
    std::stable_sort(order.begin(), order.end(), [&keys, descending](int a, int b) {
        const int cmp = compare_code_points(keys.at(a), keys.at(b));
        return descending ? cmp > 0 : cmp < 0;
    });
    return order;
}

QVector<int> stable_time_order(const QVector<std::optional<qint64>>& keys, bool descending)
{
    QVector<int> order = identity_order(keys.size());
    std::stable_sort(order.begin(), order.end(), [&keys, descending](int a, int b) {
        const std::optional<qint64>& left = keys.at(a);
        const std::optional<qint64>& right = keys.at(b);
        // A present time orders before a missing one whatever the direction; two missing times
        // compare equal, so stable_sort keeps them in their original order.
        if (!left || !right)
            return left.has_value() && !right.has_value();
        return descending ? *left > *right : *left < *right;
    });
    return order;
}
