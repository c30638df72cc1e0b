#pragma once

#include <QLocale>
#include <QString>

// The modified-time text of list entries: the default locale's short date-and-time form of a time in local time,
// the same text as QLocale().toString(QDateTime::fromSecsSinceEpoch(seconds), QLocale::ShortFormat), made without
// the time zone lookup that Qt repeats for every conversion. The zone is read when the object is made, so make one
// for a batch (a scan).
class ModifiedTimeText
{
public:
    ModifiedTimeText();

    QString text(qint64 seconds) const;

private:
    QLocale m_locale;
    // A short form that names the time zone needs Qt's own conversion, which knows the zone's name.
    bool m_names_zone = false;
};
