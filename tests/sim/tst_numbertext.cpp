// SPDX-License-Identifier: GPL-3.0-or-later
// The number texts: the decimal-comma parsing rule, the whole-number conversion, integers, the
// table's patterns with their halves away from zero and the general format; the short texts of
// the fields and a reading kept with its text.
#include <QtTest>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/RoundEven.h"
#include "sim/NumberText.h"

using namespace sim;

// Each private slot is one test, and a slot whose name ends in _data fills the rows that Qt Test
// runs the slot of the same name with, one row at a time; this file's tests only call plain
// functions and compare their results.
class TestNumberText : public QObject {
  Q_OBJECT
 private slots:
  // The rows set the parsing rule: a comma is the only decimal mark, blanks may only surround the
  // number, one sign and an exponent are allowed, and hexadecimal, inf, nan and values beyond
  // double's range are refused.
  void parseFloat_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<double>("value");
    QTest::newRow("comma") << "14000,6" << true << 14000.6;
    QTest::newRow("blanks around") << "  9,81 " << true << 9.81;
    QTest::newRow("sign") << "-12,5" << true << -12.5;
    QTest::newRow("plus") << "+3" << true << 3.0;
    QTest::newRow("leading comma") << ",5" << true << 0.5;
    QTest::newRow("exponent") << "1,5E3" << true << 1500.0;
    QTest::newRow("decimal point") << "14000.5" << false << 0.0;
    QTest::newRow("thousands separator") << "14.000" << false << 0.0;
    QTest::newRow("inner blank") << "14 000" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("hexadecimal") << "0x1F" << false << 0.0;
    QTest::newRow("inf") << "inf" << false << 0.0;
    QTest::newRow("nan") << "nan" << false << 0.0;
    QTest::newRow("beyond double") << "1E400" << false << 0.0;
    QTest::newRow("exponent without digits") << "2E" << false << 0.0;
    QTest::newRow("two signs") << "--1" << false << 0.0;
    // Any length that is a number reads as that number.
    QTest::newRow("64 characters") << "14000," + QString(58, '0') << true << 14000.0;
    // "14000," has six characters, so 58 zeros make 64 characters and 59 make 65: one row on each
    // side of 64, and both read.
    QTest::newRow("65 characters") << "14000," + QString(59, '0') << true << 14000.0;
    // 300 leading zeros, then 1,5 with 200 trailing zeros, then E2, reads as 1.5 × 10² = 150,
    // inside blanks and behind a plus sign.
    QTest::newRow("long with blanks and exponent")
        << "  +" + QString(300, '0') + "1,5" + QString(200, '0') + "E2 " << true << 150.0;
    QTest::newRow("long, not a number") << QString(100, '1') + "x" << false << 0.0;
  }
  // Both entry points are checked on the same UTF-8 bytes: ReadFloat says whether the text is a
  // number, and every refused row expects ParseFloat to give 0.0.
  void parseFloat() {
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(double, value);
    const std::string utf8 = text.toStdString();
    QCOMPARE(ReadFloat(utf8).has_value(), reads);
    QCOMPARE(ParseFloat(utf8), value);
  }

  // The int32 ends read exactly, and one past either end gives 0 rather than a wrapped value.
  void parseInt32_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "20200" << 20200;
    QTest::newRow("blanks") << " -7 " << -7;
    QTest::newRow("max") << "2147483647" << 2147483647;
    // Written as -2147483647 - 1 so that the whole expression stays an int; the literal 2147483648
    // on its own does not fit an int.
    QTest::newRow("min") << "-2147483648" << int(-2147483647 - 1);
    QTest::newRow("one past max") << "2147483648" << 0;
    QTest::newRow("one past min") << "-2147483649" << 0;
    QTest::newRow("comma") << "12,0" << 0;
    QTest::newRow("hexadecimal") << "$1F" << 0;
    QTest::newRow("letters") << "Crashed" << 0;
    QTest::newRow("plus") << "+5" << 5;
    QTest::newRow("plus and minus") << "+-5" << 0;
    QTest::newRow("two minus signs") << "--5" << 0;
    QTest::newRow("sign alone") << "+" << 0;
  }
  void parseInt32() {
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(ParseInt32(text.toStdString()), value);
  }

  // The speed and altitude fields: parsed, rounded half to even, written as integer text.
  void normalisedInput_data() {
    // Texts that do not parse become 0 through ParseFloat, so they are written as "0".
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::newRow("up") << "14000,6"
                        << "14001";
    QTest::newRow("half to even down") << "14000,5"
                                       << "14000";
    QTest::newRow("half to even up") << "14001,5"
                                     << "14002";
    QTest::newRow("decimal point") << "14000.5"
                                   << "0";
    QTest::newRow("thousands") << "14.000"
                               << "0";
    QTest::newRow("letters") << "abc"
                             << "0";
    // -2,5 lies halfway between -3 and -2, and half to even picks -2.
    QTest::newRow("negative half") << "-2,5"
                                   << "-2";
  }
  // The field chain in order: parse, round half to even, convert to a 64-bit whole number, then
  // write it out; each row's value is small, so the conversion must succeed.
  void normalisedInput() {
    QFETCH(QString, text);
    QFETCH(QString, written);
    NumberBuffer buffer;
    const auto whole = ToWholeNumber(base::RoundEven(ParseFloat(text.toStdString())));
    QVERIFY(whole.has_value());
    QCOMPARE(QString::fromStdString(std::string(FormatInteger(*whole, buffer))), written);
  }

  // 9223372036854774784 is 2^63 − 1024, the largest double below 2^63, and it fits; 2^63 itself is
  // one past int64's maximum and is refused, while −2^63 is exactly int64's minimum and is
  // accepted.
  void wholeNumberFit() {
    QCOMPARE(ToWholeNumber(9223372036854774784.0),
             std::optional<std::int64_t>(9223372036854774784));
    QCOMPARE(ToWholeNumber(-9223372036854775808.0).value(),
             std::numeric_limits<std::int64_t>::min());
    QVERIFY(!ToWholeNumber(9223372036854775808.0));
    QVERIFY(!ToWholeNumber(1e300));
    QVERIFY(!ToWholeNumber(std::nan("")));
  }

  // Integers: the eight-digit words and the two-digit loop beyond them, both signs, both ends.
  void integers() {
    // The values sit on both sides of each change in digit count, around 10^4 and 10^8 in
    // particular, and include the int32 and int64 extremes; std::to_string gives the expected
    // text.
    const std::int64_t values[] = {0,
                                   7,
                                   -7,
                                   10,
                                   99,
                                   100,
                                   -100,
                                   9999,
                                   10000,
                                   10099,
                                   1000000,
                                   1234567,
                                   5050505,
                                   12345678,
                                   -99999999,
                                   100000000,
                                   2147483647,
                                   -2147483648,
                                   1000000007,
                                   -1000000000000,
                                   std::numeric_limits<std::int64_t>::max(),
                                   std::numeric_limits<std::int64_t>::min()};
    for (const std::int64_t value : values) {
      NumberBuffer buffer;
      QCOMPARE(std::string(FormatInteger(value, buffer)), std::to_string(value));
    }
    // Every value below 10^8 in strides that meet every digit in every place.
    for (std::int64_t value = 0; value < 100000000; value += 9901) {
      NumberBuffer buffer;
      QCOMPARE(std::string(FormatInteger(value, buffer)), std::to_string(value));
    }
  }

  // Short texts compared and copied in words: every length up to past the word sizes, equal and
  // differing at each position, so that no piece is left out or read beyond its text.
  void shortTexts() {
    // The source has 22 characters, so the substr(0, n + 1) below still has n + 1 of them when n
    // is 20.
    const std::string source = "0123456789abcdefghijkl";
    for (std::size_t n = 0; n <= 20; ++n) {
      const std::string text = source.substr(0, n);
      // The copy is first filled with '-', so a byte that CopyText leaves unwritten shows up in
      // the comparison.
      std::string copy(n, '-');
      CopyText(copy.data(), text);
      QCOMPARE(copy, text);
      QVERIFY(SameText(copy, text));
      // Changing each position in turn to '#' checks that every byte takes part in the comparison.
      for (std::size_t i = 0; i < n; ++i) {
        std::string other = text;
        other[i] = '#';
        QVERIFY2(!SameText(other, text), qPrintable(QString::fromStdString(other)));
      }
      // A text must differ from the same text with one more character.
      QVERIFY(!SameText(text, source.substr(0, n + 1)));
    }
  }

  // The reading kept with its text: the same characters give the same number; a changed text,
  // of whatever length, is read anew (an empty one after a long one reads as nothing).
  void rememberedNumber() {
    // The same gravity object is read from again and again, so each check follows on from the text
    // it read before.
    RememberedNumber<double, ReadFloat> gravity;
    QCOMPARE(gravity.Read("9,81"), std::optional<double>(9.81));
    QCOMPARE(gravity.Read("9,81"), std::optional<double>(9.81));
    QCOMPARE(gravity.Read("1,62"), std::optional<double>(1.62));
    const std::string longText = "9,8100000000000000000000000000000000";
    QCOMPARE(gravity.Read(longText), std::optional<double>(9.81));
    // This text has the same length as longText and differs only in its leading characters, so the
    // object must look at the characters themselves, not only at the length, to see that the text
    // changed.
    QCOMPARE(gravity.Read("1,62" + longText.substr(4)), std::optional<double>(1.62));
    QCOMPARE(gravity.Read(""), std::optional<double>());
  }

  // Unlike the fields, these patterns round halves away from zero: 2.5 gives 3 and -2.5 gives -3;
  // 1.0625 is exact in binary, so its thousandths tie goes to 1,063, where half to even would give
  // 1,062.
  void patterns_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("thousandths");
    QTest::newRow("exact half") << 2.5 << "3"
                                << "2,500";
    QTest::newRow("exact half negative") << -2.5 << "-3"
                                         << "-2,500";
    QTest::newRow("half of a thousandth") << 1.0625 << "1"
                                          << "1,063";
    QTest::newRow("half of a thousandth negative") << -1.0625 << "-1"
                                                   << "-1,063";
    QTest::newRow("small half") << 0.0625 << "0"
                                << "0,063";
    QTest::newRow("below half") << 0.56398612370587 << "1"
                                << "0,564";
    // -0.0004 rounds to zero and is written with no minus sign.
    QTest::newRow("rounds to zero") << -0.0004 << "0"
                                    << "0,000";
    QTest::newRow("zero") << 0.0 << "0"
                          << "0,000";
    QTest::newRow("large") << 1989085.4 << "1989085"
                           << "1989085,400";
    // 1e20 is beyond int64 yet is still written out in full.
    QTest::newRow("beyond 64 bits") << 1e20 << "100000000000000000000"
                                    << "100000000000000000000,000";
  }
  void patterns() {
    QFETCH(double, value);
    QFETCH(QString, whole);
    QFETCH(QString, thousandths);
    NumberBuffer buffer;
    QCOMPARE(QString::fromStdString(std::string(FormatWhole(value, buffer))), whole);
    QCOMPARE(QString::fromStdString(std::string(FormatThousandths(value, buffer))), thousandths);
  }

  // Away from ties the pattern is the nearest value, as printf finds it, whichever conversion the
  // library offers: values of every magnitude the table meets, and near-ties.
  void thousandthsAgreeWithPrintf() {
    // A fixed seed keeps the 200000 values the same on every run; the exponents span 10^-6 to
    // 10^12, and the sign alternates with i.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-6.0, 12.0);
    for (int i = 0; i < 200000; ++i) {
      double value = std::pow(10.0, exponent(random)) * (i % 2 == 0 ? 1 : -1);
      if (i % 4 == 1) value = std::round(value * 1000.0) / 1000.0 + 0.0005;  // near a tie
      // When value × 2000 is whole, the value is an exact multiple of 0.0005, which makes it a
      // thousandths tie.
      const double doubled = value * 2000.0;
      if (doubled == std::trunc(doubled)) continue;  // a tie: away from zero, checked above
      char expected[400];
      std::snprintf(expected, sizeof expected, "%.3f", value);
      std::string printed = expected;
      // printf keeps the sign of a negative value that rounds to zero; the pattern writes none, as
      // the "rounds to zero" row shows.
      if (printed == "-0.000") printed = "0.000";
      NumberBuffer buffer;
      // Passing '.' as the separator makes the output directly comparable with printf's.
      const std::string formatted(FormatThousandths(value, buffer, '.'));
      QVERIFY2(formatted == printed, qPrintable(QString::number(value, 'g', 17) + ": " +
                                                QString::fromStdString(formatted)));
    }
  }

  // The browser build writes the CSV's positions through printf: the same bytes as to_chars for
  // values of every magnitude, whole numbers past 2^53 where either notation may win, tiny ones,
  // and the signed zero.
  void shortestByPrintfAgreesWithToChars() {
    // Seed 11 with magnitudes from 10^-30 to 10^30 adds random values to the fixed list of edge
    // cases.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> exponent(-30.0, 30.0);
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.0,
                                  0.1,
                                  1e15,
                                  1e16,
                                  1e17,
                                  1e21,
                                  1e22,
                                  1e23,
                                  123456789012345678.0,
                                  9007199254740993.0,
                                  5e-324,
                                  1.7976931348623157e308,
                                  -2.5e-7,
                                  1234.5,
                                  0.000123};
    for (int i = 0; i < 200000; ++i)
      values.push_back(std::pow(10.0, exponent(random)) * (i % 2 == 0 ? 1 : -1));
    for (double value : values) {
      NumberBuffer expected;
      NumberBuffer printed;
      // std::to_chars given no format writes the shortest text that reads back as the same double,
      // which is the reference here.
      const auto result = std::to_chars(expected.data(), expected.data() + expected.size(), value);
      const std::string_view want(expected.data(),
                                  static_cast<std::size_t>(result.ptr - expected.data()));
      const std::string_view got = detail::FormatShortestByPrintf(value, printed);
      QVERIFY2(got == want,
               qPrintable(QString::number(value, 'g', 17) + ": " +
                          QString::fromUtf8(got.data(), qsizetype(got.size())) + " for " +
                          QString::fromUtf8(want.data(), qsizetype(want.size()))));
    }
  }

  // FormatGeneral15 writes up to 15 significant digits with a comma, and the sentinel test
  // compares that text.
  void generalFormatAndSentinel() {
    NumberBuffer buffer;
    QCOMPARE(std::string(FormatGeneral15(-123.45, buffer)), std::string("-123,45"));
    QCOMPARE(std::string(FormatGeneral15(9.81, buffer)), std::string("9,81"));
    QVERIFY(IsAltOffsetSentinel(-123.45));
    // Any value that prints as "-123,45" at 15 digits still counts; one digit further does not.
    QVERIFY(IsAltOffsetSentinel(-123.45 + 1e-13));
    QVERIFY(!IsAltOffsetSentinel(-123.45 + 1e-11));
    QVERIFY(!IsAltOffsetSentinel(-3.6e-12));
    QVERIFY(!IsAltOffsetSentinel(std::nan("")));
  }

  // 524.5 goes down and 525.5 goes up, to the even neighbour; RoundEvenInt clamps to the int32
  // ends, and NaN gives the minimum.
  void roundEven() {
    QCOMPARE(base::RoundEven(524.5), 524.0);
    QCOMPARE(base::RoundEven(525.5), 526.0);
    QCOMPARE(base::RoundEven(-0.5), -0.0);
    QCOMPARE(base::RoundEvenInt(std::nan("")), std::numeric_limits<std::int32_t>::min());
    QCOMPARE(base::RoundEvenInt(1e12), std::numeric_limits<std::int32_t>::max());
    QCOMPARE(base::RoundEvenInt(-1e12), std::numeric_limits<std::int32_t>::min());
  }
};

// QTEST_APPLESS_MAIN builds a main that runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
