/*
 * Converts between calendar fields, text and OLE dates, which count days from 30 December 1899
 * with the time of day as a fraction. Setting or parsing a date ends in SetDateTime, which checks
 * the fields; reading one goes through GetParts, which rounds to whole seconds. Stored dates
 * before day zero do not run evenly, so arithmetic and reading first pass through Linear, and sums
 * return through FromLinear. A status travels with each value and decides whether the number means
 * anything.
 */
#include "platform/framework/ole_date_time.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr double kSecondsPerDay = 86400.0;
// OLE dates of 1 January 100 and of the last second of 31 December 9999.
constexpr double kMinDate = -657434.0;
constexpr double kMaxDate = 2958465.99999;

// Days from 1 January 1970 of a proleptic Gregorian date (month 1-12).
long DaysFromCivil(long y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last. For 30 December 1899 the era is 4, the year of era 299 and the day of year 304,
  // which gives -25569.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil. Months count from March as 0, so mp 9 is December and mp 10 is January
// of the next year; -25569 gives 30 December 1899 again.
void CivilFromDays(long z, int& y, int& m, int& d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

const long kOleEpochFromUnix = DaysFromCivil(1899, 12, 30);

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

// --- COleDateTimeSpan ---

COleDateTimeSpan::COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) {
  SetDateTimeSpan(lDays, nHours, nMins, nSecs);
}

void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) {
  // The fields are summed without range checks, so 1 day 12 hours and 0 days 36 hours both give
  // 1.5.
  m_span = lDays + (nHours * 3600.0 + nMins * 60.0 + nSecs) / kSecondsPerDay;
  m_status = valid;
}

// Rounding first keeps a fraction that falls just short of a whole second from losing it. The
// getters then truncate toward zero, so -1.5 days reads as -1 day and -12 hours.
LONGLONG COleDateTimeSpan::TotalWholeSeconds() const { return std::llround(m_span * kSecondsPerDay); }
LONG COleDateTimeSpan::GetDays() const { return static_cast<LONG>(TotalWholeSeconds() / 86400); }
LONG COleDateTimeSpan::GetHours() const { return static_cast<LONG>(TotalWholeSeconds() % 86400 / 3600); }
LONG COleDateTimeSpan::GetMinutes() const { return static_cast<LONG>(TotalWholeSeconds() % 3600 / 60); }
LONG COleDateTimeSpan::GetSeconds() const { return static_cast<LONG>(TotalWholeSeconds() % 60); }

// --- COleDateTime ---

COleDateTime::COleDateTime(const VARIANT& varSrc) { *this = varSrc; }

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
  SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

COleDateTime& COleDateTime::operator=(DATE dtSrc) {
  m_dt = dtSrc;
  // Set before the check, because CheckRange can only turn a status to invalid, never back to
  // valid.
  m_status = valid;
  CheckRange();
  return *this;
}

COleDateTime& COleDateTime::operator=(const VARIANT& varSrc) {
  switch (varSrc.vt) {
    case VT_DATE: return *this = varSrc.date;
    case VT_R8: return *this = varSrc.dblVal;
    case VT_R4: return *this = static_cast<DATE>(varSrc.fltVal);
    case VT_I4: return *this = static_cast<DATE>(varSrc.lVal);
    case VT_I2: return *this = static_cast<DATE>(varSrc.iVal);
    case VT_NULL:
      m_dt = 0;
      m_status = null;
      return *this;
    case VT_BSTR:
      ParseDateTime(varSrc.bstrVal ? varSrc.bstrVal : "");
      return *this;
    default:
      m_dt = 0;
      m_status = invalid;
      return *this;
  }
}

void COleDateTime::CheckRange() {
  // Written as a negated range test so that NaN, which fails both comparisons, is also invalid.
  if (!(m_dt >= kMinDate && m_dt <= kMaxDate)) m_status = invalid;
}

COleDateTime COleDateTime::GetCurrentTime() {
  time_t now = std::time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  return COleDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                      local.tm_sec);
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
  // The month is tested before DaysInMonth uses it as a table index, so the order of these
  // conditions matters.
  if (nYear < 100 || nYear > 9999 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > DaysInMonth(nYear, nMonth) ||
      nHour < 0 || nHour > 23 || nMin < 0 || nMin > 59 || nSec < 0 || nSec > 59) {
    m_dt = 0;
    m_status = invalid;
    return 0;
  }
  const double days = static_cast<double>(DaysFromCivil(nYear, nMonth, nDay) - kOleEpochFromUnix);
  const double time = (nHour * 3600.0 + nMin * 60.0 + nSec) / kSecondsPerDay;
  // Before day zero the whole part is negative but the fraction still counts forward from
  // midnight: 29 December 1899 18:00 is day -1 and time 0.75, stored as -1.75.
  m_dt = days >= 0 ? days + time : days - time;
  m_status = valid;
  return 1;
}

// Turns the stored form into an even count of days: -1.75 becomes -1 + 0.75 = -0.25, a quarter of
// a day before day zero.
double COleDateTime::Linear() const {
  if (m_dt >= 0) return m_dt;
  const double whole = std::ceil(m_dt);
  return whole + (whole - m_dt);
}

// Inverse of Linear: -0.25 has floor -1 and remainder 0.75, which gives -1.75.
DATE COleDateTime::FromLinear(double linearDays) {
  if (linearDays >= 0) return linearDays;
  const double whole = std::floor(linearDays);
  return whole - (linearDays - whole);
}

bool COleDateTime::GetParts(Parts& parts) const {
  if (m_status != valid) return false;
  const double linear = Linear();
  long long totalSeconds = std::llround(linear * kSecondsPerDay);
  long long days = totalSeconds / 86400;
  long long secondOfDay = totalSeconds % 86400;
  // Division truncates toward zero, so earlier dates need a borrow: -21600 seconds gives day 0 and
  // remainder -21600, corrected to day -1 and 64800, which is 18:00.
  if (secondOfDay < 0) {
    secondOfDay += 86400;
    --days;
  }
  const long unixDays = static_cast<long>(days) + kOleEpochFromUnix;
  CivilFromDays(unixDays, parts.year, parts.month, parts.day);
  parts.hour = static_cast<int>(secondOfDay / 3600);
  parts.minute = static_cast<int>(secondOfDay % 3600 / 60);
  parts.second = static_cast<int>(secondOfDay % 60);
  // 1 January 1970 was a Thursday (day 5 counting Sunday as 1).
  parts.dayOfWeek = static_cast<int>(((unixDays % 7) + 7 + 4) % 7) + 1;
  parts.dayOfYear = static_cast<int>(unixDays - DaysFromCivil(parts.year, 1, 1)) + 1;
  return true;
}

int COleDateTime::Part(int Parts::*member) const {
  Parts p;
  return GetParts(p) ? p.*member : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetYear() const { return Part(&Parts::year); }
int COleDateTime::GetMonth() const { return Part(&Parts::month); }
int COleDateTime::GetDay() const { return Part(&Parts::day); }
int COleDateTime::GetHour() const { return Part(&Parts::hour); }
int COleDateTime::GetMinute() const { return Part(&Parts::minute); }
int COleDateTime::GetSecond() const { return Part(&Parts::second); }
int COleDateTime::GetDayOfWeek() const { return Part(&Parts::dayOfWeek); }
int COleDateTime::GetDayOfYear() const { return Part(&Parts::dayOfYear); }

CString COleDateTime::Format(LPCTSTR lpszFormat) const {
  if (m_status == null) return CString();
  Parts p;
  if (!GetParts(p)) return CString("Invalid DateTime");
  struct tm when {};
  when.tm_year = p.year - 1900;
  when.tm_mon = p.month - 1;
  when.tm_mday = p.day;
  when.tm_hour = p.hour;
  when.tm_min = p.minute;
  when.tm_sec = p.second;
  when.tm_wday = p.dayOfWeek - 1;
  when.tm_yday = p.dayOfYear - 1;
  char text[512];
  // strftime returns 0 when the result does not fit the buffer, so an overlong result comes out as
  // an empty string, as does a null or empty format.
  const size_t n = lpszFormat && *lpszFormat ? std::strftime(text, sizeof text, lpszFormat, &when) : 0;
  return CString(text, static_cast<int>(n));
}

CString COleDateTime::Format() const {
  // The other overload handles both cases before it looks at the format: empty text for null, a
  // fixed message for invalid.
  if (m_status != valid) return Format("");
  const bool hasTime = GetHour() || GetMinute() || GetSecond();
  // Values from 0 up to 1 count as a time alone: 0.5 prints as 12:00:00. Zero itself has neither
  // part and prints as 12/30/1899.
  const bool hasDate = Linear() < 0 || Linear() >= 1;
  if (hasDate && hasTime) return Format("%m/%d/%Y %H:%M:%S");
  if (hasTime) return Format("%H:%M:%S");
  return Format("%m/%d/%Y");
}

namespace {

// A small cursor over the text being parsed.
struct DateScanner {
  const char* p;
  void SkipBlanks() {
    while (*p == ' ' || *p == '\t') ++p;
  }
  // Fails when more than maxDigits digits stand together, rather than splitting them. The cursor
  // may have moved even on failure, so callers that try another form restore it.
  bool Number(int& value, int maxDigits) {
    if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
    value = 0;
    for (int n = 0; n < maxDigits && std::isdigit(static_cast<unsigned char>(*p)); ++n) value = value * 10 + (*p++ - '0');
    return !std::isdigit(static_cast<unsigned char>(*p));
  }
  bool Char(char ch) {
    if (*p != ch) return false;
    ++p;
    return true;
  }
  bool Word(const char* word) {
    size_t n = std::strlen(word);
    if (strncasecmp(p, word, n) != 0) return false;
    p += n;
    return true;
  }
};

bool ParseDatePart(DateScanner& s, int& year, int& month, int& day) {
  const char* start = s.p;
  int a, b, c;
  if (s.Number(a, 4) && s.Char('-') && s.Number(b, 2) && s.Char('-') && s.Number(c, 2)) {
    year = a, month = b, day = c;
    return true;
  }
  s.p = start;
  if (s.Number(a, 2) && (s.Char('/') || s.Char('.'))) {
    // The separator decides the field order and must be repeated: 03/04/2024 is 4 March,
    // 03.04.2024 is 3 April. Short years are not expanded, so 24 means year 24, which SetDateTime
    // refuses.
    const char separator = s.p[-1];
    if (s.Number(b, 2) && s.Char(separator) && s.Number(c, 4)) {
      if (separator == '/') month = a, day = b;
      else day = a, month = b;
      year = c;
      return true;
    }
  }
  s.p = start;
  return false;
}

bool ParseTimePart(DateScanner& s, int& hour, int& minute, int& second) {
  const char* start = s.p;
  second = 0;
  if (!(s.Number(hour, 2) && s.Char(':') && s.Number(minute, 2))) {
    s.p = start;
    return false;
  }
  if (s.Char(':') && !s.Number(second, 2)) return false;
  s.SkipBlanks();
  if (s.Word("AM") || s.Word("PM")) {
    // The cursor is already past the word, so its first letter is two characters back.
    const bool pm = (s.p[-2] == 'P' || s.p[-2] == 'p');
    if (hour < 1 || hour > 12) return false;
    // The remainder turns hour 12 into 0 before the afternoon offset: 12 AM is 0, 12 PM is 12 and
    // 3 PM is 15.
    hour = hour % 12 + (pm ? 12 : 0);
  }
  return true;
}

}  // namespace

BOOL COleDateTime::ParseDateTime(LPCTSTR lpszDate) {
  DateScanner s{lpszDate ? lpszDate : ""};
  // The defaults are day zero, so a time alone gives just a fraction: 06:00 becomes 0.25.
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
  s.SkipBlanks();
  const bool hasDate = ParseDatePart(s, year, month, day);
  s.SkipBlanks();
  const bool hasTime = ParseTimePart(s, hour, minute, second);
  s.SkipBlanks();
  if ((!hasDate && !hasTime) || *s.p != '\0') {
    m_dt = 0;
    m_status = invalid;
    return FALSE;
  }
  // The scanners check only the shape of the text; a date such as 02/30/2024 gets this far and is
  // refused here.
  return SetDateTime(year, month, day, hour, minute, second) ? TRUE : FALSE;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const {
  // Added on the even scale: half a day after -1.75 is -0.25 + 0.5 = 0.25, while adding to the
  // stored number would give -1.25.
  COleDateTime result(FromLinear(Linear() + span.m_span));
  if (m_status != valid || span.m_status != COleDateTimeSpan::valid) result.m_status = invalid;
  return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const { return *this + (-span); }

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const {
  COleDateTimeSpan span(Linear() - date.Linear());
  if (m_status != valid || date.m_status != valid) span.m_status = COleDateTimeSpan::invalid;
  return span;
}
