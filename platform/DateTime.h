// Calendar arithmetic for the stored date-time (days since 1899-12-30).
#pragma once

#include "platform/Archive.h"

namespace plat {

// The proleptic Gregorian date of a whole day count since 1899-12-30.
void CivilFromDays(long long days, int& year, int& month, int& day);
// The day count since 1899-12-30 of a date.
long long DaysFromCivil(int year, int month, int day);
// The local time now, to the whole second, as a stored date-time.
ArchiveDateTime NowAsDateTime();

}  // namespace plat
