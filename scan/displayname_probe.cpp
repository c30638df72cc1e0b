#include "scan/displayname_probe.h"

#include "platform/regular_file.h"
#include "scan/shift_jis_table.h"
#include "scan/text_decoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

// How the probe decides without decoding most files:
//
// The word is ASCII, and under UTF-8 and Latin-1 the ASCII characters of a text are exactly its bytes below 0x80.
// No other character lowercases to a run of the word's letters either: of all non-ASCII characters only U+0130
// (to "i" and U+0307) and U+212A KELVIN SIGN (to "k") have lowercase forms holding ASCII letters, and neither
// can sit inside the word. So under those two encodings a line contains the word, lowercased, exactly when its
// bytes contain it in ASCII letters of any case. Under Shift_JIS a trail byte can be an ASCII letter, so that
// pass works on decoded characters; but its ASCII characters are still bytes of the file, so a file whose bytes
// hold no such line can only ever answer no.
//
// The decisions follow the block rule: a pass fails with the first block that holds an invalid sequence, and a
// matching line counts only once every block up to the one holding its end has decoded.

namespace {

using Byte = unsigned char;

constexpr int block_size = 8192;
// Reads take several blocks at once; a typical .def file comes in one read.
constexpr int chunk_size = 8 * block_size;

constexpr char word[] = "displayname";
constexpr int word_length = sizeof word - 1;

enum class Verdict { undecided, yes, no, failed };

// Finds the word, in ASCII letters of any case, in a stream of characters fed one at a time. The word has no
// prefix that is also its suffix, so after a mismatch the only useful restart is at the character itself.
class WordMatcher
{
public:
    // Feeds an ASCII character; returns whether it completes the word.
    bool feed_ascii(Byte c)
    {
        const Byte lower = (c >= 'A' && c <= 'Z') ? Byte(c + ('a' - 'A')) : c;
        if (lower == Byte(word[matched])) {
            if (++matched == word_length) {
                matched = 0;
                return true;
            }
            return false;
        }
        matched = lower == Byte(word[0]) ? 1 : 0;
        return false;
    }
    // Any other character breaks a partial match.
    void feed_other() { matched = 0; }
    bool idle() const { return matched == 0; }

private:
    int matched = 0;
};

// The lines of a pass and whether one holding the word has ended. A line ends at LF or CR; the LF of a CR LF
// then ends an empty line, which can never match.
class LineTracker
{
public:
    void feed_ascii(Byte c)
    {
        if (c == '\n' || c == '\r') {
            matcher.feed_other();
            if (line_has_word)
                ended_with_word = true;
            line_has_word = false;
        } else if (matcher.feed_ascii(c)) {
            line_has_word = true;
            ever_had_word = true;
        }
    }
    void feed_other() { matcher.feed_other(); }

    // Feeds bytes of an encoding whose ASCII characters are its bytes below 0x80, until what the pass needs is known:
    // that a line holding the word has ended, or with `any_word_will_do`, that any line holds it.
    void feed_bytes(const Byte* p, int size, bool any_word_will_do = false)
    {
        int i = 0;
        while (i < size && !ended_with_word && !(any_word_will_do && ever_had_word)) {
            if (line_has_word) {
                // Only the line's end is left to find.
                while (i < size && p[i] != '\n' && p[i] != '\r')
                    ++i;
                if (i == size)
                    break;
            } else if (matcher.idle()) {
                // Between partial matches a line end changes nothing either: only a "d" can begin the word. Skip
                // the rest eight at a time.
                while (i + 8 <= size && !has_d(p + i))
                    i += 8;
                if (i == size)
                    break;
            }
            if (p[i] < 0x80)
                feed_ascii(p[i]);
            else
                matcher.feed_other();
            ++i;
        }
    }

    // A line holding the word has ended since the start.
    bool ended_with_word = false;
    // The line in progress holds the word.
    bool line_has_word = false;
    // Any line so far, ended or not, holds the word.
    bool ever_had_word = false;

private:
    // Whether any of the eight bytes at `p` is "d" or "D".
    static bool has_d(const Byte* p)
    {
        std::uint64_t bytes;
        std::memcpy(&bytes, p, sizeof bytes);
        constexpr std::uint64_t ones = 0x0101010101010101ULL;
        const std::uint64_t x = (bytes | ones * 0x20) ^ (ones * 'd');
        return ((x - ones) & ~x & (ones * 0x80)) != 0;
    }

    WordMatcher matcher;
};

// Checks UTF-8 across any split of the input, keeping an unfinished sequence's state between calls.
class Utf8Validator
{
public:
    bool feed(const Byte* p, int size)
    {
        int i = 0;
        while (i < size) {
            if (expected == 0) {
                while (i + 8 <= size && eight_ascii(p + i))
                    i += 8;
                if (i == size)
                    break;
                const Byte lead = p[i++];
                if (lead < 0x80)
                    continue;
                const Utf8Lead form = utf8_lead(lead);
                if (form.length == 0)
                    return false;
                expected = form.length - 1;
                low = form.low;
                high = form.high;
            } else {
                const Byte next = p[i++];
                if (next < low || next > high)
                    return false;
                low = 0x80;
                high = 0xBF;
                --expected;
            }
        }
        return true;
    }
    bool unfinished() const { return expected != 0; }

private:
    int expected = 0;
    Byte low = 0x80;
    Byte high = 0xBF;
};

// Cuts a stream into the probe's blocks: `portion` gets each piece of at most one block, `block_end` is told
// when a block is complete.
template <typename Portion, typename BlockEnd>
Verdict walk_blocks(int& block_fill, const Byte* p, int size, Portion portion, BlockEnd block_end)
{
    while (size > 0) {
        const int take = std::min(size, block_size - block_fill);
        if (!portion(p, take))
            return Verdict::failed;
        block_fill += take;
        p += take;
        size -= take;
        if (block_fill == block_size) {
            block_fill = 0;
            if (block_end())
                return Verdict::yes;
        }
    }
    return Verdict::undecided;
}

// The UTF-8 pass. It also keeps the byte-level view of the lines going after a failure, which tells the later
// passes whether any line holds the word at all.
class Utf8Pass
{
public:
    Verdict feed(const Byte* p, int size)
    {
        if (utf8_failed) {
            lines.feed_bytes(p, size, true);
            return Verdict::undecided;
        }
        int fed = 0;
        const Verdict verdict = walk_blocks(
            block_fill, p, size,
            [this, &fed](const Byte* portion, int portion_size) {
                lines.feed_bytes(portion, portion_size);
                fed += portion_size;
                if (validator.feed(portion, portion_size))
                    return true;
                utf8_failed = true;
                return false;
            },
            [this] { return lines.ended_with_word; });
        // The byte-level view goes on past the failure, to the end of what was read.
        if (verdict == Verdict::failed)
            lines.feed_bytes(p + fed, size - fed, true);
        return verdict;
    }

    Verdict finish()
    {
        if (utf8_failed)
            return Verdict::failed;
        // The lines that ended in the last block come first, then an unfinished sequence at the very end.
        if (lines.ended_with_word)
            return Verdict::yes;
        if (validator.unfinished()) {
            utf8_failed = true;
            return Verdict::failed;
        }
        return lines.line_has_word ? Verdict::yes : Verdict::no;
    }

    bool failed() const { return utf8_failed; }
    // Whether some line, checked byte by byte, holds the word.
    bool bytes_hold_word() const { return lines.ever_had_word; }

private:
    LineTracker lines;
    Utf8Validator validator;
    int block_fill = 0;
    bool utf8_failed = false;
};

// The Shift_JIS pass, decoding character by character.
class ShiftJisPass
{
public:
    Verdict feed(const Byte* p, int size)
    {
        return walk_blocks(
            block_fill, p, size,
            [this](const Byte* portion, int portion_size) { return decode(portion, portion_size); },
            [this] { return lines.ended_with_word; });
    }

    Verdict finish()
    {
        if (lines.ended_with_word)
            return Verdict::yes;
        if (pending_row >= 0)
            return Verdict::failed;
        return lines.line_has_word ? Verdict::yes : Verdict::no;
    }

private:
    bool decode(const Byte* p, int size)
    {
        for (int i = 0; i < size; ++i) {
            const Byte byte = p[i];
            if (pending_row >= 0) {
                if (shift_jis_pair(pending_row, byte) == 0)
                    return false;
                pending_row = -1;
                lines.feed_other();
            } else if (byte < 0x80) {
                lines.feed_ascii(byte);
            } else if (byte >= 0xA1 && byte <= 0xDF) {
                lines.feed_other();
            } else {
                pending_row = shift_jis_row(byte);
                if (pending_row < 0)
                    return false;
            }
        }
        return true;
    }

    LineTracker lines;
    int block_fill = 0;
    int pending_row = -1;
};

// The file read in chunks; a file that fits in one chunk is read once however many passes run. Bytes already in
// memory are served in the same chunks, through the same buffer, as a file holding them would be.
class ChunkReader
{
public:
    explicit ChunkReader(RegularFile& file) : file(&file) {}
    explicit ChunkReader(const QByteArray& bytes) : bytes(&bytes) {}

    // The next chunk in `data`/`size`; size 0 at the end of the file. False when reading fails.
    bool next(const Byte** data, int* size, QString* error)
    {
        if (whole_file_buffered) {
            *data = buffer;
            *size = served ? 0 : buffered;
            served = true;
            return true;
        }
        // A read fills the buffer unless the file ends first, so a short chunk is the last one.
        const qint64 got = read(chunk_size, error);
        if (got < 0)
            return false;
        if (first_read && got < chunk_size) {
            whole_file_buffered = true;
            buffered = int(got);
            served = true;
        }
        first_read = false;
        *data = buffer;
        *size = int(got);
        return true;
    }

    bool rewind(QString* error)
    {
        if (whole_file_buffered) {
            served = false;
            return true;
        }
        first_read = false;
        if (file)
            return file->rewind(error);
        position = 0;
        return true;
    }

private:
    // Fills the buffer as RegularFile::read does: up to `max` bytes, fewer only at the end.
    qint64 read(int max, QString* error)
    {
        if (file)
            return file->read(reinterpret_cast<char*>(buffer), max, error);
        const qint64 count = std::min<qint64>(max, bytes->size() - position);
        std::memcpy(buffer, bytes->constData() + position, size_t(count));
        position += count;
        return count;
    }

    RegularFile* const file = nullptr;
    const QByteArray* const bytes = nullptr;
    qint64 position = 0;
    // One buffer for every probe of the thread: allocating (let alone clearing) 64 KB for each file of a scan
    // costs more than reading most of them.
    static Byte* chunk_buffer()
    {
        thread_local std::unique_ptr<Byte[]> shared(new Byte[chunk_size]);
        return shared.get();
    }

    Byte* const buffer = chunk_buffer();
    int buffered = 0;
    bool first_read = true;
    bool whole_file_buffered = false;
    bool served = false;
};

// Finds a line that is "[StageInfo]", trimmed and in any case, and may go on with a comment, in bytes fed in pieces.
class StageInfoLineFinder
{
public:
    // Feeds the next bytes; returns whether such a line has been seen.
    bool feed(const Byte* p, int size)
    {
        for (int i = 0; i < size && !found; ++i)
            step(p[i]);
        return found;
    }
    // Whether the file's last line, with no line end after it, is such a line.
    bool finish() { return found || state == State::after_header; }

private:
    enum class State { line_start, header, after_header, other_line };

    static bool is_blank(Byte c) { return c == ' ' || c == '\t'; }

    void step(Byte c)
    {
        if (c == '\n' || c == '\r') {
            found = state == State::after_header;
            state = State::line_start;
            matched = 0;
            return;
        }
        switch (state) {
        case State::line_start:
            if (c == '[') {
                state = State::header;
                matched = 1;
            } else if (!is_blank(c)) {
                state = State::other_line;
            }
            break;
        case State::header: {
            const Byte lower = (c >= 'A' && c <= 'Z') ? Byte(c + ('a' - 'A')) : c;
            if (lower != Byte(header[matched]))
                state = State::other_line;
            else if (++matched == header_length)
                state = State::after_header;
            break;
        }
        case State::after_header:
            if (c == ';')
                found = true;
            else if (!is_blank(c))
                state = State::other_line;
            break;
        case State::other_line:
            break;
        }
    }

    static constexpr char header[] = "[stageinfo]";
    static constexpr int header_length = sizeof header - 1;

    State state = State::line_start;
    int matched = 0;
    bool found = false;
};

std::optional<bool> probe(ChunkReader& reader, QString* error)
{
    const Byte* data = nullptr;
    int size = 0;
    Utf8Pass utf8;
    for (;;) {
        if (!reader.next(&data, &size, error))
            return std::nullopt;
        if (size == 0)
            break;
        const Verdict verdict = utf8.feed(data, size);
        if (verdict == Verdict::yes)
            return true;
        // After a failure only the byte-level question is left: once a line holds the word, stop reading.
        if (utf8.failed() && utf8.bytes_hold_word())
            break;
    }
    if (!utf8.failed()) {
        const Verdict verdict = utf8.finish();
        if (verdict != Verdict::failed)
            return verdict == Verdict::yes;
    }
    if (!utf8.bytes_hold_word())
        return false;

    if (!reader.rewind(error))
        return std::nullopt;
    ShiftJisPass shift_jis;
    for (;;) {
        if (!reader.next(&data, &size, error))
            return std::nullopt;
        if (size == 0)
            break;
        const Verdict verdict = shift_jis.feed(data, size);
        // On a failure the Latin-1 pass, which cannot fail, finds the line that the bytes hold.
        if (verdict == Verdict::yes || verdict == Verdict::failed)
            return true;
    }
    return shift_jis.finish() != Verdict::no;
}

} // namespace

std::optional<bool> probe_displayname(const QString& path, QString* error)
{
    RegularFile file;
    if (!file.open(path, error))
        return std::nullopt;
    return probe_displayname(file, error);
}

std::optional<bool> probe_displayname(RegularFile& file, QString* error)
{
    ChunkReader reader(file);
    return probe(reader, error);
}

bool probe_displayname_in_memory(const QByteArray& bytes)
{
    ChunkReader reader(bytes);
    // Memory never fails to read.
    return probe(reader, nullptr).value_or(false);
}

std::optional<bool> has_stage_info_line(RegularFile& file, QString* error)
{
    if (!file.rewind(error))
        return std::nullopt;
    ChunkReader reader(file);
    StageInfoLineFinder finder;
    bool first = true;
    for (;;) {
        const Byte* data = nullptr;
        int size = 0;
        if (!reader.next(&data, &size, error))
            return std::nullopt;
        if (size == 0)
            return finder.finish();
        if (first && size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) {
            data += 3;
            size -= 3;
        }
        first = false;
        if (finder.feed(data, size))
            return true;
    }
}
