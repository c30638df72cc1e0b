/*
 * Finds and reads a character's portrait, starting from its definition file. The definition text
 * is read with a size cap, and its [Files] section's sprite key names an archive. That name is
 * resolved below the definition's folder whatever the case of its letters, and the opened archive
 * goes to read_archive_portrait. Each step that fails returns at once with a translated reason
 * instead of a picture, so a caller gets either an image or a text to show. read_portrait runs the
 * whole path; portrait_from_definition starts from text already read.
 */
#include "portrait/portrait.h"

#include "platform/dir_listing.h"
#include "platform/native_path.h"
#include "platform/regular_file.h"
#include "scan/game_folder.h"
#include "scan/text_decoding.h"

#include <QCoreApplication>
#include <QStringList>

#include <new>

namespace {

// Leaves every field but the reason at its default, so each early return below stays a single
// line.
Portrait no_portrait(const QString& reason)
{
    Portrait portrait;
    portrait.reason = reason;
    return portrait;
}

} // namespace

std::optional<QString> read_definition(const QString& path, QString* error)
{
    // Passing max_definition_bytes as the cap means a huge file named as a definition costs at
    // most 1 MB to read.
    return read_text_file(path, error, nullptr, max_definition_bytes);
}

// The settings file's reader does not fit a definition: the game takes section names in any case, ends a value
// at a ';' comment, and knows no continuation lines.
QString sprite_archive_name(const QString& text)
{
    // Only lines inside a [Files] section count, and the flag is set afresh at each header. So "[
    // Files ]" and "[FILES]" match after trimming and lowering, any other name ends the section,
    // and "[Files" without ']' clears the flag.
    bool in_files = false;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const int comment = raw.indexOf(QLatin1Char(';'));
        // Everything from the first ';' on is dropped before trimming, so "sprite = kfm.sff ;
        // note" yields kfm.sff.
        const QString line = (comment < 0 ? raw : raw.left(comment)).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            const int end = line.indexOf(QLatin1Char(']'));
            in_files = end > 0 && line.mid(1, end - 1).trimmed().toLower() == QLatin1String("files");
            continue;
        }
        if (!in_files)
            continue;
        // equals > 0 skips lines with no '=' or with '=' first, so an empty key never matches. The
        // first sprite key found wins because the function returns at once.
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals > 0 && line.left(equals).trimmed().toLower() == QLatin1String("sprite"))
            return line.mid(equals + 1).trimmed();
    }
    return QString();
}

QString find_file_ignoring_case(const QString& folder, const QString& relative)
{
    // Both separators are accepted, and empty and '.' components are dropped. So
    // "chars\.\\kfm.sff" becomes the two components chars and kfm.sff.
    QString slashed = relative;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList components = slashed.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    components.removeAll(QStringLiteral("."));
    // A name made of nothing but separators and '.' components names no file.
    if (components.isEmpty())
        return QString();
    const std::optional<FoundPath> found = find_ignoring_case(folder, components);
    // A match that is_file rejects, such as a folder, counts as not found.
    return found && is_file(found->native) ? found->native : QString();
}

Portrait read_portrait(const QString& definition_path, const PortraitRequest& request)
{
    QString error;
    const std::optional<QString> text = read_definition(definition_path, &error);
    // When the read fails, the reader's own error text goes inside the reason.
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
    // The archive name is taken relative to the folder that holds the definition.
    const QString path = find_file_ignoring_case(native_folder_part(definition_path), name);
    if (path.isEmpty())
        return no_portrait(QCoreApplication::translate("Portrait", "The sprite file %1 does not exist.").arg(name));
    // The archive is open only for this call, and read_archive_portrait reads from it at offsets
    // as it needs.
    FileArchive archive;
    if (!archive.open(path, &error))
        return no_portrait(QCoreApplication::translate("Portrait", "The sprite file cannot be read: %1").arg(error));
    return read_archive_portrait(archive, request);
}
