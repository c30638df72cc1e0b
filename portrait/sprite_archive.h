#pragma once

#include "platform/regular_file.h"
#include "portrait/sprite_number.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// A character's portrait, read from its sprite archive. Every function here keeps its state to itself, so that
// many threads can read portraits at once; none of them touches a widget.

enum class PortraitKind {
    // The face shown before a fight.
    large,
    // The cell of the select screen.
    small,
};

// Which portrait to read. The numbers are the conventional ones unless the game's screen layout names others.
struct PortraitRequest
{
    PortraitKind kind = PortraitKind::large;
    // The large portrait; where the archive lacks it, the small one stands in.
    SpriteNumber large{9000, 1};
    // The small portrait; where the archive lacks it, the large one stands in, scaled down to fit `small_size`.
    SpriteNumber small{9000, 0};
    QSize small_size{64, 64};
};

struct Portrait
{
    // Premultiplied ARGB; colour 0 of a paletted picture is transparent. Null when there is no portrait.
    QImage image;
    // The sprite it was made from, and whether it is a large one scaled down for a missing small one.
    SpriteNumber sprite;
    bool scaled = false;
    // Why there is none: a short sentence for the user.
    QString reason;
};

// The bytes of an archive, read a part at a time.
class ArchiveSource
{
public:
    virtual ~ArchiveSource() = default;
    virtual qint64 size() const = 0;
    // Reads the `length` bytes at `offset`, which lie within size(), into `buffer`; false, with the reason in
    // `error`, when they cannot be read.
    virtual bool read_at(qint64 offset, qint64 length, char* buffer, QString* error) = 0;
};

// An archive held in memory.
class MemoryArchive : public ArchiveSource
{
public:
    explicit MemoryArchive(const QByteArray& bytes) : m_bytes(bytes) {}
    qint64 size() const override { return m_bytes.size(); }
    bool read_at(qint64 offset, qint64 length, char* buffer, QString* error) override;

private:
    QByteArray m_bytes;
};

// An archive file, read only where the portrait lies.
class FileArchive : public ArchiveSource
{
public:
    // Opens the regular file at `path` (a native path); false with the reason in `error` when it cannot.
    bool open(const QString& path, QString* error = nullptr);
    qint64 size() const override { return m_file.size(); }
    bool read_at(qint64 offset, qint64 length, char* buffer, QString* error) override;

private:
    RegularFile m_file;
};

// The largest picture read, in pixels: ten times the largest real portrait, and a bound on the memory one takes.
constexpr qint64 max_portrait_pixels = 4 * 1024 * 1024;

// The portrait that `request` asks for, read from `archive`. Reads the header, the sprite table as far as the
// portrait, and the portrait's own data and palette: a few KiB of an archive of many MiB. An archive this reader
// does not know, or whose bytes contradict themselves, gives no portrait and says what is wrong where.
Portrait read_archive_portrait(ArchiveSource& archive, const PortraitRequest& request);
