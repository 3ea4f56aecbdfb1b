#include "platform/DateTime.h"

#include "platform/Files.h"

namespace plat {

namespace {
// Days between 1899-12-30 and 1970-01-01.
constexpr long long kEpochOffset = 25569;
}

void CivilFromDays(long long days, int& year, int& month, int& day) {
    long long z = days - kEpochOffset + 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = yoe + era * 400;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    long long d = doy - (153 * mp + 2) / 5 + 1;
    long long m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2) ++y;
    year = static_cast<int>(y);
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

long long DaysFromCivil(int year, int month, int day) {
    long long y = year - (month <= 2 ? 1 : 0);
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yoe = y - era * 400;
    long long mp = month > 2 ? month - 3 : month + 9;
    long long doy = (153 * mp + 2) / 5 + day - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + kEpochOffset;
}

ArchiveDateTime NowAsDateTime() {
    LocalTime t = Now();
    double days = static_cast<double>(DaysFromCivil(t.year, t.month, t.day));
    days += (t.hour * 3600 + t.minute * 60 + t.second) / 86400.0;
    return ArchiveDateTime{0, days};
}

}  // namespace plat
