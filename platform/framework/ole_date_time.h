// COleDateTime: a point in time as an OLE DATE (days since 30 December 1899, the fraction
// the time of day; before 1899 the fraction still counts forward from midnight), with a
// status, calendar parts, arithmetic with COleDateTimeSpan, formatting and parsing.
// Valid dates run from 1 January 100 to 31 December 9999.
#pragma once

#include "platform/framework/afx_string.h"
#include "platform/framework/ole_automation.h"

// A length of time in days (fractions are the time).
class COleDateTimeSpan {
 public:
  enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

  COleDateTimeSpan() = default;
  explicit COleDateTimeSpan(double dblSpanSrc) : m_span(dblSpanSrc) {}
  COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs);

  void SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs);
  DateTimeSpanStatus GetStatus() const { return m_status; }

  double GetTotalDays() const { return m_span; }
  double GetTotalHours() const { return m_span * 24; }
  double GetTotalMinutes() const { return m_span * 24 * 60; }
  double GetTotalSeconds() const { return m_span * 24 * 60 * 60; }
  // The whole days, and the hours, minutes and seconds of the rest (signed like the span).
  LONG GetDays() const;
  LONG GetHours() const;
  LONG GetMinutes() const;
  LONG GetSeconds() const;

  COleDateTimeSpan operator+(const COleDateTimeSpan& other) const { return COleDateTimeSpan(m_span + other.m_span); }
  COleDateTimeSpan operator-(const COleDateTimeSpan& other) const { return COleDateTimeSpan(m_span - other.m_span); }
  COleDateTimeSpan operator-() const { return COleDateTimeSpan(-m_span); }
  bool operator==(const COleDateTimeSpan& other) const { return m_span == other.m_span; }
  bool operator<(const COleDateTimeSpan& other) const { return m_span < other.m_span; }

  double m_span = 0;
  DateTimeSpanStatus m_status = valid;

 private:
  // The span rounded to whole seconds, as a signed count.
  LONGLONG TotalWholeSeconds() const;
};

class COleDateTime {
 public:
  enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

  // The zero date (30 December 1899, midnight), valid.
  COleDateTime() = default;
  COleDateTime(DATE dtSrc) : m_dt(dtSrc) { CheckRange(); }
  // A variant of VT_DATE (or a number or a parsable string); other types give invalid.
  explicit COleDateTime(const VARIANT& varSrc);
  COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);

  COleDateTime& operator=(DATE dtSrc);
  COleDateTime& operator=(const VARIANT& varSrc);

  static COleDateTime GetCurrentTime();

  DateTimeStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeStatus status) { m_status = status; }
  operator DATE() const { return m_dt; }

  // Each returns 0 and sets invalid when a part is out of range (month 1-12, day within the
  // month, hour 0-23, minutes and seconds 0-59).
  int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
  int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
  int SetTime(int nHour, int nMin, int nSec) { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }

  // Calendar parts of a valid date; -1 (AFX_OLE_DATETIME_ERROR) otherwise. Day of week:
  // 1 is Sunday.
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;
  int GetDayOfYear() const;

  // strftime-style text of a valid date ("" for null, "Invalid DateTime" for invalid).
  // Without a format: "MM/DD/YYYY HH:MM:SS", the time left out at midnight and the date
  // left out on day zero.
  CString Format(LPCTSTR lpszFormat) const;
  CString Format() const;

  // Reads "YYYY-MM-DD", "M/D/YYYY" or "D.M.YYYY" dates, "H:MM[:SS]" times with an optional
  // AM/PM, either or both separated by blanks. FALSE, and invalid, for any other text.
  BOOL ParseDateTime(LPCTSTR lpszDate);

  COleDateTime operator+(const COleDateTimeSpan& span) const;
  COleDateTime operator-(const COleDateTimeSpan& span) const;
  COleDateTimeSpan operator-(const COleDateTime& date) const;
  COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
  COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }

  bool operator==(const COleDateTime& date) const { return m_status == date.m_status && m_dt == date.m_dt; }
  bool operator!=(const COleDateTime& date) const { return !(*this == date); }
  bool operator<(const COleDateTime& date) const { return Linear() < date.Linear(); }
  bool operator>(const COleDateTime& date) const { return date < *this; }
  bool operator<=(const COleDateTime& date) const { return !(date < *this); }
  bool operator>=(const COleDateTime& date) const { return !(*this < date); }

  DATE m_dt = 0;
  DateTimeStatus m_status = valid;

 private:
  struct Parts {
    int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
  };
  bool GetParts(Parts& parts) const;
  int Part(int Parts::*member) const;
  void CheckRange();
  // The date as a continuous count of days (OLE dates before 1899 run backwards in their
  // fraction).
  double Linear() const;
  static DATE FromLinear(double linearDays);
};

#define AFX_OLE_DATETIME_ERROR (-1)
