// SPDX-License-Identifier: GPL-3.0-or-later
// Number texts with the decimal comma, and the table's rounding patterns.
#include "sim/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sim/Constants.h"

// Whether the library converts floating numbers itself (libc++ before 14, the browser build's,
// does not; printf and strtod stand in there).
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define ORBITSIM_FLOATING_CHARCONV 1
#endif

namespace sim {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// snprintf into the buffer; the formats used here always fit.
std::string_view Print(NumberBuffer& buffer, const char* format, double value) {
  const int n = std::snprintf(buffer.data(), buffer.size(), format, value);
  if (n < 0) return {};
  return {buffer.data(), static_cast<std::size_t>(n) < buffer.size() ? static_cast<std::size_t>(n)
                                                                     : buffer.size() - 1};
}

// The exact value rounded to three decimals, a tie to the even neighbour, as "%.3f" prints it.
// Where the library converts floating numbers itself, that is several times faster than printf,
// which matters to a copy or a save of millions of rows.
std::string_view PrintThousandths(NumberBuffer& buffer, double value) {
#if defined(ORBITSIM_FLOATING_CHARCONV)
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, 3);
  if (result.ec == std::errc())
    return {buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())};
#endif
  return Print(buffer, "%.3f", value);
}

// A printed "-0", "-0.000" and the like become unsigned: a value that rounds to zero is zero.
std::string_view DropNegativeZero(std::string_view text) {
  if (text.size() > 1 && text.front() == '-' &&
      text.find_first_of("123456789") == std::string_view::npos)
    text.remove_prefix(1);
  return text;
}

std::string_view NonFinite(double value, NumberBuffer& buffer) {
  const char* word = std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
  const std::size_t n = std::strlen(word);
  std::memcpy(buffer.data(), word, n);
  return {buffer.data(), n};
}

// Reads the plain number (digits with a point, an exponent) in plain[0, n); plain[n] is free.
bool ReadPlain(char* plain, std::size_t n, double& value) {
#if defined(ORBITSIM_FLOATING_CHARCONV)
  const auto [end, error] = std::from_chars(plain, plain + n, value);
  return error == std::errc() && end == plain + n;
#else
  // Libraries whose from_chars reads no floating numbers (libc++ before 14, the browser
  // build's): strtod reads the same grammar, the point being the C locale's, and a value beyond
  // the range fails there too.
  plain[n] = '\0';
  char* end = nullptr;
  errno = 0;
  value = std::strtod(plain, &end);
  return errno != ERANGE && end == plain + n;
#endif
}

}  // namespace

std::optional<double> ReadFloat(std::string_view text) {
  text = TrimBlanks(text);
  if (text.empty()) return std::nullopt;
  // Check the whole grammar first: from_chars alone would accept a decimal point, "inf",
  // "nan" and hexadecimal forms, and stop silently at a thousands separator. The number is
  // copied with a point for from_chars: on the stack when it is short, as every number a
  // user types is; a longer one still reads as the number it is.
  // One more than the text: room for a terminating NUL.
  std::array<char, 65> shortCopy;
  std::string longCopy;
  char* plain = shortCopy.data();
  if (text.size() >= shortCopy.size()) {
    longCopy.resize(text.size() + 1);
    plain = longCopy.data();
  }
  std::size_t i = 0, n = 0;
  if (text[i] == '+' || text[i] == '-') {
    if (text[i] == '-') plain[n++] = '-';
    ++i;
  }
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) plain[n++] = text[i++], ++digits;
  if (i < text.size() && text[i] == ',') {
    plain[n++] = '.';
    ++i;
    while (i < text.size() && IsDigit(text[i])) plain[n++] = text[i++], ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    plain[n++] = 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain[n++] = text[i++];
    std::size_t exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) plain[n++] = text[i++], ++exponentDigits;
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;

  double value = 0;
  if (!ReadPlain(plain, n, value) || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::int32_t> ReadInt32(std::string_view text) {
  text = TrimBlanks(text);
  // One sign at the most: from_chars takes a minus itself, so a plus goes only before a digit
  // ("+-5" is no number).
  if (text.size() > 1 && text.front() == '+' && IsDigit(text[1])) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::int64_t> ToWholeNumber(double rounded) {
  // 2^63 is exact as a double; every double below it and at least -2^63 converts exactly.
  if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)) return std::nullopt;
  return static_cast<std::int64_t>(rounded);
}

std::string_view FormatWhole(double value, NumberBuffer& buffer) {
  if (!std::isfinite(value)) return NonFinite(value, buffer);
  const double whole = std::round(value);  // exact, a half away from zero
  if (const auto fits = ToWholeNumber(whole)) return FormatInteger(*fits, buffer);
  return Print(buffer, "%.0f", whole);  // beyond 64 bits: every digit of the (whole) double
}

std::string_view FormatThousandths(double value, NumberBuffer& buffer, char separator) {
  if (!std::isfinite(value)) return NonFinite(value, buffer);
  std::string_view text;
  // A tie is a value whose exact binary expansion ends in a 5 right after the third decimal:
  // then 2000 x value is an odd integer, computed without rounding. printf would take the even
  // neighbour there; the pattern takes the one away from zero.
  const double doubled = value * 2000.0;
  if (std::fabs(doubled) < 9007199254740992.0 && doubled == std::trunc(doubled) &&
      std::fma(value, 2000.0, -doubled) == 0.0 && std::fmod(doubled, 2.0) != 0.0) {
    const double thousandths = (doubled + (doubled > 0 ? 1.0 : -1.0)) / 2.0;
    const auto whole = static_cast<std::int64_t>(std::fabs(thousandths));
    const int n =
        std::snprintf(buffer.data(), buffer.size(), "%s%lld.%03lld", thousandths < 0 ? "-" : "",
                      static_cast<long long>(whole / 1000), static_cast<long long>(whole % 1000));
    text = {buffer.data(), static_cast<std::size_t>(n)};
  } else {
    text = PrintThousandths(buffer, value);  // no tie: the nearest is unambiguous
  }
  text = DropNegativeZero(text);
  if (const auto point = text.find('.'); point != std::string_view::npos)
    buffer[static_cast<std::size_t>(text.data() - buffer.data()) + point] = separator;
  return text;
}

std::string_view FormatGeneral15(double value, NumberBuffer& buffer) {
  if (!std::isfinite(value)) return NonFinite(value, buffer);
  const std::string_view text = Print(buffer, "%.15G", value);
  if (const auto point = text.find('.'); point != std::string_view::npos) buffer[point] = ',';
  return text;
}

std::string_view FormatShortest(double value, NumberBuffer& buffer) {
#if defined(ORBITSIM_FLOATING_CHARCONV)
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  if (result.ec == std::errc())
    return {buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())};
#endif
  return detail::FormatShortestByPrintf(value, buffer);
}

std::string_view detail::FormatShortestByPrintf(double value, NumberBuffer& buffer) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  // printf rounds correctly, so the fewest digits whose text reads back as the value are the
  // shortest, and the nearest of them: the digits to_chars writes. A text that reads back still
  // does with more digits, so the fewest are found by halving the range of 1 to 17.
  std::array<char, 32> scientific{};
  const auto readsBack = [&](int digits) {
    std::snprintf(scientific.data(), scientific.size(), "%.*e", digits - 1, value);
    return std::strtod(scientific.data(), nullptr) == value;
  };
  int fewest = 1;
  int enough = 17;
  while (fewest < enough) {
    const int middle = (fewest + enough) / 2;
    if (readsBack(middle)) {
      enough = middle;
    } else {
      fewest = middle + 1;
    }
  }
  const int digits = enough;
  std::snprintf(scientific.data(), scientific.size(), "%.*e", digits - 1, value);
  const std::string_view sci(scientific.data());
  // "[-]d[.ddd]e±XX": the sign, the digits without their point, the exponent.
  const bool negative = sci.front() == '-';
  const std::size_t e = sci.find('e');
  std::array<char, 24> mantissa{};
  std::size_t count = 0;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i)
    if (sci[i] != '.') mantissa[count++] = sci[i];
  const int exponent = std::atoi(sci.data() + e + 1);
  if (exponent >= digits - 1) {
    // A whole number: its exact value, as "%.0f" prints it, unless the scientific text is shorter.
    const std::string_view fixed = Print(buffer, "%.0f", value);
    if (fixed.size() <= sci.size()) return fixed;
  } else {
    // The digits with the point among them, or after "0." and zeros; one character longer than
    // the digits and their sign at least.
    char* p = buffer.data();
    if (negative) *p++ = '-';
    if (exponent >= 0) {
      const auto point = static_cast<std::size_t>(exponent) + 1;
      std::memcpy(p, mantissa.data(), point);
      p += point;
      *p++ = '.';
      std::memcpy(p, mantissa.data() + point, count - point);
      p += count - point;
    } else {
      *p++ = '0';
      *p++ = '.';
      const auto zeros = static_cast<std::size_t>(-exponent - 1);
      std::memset(p, '0', zeros);
      p += zeros;
      std::memcpy(p, mantissa.data(), count);
      p += count;
    }
    const auto size = static_cast<std::size_t>(p - buffer.data());
    if (size <= sci.size()) return {buffer.data(), size};
  }
  std::memcpy(buffer.data(), sci.data(), sci.size());
  return {buffer.data(), sci.size()};
}

bool FormatsAsAltOffsetSentinel(double AltOffset) {
  NumberBuffer buffer;
  return FormatGeneral15(AltOffset, buffer) == "-123,45";
}

}  // namespace sim
