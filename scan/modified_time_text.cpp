#include "scan/modified_time_text.h"

#include "platform/local_time.h"

#include <QDateTime>

namespace {

// Qt 5 converts to local time through the C library only within this range: before 1970 it applies no daylight
// saving time, and after 2037 it borrows the rule of a day in 2037. Times outside it take Qt's own way.
constexpr qint64 c_library_first = 0;
constexpr qint64 c_library_last = 2145916799;

} // namespace

ModifiedTimeText::ModifiedTimeText()
{
    refresh_time_zone();
    m_names_zone = m_locale.dateTimeFormat(QLocale::ShortFormat).contains(QLatin1Char('t'));
}

QString ModifiedTimeText::text(qint64 seconds) const
{
    QDate date;
    QTime time;
    if (m_names_zone || seconds < c_library_first || seconds > c_library_last ||
        !local_date_time(seconds, &date, &time))
        return m_locale.toString(QDateTime::fromSecsSinceEpoch(seconds), QLocale::ShortFormat);
    // The local fields dressed as UTC, which the locale formats as they stand, with no conversion.
    return m_locale.toString(QDateTime(date, time, Qt::UTC), QLocale::ShortFormat);
}
