#include "lists/search_match.h"

#include "scan/text_decoding.h"
#include "scan/worker_threads.h"

#include <new>

namespace {

// Separate passes without early exits: both loops vectorise, which matters on every file of a tab per keystroke.
bool is_ascii(const QChar* units, int size)
{
    ushort high = 0;
    for (int i = 0; i < size; ++i)
        high |= units[i].unicode();
    return high < 0x80;
}

bool has_ascii_upper(const QChar* units, int size)
{
    bool found = false;
    for (int i = 0; i < size; ++i)
        found |= static_cast<ushort>(units[i].unicode() - u'A') < 26u;
    return found;
}

} // namespace

QString lower_for_match(QString text)
{
    const int size = text.size();
    if (!is_ascii(text.constData(), size))
        return unicode_lower(text);
    // Leave an already lowercase text shared (entry paths mostly are) instead of detaching it.
    if (!has_ascii_upper(text.constData(), size))
        return text;
    QChar* units = text.data();
    for (int i = 0; i < size; ++i) {
        const ushort unit = units[i].unicode();
        units[i] = QChar(static_cast<ushort>(unit + (static_cast<ushort>(unit - u'A') < 26u ? 0x20 : 0)));
    }
    return text;
}

bool lowered_text_contains(QString text, const QString& lowered_needle)
{
    if (lowered_needle.isEmpty())
        return true;
    return lower_for_match(std::move(text)).contains(lowered_needle, Qt::CaseSensitive);
}

std::optional<bool> file_contains(const QString& path, const QString& lowered_needle)
{
    std::optional<QString> text = read_text_file(path);
    if (!text)
        return std::nullopt;
    // Lowercasing a text that is not ASCII makes a copy of the file's size.
    try {
        return lowered_text_contains(std::move(*text), lowered_needle);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::vector<bool> files_containing(const QStringList& paths, const QString& lowered_needle)
{
    // One byte per file, so that no two threads write to the same object.
    std::vector<char> found(paths.size(), 0);
    parallel_for(paths.size(), [&](int i) { found[i] = file_contains(paths.at(i), lowered_needle).value_or(false); });
    return std::vector<bool>(found.begin(), found.end());
}
