#pragma once

#include "portrait/sprite_archive.h"

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <memory>

class GameFolder;

// Characters' portraits read on worker threads and kept for the window: the large one of the previewed character
// and the small ones of a grid of faces. Nothing here touches a widget; results come back to the thread that owns
// the loader, in its event loop.

// What a definition's [Info] says of its character, as the game reads it: sections and keys in any case, ';' ending
// a value, and double quotes around a value dropped.
struct CharacterInfo
{
    // displayname, else name; empty when the definition gives neither.
    QString display_name;
    QString author;
};

CharacterInfo character_info(const QString& definition_text);

// The caption under a portrait: the display name, and the author on a line of its own when there is one.
QString portrait_caption(const CharacterInfo& info);

// `image` as it is when it fits within `box`, otherwise scaled down smoothly to fit, keeping its aspect ratio.
QImage fit_within(const QImage& image, const QSize& box);

struct LoadedPortrait
{
    // Fitted to the box of its kind; null when there is none, and then `reason` says why.
    QImage image;
    QString reason;
    QString display_name;
};

// Reads the portrait of `kind` of the character at `definition_path` (native) and fits it within `box`. Never
// throws: whatever goes wrong is the reason.
LoadedPortrait load_portrait(const QString& definition_path, const PortraitRequest& request, const QSize& box);

class PortraitLoader : public QObject
{
    Q_OBJECT

public:
    // The large portrait is shown at most this size, the small one in the grid's cell at most this.
    static constexpr int large_box = 160;
    static constexpr int face_box = 48;
    // The small portraits kept at once, in bytes: a bound whatever the number of characters, far above a screen.
    static constexpr int face_cache_bytes = 16 * 1024 * 1024;

    explicit PortraitLoader(QObject* parent = nullptr);
    // Drops the work not yet started and waits for the reads under way, whose results then go nowhere.
    ~PortraitLoader() override;

    // Starts afresh for a new scan of `game_folder` (as the folder label shows it), reading the sprites that
    // `request` names: kept portraits, queued reads and the results of reads under way are dropped.
    void restart(const QString& game_folder, const PortraitRequest& request);

    // The large portrait kept for the definition at `path` (native), or nullptr after asking for it; large_loaded()
    // then tells when it is there. The pointer is good until the next call on the loader.
    const LoadedPortrait* large(const QString& path);
    // The same for the small portrait of the entry at `entry_path`, and face_loaded(). A face asked for later is
    // read sooner, so that the faces last shown come first.
    const LoadedPortrait* face(const QString& entry_path);

    // The bytes that the kept small portraits' pictures take.
    qint64 face_bytes() const { return m_faces.totalCost(); }
    int faces_kept() const { return m_faces.size(); }
    // Waits until no read is under way or queued; for tests and measurements.
    void wait_for_reads() { m_pool.waitForDone(); }

signals:
    void large_loaded(const QString& path);
    void face_loaded(const QString& path);

private:
    void start(const QString& key, PortraitKind kind, int priority);
    void take(int generation, const QString& path, PortraitKind kind, const LoadedPortrait& portrait);

    QThreadPool m_pool;
    std::unique_ptr<GameFolder> m_game;
    PortraitRequest m_request;
    int m_generation = 0;
    int m_next_priority = 0;
    QCache<QString, LoadedPortrait> m_large;
    QCache<QString, LoadedPortrait> m_faces;
    QSet<QString> m_pending_large;
    QSet<QString> m_pending_faces;
};
