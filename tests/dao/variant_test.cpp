/*
 * Checks the OLE date and variant classes that carry field values. The date tests cover conversion
 * between calendar parts and the serial number, the valid, invalid and null states, arithmetic,
 * parsing and formatting. The variant tests check which type each constructor gives and that
 * copies own their data while a move empties its source.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/framework/ole_date_time.h"
#include "platform/framework/ole_variant.h"

namespace {

TEST(OleDateTimeTest, DatesAndPartsRoundTrip) {
  struct Case {
    int y, mo, d, h, mi, s;
    double dt;  // the OLE date
    int dayOfWeek;
  };
  // The serial number counts days from 30 December 1899, with the time as a fraction: noon is .5,
  // and 23:59:59 is 86399 / 86400. Days of the week run from 1 for Sunday to 7 for Saturday. The
  // rows for years 100 and 9999 are the two ends of the range.
  const Case cases[] = {
      {1899, 12, 30, 0, 0, 0, 0.0, 7},
      {1899, 12, 30, 6, 0, 0, 0.25, 7},
      {1899, 12, 29, 6, 0, 0, -1.25, 6},  // before the epoch the fraction counts forward
      {1900, 1, 1, 0, 0, 0, 2.0, 2},
      {2000, 2, 29, 12, 0, 0, 36585.5, 3},
      {9999, 12, 31, 23, 59, 59, 2958465.999988426, 6},
      {100, 1, 1, 0, 0, 0, -657434.0, 6},
  };
  for (const Case& c : cases) {
    COleDateTime date(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(date.GetStatus(), COleDateTime::valid);
    EXPECT_NEAR(date.m_dt, c.dt, 1e-9) << c.y << "-" << c.mo << "-" << c.d;
    // Built from the expected number and not from date, so an error in one direction cannot hide
    // an error in the other.
    COleDateTime back(c.dt);
    EXPECT_EQ(back.GetYear(), c.y);
    EXPECT_EQ(back.GetMonth(), c.mo);
    EXPECT_EQ(back.GetDay(), c.d);
    EXPECT_EQ(back.GetHour(), c.h);
    EXPECT_EQ(back.GetMinute(), c.mi);
    EXPECT_EQ(back.GetSecond(), c.s);
    EXPECT_EQ(back.GetDayOfWeek(), c.dayOfWeek) << c.y;
  }
}

TEST(OleDateTimeTest, InvalidAndNullStates) {
  // 2023 is not a leap year, year 99 is just below the lowest one, and hours stop at 23.
  EXPECT_EQ(COleDateTime(2023, 2, 29, 0, 0, 0).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ(COleDateTime(2023, 13, 1, 0, 0, 0).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ(COleDateTime(99, 1, 1, 0, 0, 0).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ(COleDateTime(2023, 1, 1, 24, 0, 0).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ(COleDateTime(1e12).GetStatus(), COleDateTime::invalid);
  COleDateTime invalid(2023, 2, 29, 0, 0, 0);
  EXPECT_EQ(invalid.GetYear(), AFX_OLE_DATETIME_ERROR);
  EXPECT_STREQ(invalid.Format("%Y"), "Invalid DateTime");
  COleVariant null;
  null.SetNull();
  COleDateTime fromNull(static_cast<const VARIANT&>(null));
  EXPECT_EQ(fromNull.GetStatus(), COleDateTime::null);
  EXPECT_STREQ(fromNull.Format(), "");
  // Assigning a number replaces the null state too.
  fromNull = 36585.5;
  EXPECT_EQ(fromNull.GetStatus(), COleDateTime::valid);
}

TEST(OleDateTimeTest, ArithmeticAcrossTheEpoch) {
  // This is 1.5 as a serial number, and three days earlier is -2.5. Plain subtraction would give
  // -1.5, which is noon on the 29th, and a difference of 4 instead of 3. Arithmetic must therefore
  // go through a continuous scale.
  COleDateTime date(1899, 12, 31, 12, 0, 0);
  const COleDateTime earlier = date - COleDateTimeSpan(3, 0, 0, 0);
  EXPECT_EQ(earlier.GetDay(), 28);
  EXPECT_EQ(earlier.GetHour(), 12);
  EXPECT_NEAR((date - earlier).GetTotalDays(), 3.0, 1e-9);
  EXPECT_LT(earlier, date);
  // 2024 has a 29 February, so there are two days between the dates.
  const COleDateTimeSpan span = COleDateTime(2024, 3, 1, 1, 2, 3) - COleDateTime(2024, 2, 28, 0, 0, 0);
  EXPECT_EQ(span.GetDays(), 2);
  EXPECT_EQ(span.GetHours(), 1);
  EXPECT_EQ(span.GetMinutes(), 2);
  EXPECT_EQ(span.GetSeconds(), 3);
}

TEST(OleDateTimeTest, ParseAndFormat) {
  struct Case {
    const char* text;
    bool ok;
    const char* formatted;
  };
  // The separator decides the order of parts: slashes put the month first, dots the day, hyphens
  // the year. Format leaves out the time at midnight and the date when only a time was given, so
  // "12:30 AM" becomes "00:30:00".
  const Case cases[] = {
      {"2024-03-05", true, "03/05/2024"},
      {"3/5/2024", true, "03/05/2024"},
      {"5.3.2024", true, "03/05/2024"},
      {"3/5/2024 1:02:03 PM", true, "03/05/2024 13:02:03"},
      {"12:30 AM", true, "00:30:00"},
      {" 2024-03-05 08:09 ", true, "03/05/2024 08:09:00"},
      {"2024-02-30", false, ""},
      {"13:00 PM", false, ""},
      {"yesterday", false, ""},
      {"", false, ""},
      {"2024-03-05 garbage", false, ""},
  };
  for (const Case& c : cases) {
    COleDateTime date;
    EXPECT_EQ(date.ParseDateTime(c.text) != FALSE, c.ok) << c.text;
    if (c.ok) EXPECT_STREQ(date.Format(), c.formatted) << c.text;
    else EXPECT_EQ(date.GetStatus(), COleDateTime::invalid) << c.text;
  }
  EXPECT_STREQ(COleDateTime(2024, 3, 5, 0, 0, 0).Format("%A %d %B %Y"), "Tuesday 05 March 2024");
}

TEST(OleVariantTest, ConstructorsGiveTheirTypes) {
  struct Case {
    COleVariant value;
    VARTYPE vt;
  };
  CY cy;
  cy.int64 = 12345;
  const Case cases[] = {
      {COleVariant(), VT_EMPTY},
      {COleVariant("text", VT_BSTRT), VT_BSTR},
      {COleVariant(static_cast<BYTE>(7)), VT_UI1},
      {COleVariant(static_cast<short>(-2)), VT_I2},
      {COleVariant(static_cast<short>(5), VT_BOOL), VT_BOOL},
      {COleVariant(static_cast<LONG>(70000)), VT_I4},
      {COleVariant(1.5f), VT_R4},
      {COleVariant(2.5), VT_R8},
      {COleVariant(cy), VT_CY},
      {COleVariant(COleDateTime(2000, 1, 1, 0, 0, 0)), VT_DATE},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.vt, c.vt);
  // A Boolean is normalised to VARIANT_TRUE, which is -1, and does not keep the 5.
  EXPECT_EQ(COleVariant(static_cast<short>(5), VT_BOOL).boolVal, VARIANT_TRUE);
}

TEST(OleVariantTest, StringsAndBinaryAreCopiedDeeply) {
  // The zero byte in the middle shows that the length is stored: a C string would end after 'a'.
  const char bytes[] = {'a', '\0', 'b'};
  COleVariant text(CString(bytes, 3));
  EXPECT_EQ(SysStringByteLen(text.bstrVal), 3u);
  COleVariant copy(text);
  EXPECT_NE(copy.bstrVal, text.bstrVal);
  EXPECT_TRUE(copy == text);
  // The changed byte lies beyond the zero byte, so the comparison has to cover the full length to
  // notice it.
  copy.bstrVal[2] = 'c';
  EXPECT_FALSE(copy == text);

  COleVariant binary;
  binary.SetBinary(bytes, sizeof bytes);
  COleVariant binaryCopy;
  binaryCopy = binary;
  EXPECT_EQ(binaryCopy.vt, VT_ARRAY | VT_UI1);
  ASSERT_EQ(binaryCopy.GetBinarySize(), 3u);
  EXPECT_NE(binaryCopy.GetBinaryData(), binary.GetBinaryData());
  EXPECT_EQ(std::memcmp(binaryCopy.GetBinaryData(), bytes, 3), 0);

  // A move leaves the source as VT_EMPTY, so it no longer holds the binary data.
  COleVariant moved(std::move(binaryCopy));
  EXPECT_EQ(binaryCopy.vt, VT_EMPTY);
  EXPECT_TRUE(moved == binary);
  moved = "replaced";
  EXPECT_EQ(moved.vt, VT_BSTR);
  moved.Clear();
  EXPECT_EQ(moved.vt, VT_EMPTY);
  // A null pointer gives a string of length 0 with a real buffer; EXPECT_STREQ would not accept a
  // null bstrVal as equal to "".
  COleVariant empty(static_cast<LPCTSTR>(nullptr));
  EXPECT_EQ(SysStringByteLen(empty.bstrVal), 0u);
  EXPECT_STREQ(empty.bstrVal, "");
}

}  // namespace
