// SPDX-License-Identifier: GPL-3.0-or-later
// The flight as CSV, one line per simulated second of pass 1 under a heading line, and a summary
// line of the fields at the end: the flight tool prints it and the window saves its table in it,
// so the same flight gives the same bytes from either.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sim {

inline constexpr std::string_view CsvHeading = "time_s,alt_km,galt_ms2,fv_kms,x_px,y_px\n";

// One table row with the object's position in floating pixels.
struct CsvRow {
  std::int32_t Time = 0;
  double Alt = 0;   // km, negatives already replaced by 0
  double Galt = 0;  // m/s²
  double Fv = 0;    // km/s
  double X = 0, Y = 0;
};

// Room for a row of the largest numbers: "0" writes every integer digit of the altitude.
using CsvRowBuffer = std::array<char, 1100>;

// The row's line, ending in a line feed: the time, the whole altitude, gravity and fall speed
// with three decimals after a point, and the position as the shortest text that reads back as
// the same double. Writes into `buffer` and allocates nothing.
std::string_view FormatCsvRow(const CsvRow& row, CsvRowBuffer& buffer);

// The fields as they stand after the rows, without the comment mark that the table puts before
// it: "outcome=Crashed duration_s=12538 rows=12538 max_alt_km=20201" and a line feed. Blanks in
// the outcome become underscores; a duration below 0 (none shown) is left empty.
std::string CsvSummary(std::string_view outcome, std::int32_t durationSeconds, std::int32_t rows,
                       std::string_view maxAlt);

}  // namespace sim
