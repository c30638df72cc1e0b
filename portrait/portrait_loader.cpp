#include "portrait/portrait_loader.h"

#include "portrait/portrait.h"
#include "scan/game_folder.h"

#include <QCoreApplication>
#include <QRunnable>
#include <QStringList>
#include <QThread>

#include <limits>

namespace {

QString unquoted(const QString& value)
{
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2).trimmed();
    return value;
}

// The cost of a kept picture; a portrait without one still takes its place.
int image_cost(const QImage& image)
{
    return int(qMax<qint64>(image.sizeInBytes(), 64));
}

} // namespace

CharacterInfo character_info(const QString& definition_text)
{
    bool in_info = false;
    QString name;
    QString display_name;
    QString author;
    for (const QString& raw : definition_text.split(QLatin1Char('\n'))) {
        const int comment = raw.indexOf(QLatin1Char(';'));
        const QString line = (comment < 0 ? raw : raw.left(comment)).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            const int end = line.indexOf(QLatin1Char(']'));
            in_info = end > 0 && line.mid(1, end - 1).trimmed().toLower() == QLatin1String("info");
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        if (!in_info || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed().toLower();
        const QString value = unquoted(line.mid(equals + 1).trimmed());
        // The first of a repeated key counts, as for the game.
        QString* field = key == QLatin1String("displayname") ? &display_name
                         : key == QLatin1String("name")      ? &name
                         : key == QLatin1String("author")    ? &author
                                                             : nullptr;
        if (field && field->isNull())
            *field = value.isNull() ? QStringLiteral("") : value;
    }
    return {display_name.isEmpty() ? name : display_name, author};
}

QString portrait_caption(const CharacterInfo& info)
{
    if (info.author.isEmpty())
        return info.display_name;
    //: Under a character's portrait: %1 is the author named in the character's file.
    const QString by = QCoreApplication::translate("Portrait", "by %1").arg(info.author);
    return info.display_name.isEmpty() ? by : info.display_name + QLatin1Char('\n') + by;
}

QImage fit_within(const QImage& image, const QSize& box)
{
    if (image.isNull() || (image.width() <= box.width() && image.height() <= box.height()))
        return image;
    return image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

LoadedPortrait load_portrait(const QString& definition_path, const PortraitRequest& request, const QSize& box)
{
    LoadedPortrait loaded;
    try {
        QString error;
        const std::optional<QString> text = read_definition(definition_path, &error);
        // The reader says in its own words why an unreadable definition has no portrait.
        const Portrait portrait =
            text ? portrait_from_definition(definition_path, *text, request) : read_portrait(definition_path, request);
        if (text)
            loaded.display_name = character_info(*text).display_name;
        loaded.image = fit_within(portrait.image, box);
        loaded.reason = portrait.reason;
    } catch (...) {
        loaded.image = QImage();
        loaded.reason = QCoreApplication::translate("Portrait", "There was not enough memory to read the portrait.");
    }
    return loaded;
}

PortraitLoader::PortraitLoader(QObject* parent) : QObject(parent), m_game(new GameFolder(QString()))
{
    m_pool.setMaxThreadCount(qMax(1, QThread::idealThreadCount()));
    m_large.setMaxCost(64);
    m_faces.setMaxCost(face_cache_bytes);
}

PortraitLoader::~PortraitLoader()
{
    m_pool.clear();
    m_pool.waitForDone();
}

void PortraitLoader::restart(const QString& game_folder, const PortraitRequest& request)
{
    m_pool.clear();
    m_game.reset(new GameFolder(game_folder));
    ++m_generation;
    m_next_priority = 0;
    m_request = request;
    m_large.clear();
    m_faces.clear();
    m_pending_large.clear();
    m_pending_faces.clear();
}

const LoadedPortrait* PortraitLoader::large(const QString& path)
{
    if (const LoadedPortrait* kept = m_large.object(path))
        return kept;
    if (!m_pending_large.contains(path)) {
        m_pending_large.insert(path);
        // The previewed character's portrait goes before every face.
        start(path, PortraitKind::large, std::numeric_limits<int>::max());
    }
    return nullptr;
}

const LoadedPortrait* PortraitLoader::face(const QString& entry_path)
{
    if (const LoadedPortrait* kept = m_faces.object(entry_path))
        return kept;
    if (!m_pending_faces.contains(entry_path)) {
        m_pending_faces.insert(entry_path);
        start(entry_path, PortraitKind::small, qMin(m_next_priority++, std::numeric_limits<int>::max() - 1));
    }
    return nullptr;
}

// `key` is the native path of a large portrait's definition, the entry path of a small one's.
void PortraitLoader::start(const QString& key, PortraitKind kind, int priority)
{
    const QString path = kind == PortraitKind::large ? key : m_game->native_path(key);
    PortraitRequest request = m_request;
    request.kind = kind;
    const int box_side = kind == PortraitKind::large ? large_box : face_box;
    const QSize box(box_side, box_side);
    request.small_size = box;
    const int generation = m_generation;
    // The task reaches the loader only to post its result: the destructor waits for every task first, and a
    // result posted to a loader that is gone is never delivered.
    m_pool.start(QRunnable::create([this, key, path, request, box, generation, kind] {
                     const LoadedPortrait loaded = load_portrait(path, request, box);
                     QMetaObject::invokeMethod(
                         this, [this, generation, key, kind, loaded] { take(generation, key, kind, loaded); },
                         Qt::QueuedConnection);
                 }),
                 priority);
}

void PortraitLoader::take(int generation, const QString& path, PortraitKind kind, const LoadedPortrait& portrait)
{
    // A result of the folder as it was before a scan is stale.
    if (generation != m_generation)
        return;
    if (kind == PortraitKind::large) {
        m_pending_large.remove(path);
        m_large.insert(path, new LoadedPortrait(portrait));
        emit large_loaded(path);
    } else {
        m_pending_faces.remove(path);
        m_faces.insert(path, new LoadedPortrait(portrait), image_cost(portrait.image));
        emit face_loaded(path);
    }
}
