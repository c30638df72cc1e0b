/*
 * Reads the settings file's text into an ordered list of sections of key–value pairs, and writes
 * that list back out. parse() goes through the text line by line. It tracks the current section
 * and the value last set, so that a line indented deeper than that entry is added to it as another
 * line of the value. serialize() writes every value's line breaks followed by a tab, so that
 * parse() reads them back as those same continuation lines. replace_section() and remove_section()
 * edit the list in between.
 */
#include "app/ini_file.h"

#include <QStringList>

namespace
{

// Counts the leading whitespace characters; parse() compares this count with the indent of the
// entry that owns the value.
int indentation(const QString& line)
{
    int n = 0;
    while (n < line.size() && line.at(n).isSpace())
        ++n;
    return n;
}

QStringList split_lines(const QString& text)
{
    QString unified = text;
    // CR LF is replaced before a lone CR, so "a\r\nb" gives "a", "b" rather than "a", "", "b".
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return unified.split(QLatin1Char('\n'));
}

// A key already present keeps its place and takes the new value; only a new key is appended.
void set_entry(IniSection& section, const QString& key, const QString& value)
{
    for (auto& entry : section.entries) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    section.entries.append({key, value});
}

} // namespace

const QString* IniSection::value(const QString& key) const
{
    // Stored keys are always lower case, so lowering `key` makes the lookup ignore case.
    const QString lower = key.toLower();
    for (const auto& entry : entries) {
        if (entry.first == lower)
            return &entry.second;
    }
    return nullptr;
}

IniSettings IniSettings::parse(const QString& text)
{
    IniSettings settings;
    IniSection* current = nullptr;
    QString* current_value = nullptr;
    int entry_indent = 0;

    for (const QString& line : split_lines(text)) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')) || trimmed.startsWith(QLatin1Char(';')))
            continue;

        const int indent = indentation(line);
        // "key = a" at indent 0 followed by "\tb" at indent 1 gives the value "a\nb". A line at
        // the entry's indent or less ends the value, but comment and blank lines, skipped above,
        // do not.
        if (current_value && indent > entry_indent) {
            current_value->append(QLatin1Char('\n'));
            current_value->append(trimmed);
            continue;
        }
        current_value = nullptr;

        // "[]" is too short to be a header; it then holds no delimiter, so it is skipped.
        if (trimmed.size() > 2 && trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            const QString name = trimmed.mid(1, trimmed.size() - 2);
            current = settings.find_section(name);
            if (!current) {
                settings.m_sections.append(IniSection{name, {}});
                current = &settings.m_sections.last();
            }
            continue;
        }

        int delimiter = -1;
        for (int i = 0; i < trimmed.size(); ++i) {
            if (trimmed.at(i) == QLatin1Char('=') || trimmed.at(i) == QLatin1Char(':')) {
                delimiter = i;
                break;
            }
        }
        const QString key = delimiter < 0 ? QString() : trimmed.left(delimiter).trimmed().toLower();
        // Entries before any header, and lines with no delimiter or an empty key, are dropped;
        // they still end a continuation.
        if (!current || key.isEmpty())
            continue;
        set_entry(*current, key, trimmed.mid(delimiter + 1).trimmed());
        // The pointer is taken after set_entry(), whose append can move the entries.
        for (auto& entry : current->entries) {
            if (entry.first == key)
                current_value = &entry.second;
        }
        entry_indent = indent;
    }
    return settings;
}

QString IniSettings::serialize() const
{
    const QString crlf = QStringLiteral("\r\n");
    QString out;
    for (const auto& section : m_sections) {
        out += QLatin1Char('[') + section.name + QLatin1Char(']') + crlf;
        for (const auto& entry : section.entries) {
            QString value = entry.second;
            // Entries start at column 0, so a following line indented by the tab reads back as a
            // continuation.
            value.replace(QLatin1Char('\n'), QStringLiteral("\r\n\t"));
            out += entry.first + QStringLiteral(" = ") + value + crlf;
        }
        out += crlf;
    }
    return out;
}

const IniSection* IniSettings::section(const QString& name) const
{
    for (const auto& section : m_sections) {
        if (section.name == name)
            return &section;
    }
    return nullptr;
}

IniSection* IniSettings::find_section(const QString& name)
{
    for (auto& section : m_sections) {
        if (section.name == name)
            return &section;
    }
    return nullptr;
}

void IniSettings::replace_section(const QString& name, const QString& key, const QString& value)
{
    IniSection* target = find_section(name);
    if (!target) {
        m_sections.append(IniSection{name, {}});
        target = &m_sections.last();
    }
    // Every earlier entry of the section is dropped.
    target->entries = {{key.toLower(), value}};
}

bool IniSettings::remove_section(const QString& name)
{
    for (int i = 0; i < m_sections.size(); ++i) {
        if (m_sections.at(i).name == name) {
            m_sections.removeAt(i);
            return true;
        }
    }
    return false;
}
