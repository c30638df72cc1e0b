/*
 * Converts seconds since the epoch to local date and time with the C library's thread-safe
 * localtime, using the zone that refresh_time_zone last read.
 */
#include "platform/local_time.h"

#include <ctime>

void refresh_time_zone()
{
#ifdef Q_OS_WIN
    _tzset();
#else
    tzset();
#endif
}

bool local_date_time(qint64 seconds, QDate* date, QTime* time)
{
    const time_t t = time_t(seconds);
    // Where time_t is narrower than 64 bits, a value that does not survive the round trip is
    // refused.
    if (qint64(t) != seconds)
        return false;
    std::tm local = {};
#ifdef Q_OS_WIN
    if (localtime_s(&local, &t) != 0)
        return false;
#else
    if (!localtime_r(&t, &local))
        return false;
#endif
    *date = QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    *time = QTime(local.tm_hour, local.tm_min, local.tm_sec);
    return date->isValid() && time->isValid();
}
