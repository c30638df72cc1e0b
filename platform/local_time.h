#pragma once

#include <QDate>
#include <QTime>

// Local time from the C library, for many conversions in a row. Qt asks the system for the time zone again at
// every conversion to local time (on Linux that reads the status of /etc/localtime each time); here the zone is
// read once by refresh_time_zone(), and the conversions that follow use it.

// Reads the system's time zone (the TZ variable or the system's setting) anew.
void refresh_time_zone();

// The local date and time of `seconds` since the epoch, as the C library's localtime gives them; false when it
// gives none. Safe to call from several threads at once.
bool local_date_time(qint64 seconds, QDate* date, QTime* time);
