#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The settings file's dialect. Sections keep the order in which they were first read or added, and so do the
// entries of a section; section names are case-sensitive, keys are held in lower case.
struct IniSection
{
    QString name;
    QList<QPair<QString, QString>> entries;

    // The value of `key` (any case), or nothing when the section lacks it.
    const QString* value(const QString& key) const;
};

class IniSettings
{
public:
    // Reads the text of a settings file. Never fails: lines that make no sense are skipped, a repeated section
    // merges into the first one and a repeated key keeps its first place with the later value.
    static IniSettings parse(const QString& text);

    // The text of the file as written: "[name]", "key = value" and an empty line per section, CR LF line ends;
    // a value's line breaks are written with a tab after them so that they read back as continuation lines.
    QString serialize() const;

    const QList<IniSection>& sections() const { return m_sections; }
    const IniSection* section(const QString& name) const;

    // Empties the section `name`, or appends it empty when it is missing, then sets `key` to `value`.
    void replace_section(const QString& name, const QString& key, const QString& value);

    // Removes the section `name` with its entries; false when there is none.
    bool remove_section(const QString& name);

private:
    IniSection* find_section(const QString& name);

    QList<IniSection> m_sections;
};
