#include "portrait/portrait.h"

#include "platform/dir_listing.h"
#include "platform/native_path.h"
#include "platform/regular_file.h"
#include "scan/text_decoding.h"

#include <QCoreApplication>
#include <QStringList>

#include <new>

namespace {

Portrait no_portrait(const QString& reason)
{
    Portrait portrait;
    portrait.reason = reason;
    return portrait;
}

} // namespace

std::optional<QString> read_definition(const QString& path, QString* error)
{
    RegularFile file;
    if (!file.open(path, error))
        return std::nullopt;
    try {
        // One byte past the bound tells a file that is too large, also one that reports no size.
        QByteArray bytes(int(max_definition_bytes + 1), Qt::Uninitialized);
        const qint64 got = file.read(bytes.data(), bytes.size(), error);
        if (got < 0)
            return std::nullopt;
        if (got > max_definition_bytes) {
            *error = QCoreApplication::translate("ReadingFiles", "file too large (%1 MiB)")
                         .arg(qMax(file.size(), got) / (1024 * 1024));
            return std::nullopt;
        }
        bytes.truncate(int(got));
        return decode_with_fallback(bytes);
    } catch (const std::bad_alloc&) {
        *error = QCoreApplication::translate("ReadingFiles", "not enough memory to read it");
        return std::nullopt;
    }
}

// The settings file's reader does not fit a definition: the game takes section names in any case, ends a value
// at a ';' comment, and knows no continuation lines.
QString sprite_archive_name(const QString& text)
{
    bool in_files = false;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const int comment = raw.indexOf(QLatin1Char(';'));
        const QString line = (comment < 0 ? raw : raw.left(comment)).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            const int end = line.indexOf(QLatin1Char(']'));
            in_files = end > 0 && line.mid(1, end - 1).trimmed().toLower() == QLatin1String("files");
            continue;
        }
        if (!in_files)
            continue;
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals > 0 && line.left(equals).trimmed().toLower() == QLatin1String("sprite"))
            return line.mid(equals + 1).trimmed();
    }
    return QString();
}

QString find_file_ignoring_case(const QString& folder, const QString& relative)
{
    QString slashed = relative;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList components = slashed.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (components.isEmpty())
        return QString();
    QString path = folder;
    for (const QString& component : components) {
        if (component == QLatin1String("."))
            continue;
        const QString exact = native_join(path, component);
        if (component == QLatin1String("..") || system_finds_names_in_any_case || path_exists(exact)) {
            path = exact;
            continue;
        }
        // The first of several names that differ only in case, in listing order, as the game folder's own.
        const auto entries = list_folder(path.isEmpty() ? QStringLiteral(".") : path);
        if (!entries)
            return QString();
        const QString wanted = unicode_lower(component);
        QString found;
        for (const DirEntry& entry : *entries) {
            if (unicode_lower(entry.name) == wanted) {
                found = native_join(path, entry.name);
                break;
            }
        }
        if (found.isEmpty())
            return QString();
        path = found;
    }
    return is_file(path) ? path : QString();
}

Portrait read_portrait(const QString& definition_path, const PortraitRequest& request)
{
    QString error;
    const std::optional<QString> text = read_definition(definition_path, &error);
    if (!text)
        return no_portrait(QCoreApplication::translate("Portrait", "The definition file cannot be read: %1").arg(error));
    return portrait_from_definition(definition_path, *text, request);
}

Portrait portrait_from_definition(const QString& definition_path, const QString& text, const PortraitRequest& request)
{
    QString error;
    const QString name = sprite_archive_name(text);
    if (name.isEmpty())
        return no_portrait(QCoreApplication::translate("Portrait", "The definition names no sprite file in [Files]."));
    const QString path = find_file_ignoring_case(native_folder_part(definition_path), name);
    if (path.isEmpty())
        return no_portrait(QCoreApplication::translate("Portrait", "The sprite file %1 does not exist.").arg(name));
    FileArchive archive;
    if (!archive.open(path, &error))
        return no_portrait(QCoreApplication::translate("Portrait", "The sprite file cannot be read: %1").arg(error));
    return read_archive_portrait(archive, request);
}
