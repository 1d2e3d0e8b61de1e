// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV lines of a flight.
#include "sim/FlightCsv.h"

#include <cstring>

#include "sim/NumberText.h"

namespace sim {

namespace {

// Put writes without checking the end, so the caller's CsvRowBuffer must hold the whole line; its
// size is what keeps a row inside it.
class LineWriter {
 public:
  explicit LineWriter(CsvRowBuffer& buffer) : begin_(buffer.data()), p_(buffer.data()) {}
  void Put(std::string_view s) {
    std::memcpy(p_, s.data(), s.size());
    p_ += s.size();
  }
  void Put(char c) { *p_++ = c; }
  // PutShortest uses its own NumberBuffer, because the returned text lives in that buffer and must
  // be copied out before the buffer goes out of scope.
  void PutShortest(double value) {
    NumberBuffer number;
    Put(FormatShortest(value, number));
  }
  // The view covers begin_ to p_. It stays valid only while the buffer lives and until another row
  // is written into it.
  std::string_view Text() const { return {begin_, static_cast<std::size_t>(p_ - begin_)}; }

 private:
  char* begin_;
  char* p_;
};

}  // namespace

std::string_view FormatCsvRow(const CsvRow& row, CsvRowBuffer& buffer) {
  // One NumberBuffer serves every field: each Format call overwrites it, which works because Put
  // copies the text out first.
  NumberBuffer number;
  LineWriter line(buffer);
  line.Put(FormatInteger(row.Time, number));
  line.Put(',');
  line.Put(FormatWhole(row.Alt, number));
  line.Put(',');
  line.Put(FormatThousandths(row.Galt, number, '.'));
  line.Put(',');
  line.Put(FormatThousandths(row.Fv, number, '.'));
  line.Put(',');
  line.PutShortest(row.X);
  line.Put(',');
  line.PutShortest(row.Y);
  line.Put('\n');
  return line.Text();
}

std::string CsvSummary(std::string_view outcome, std::int32_t durationSeconds, std::int32_t rows,
                       std::string_view maxAlt) {
  std::string word(outcome);
  for (char& c : word)
    if (c == ' ') c = '_';
  // A negative duration leaves the field empty: -1 gives "duration_s= rows=…".
  const std::string duration = durationSeconds >= 0 ? std::to_string(durationSeconds) : "";
  return "outcome=" + word + " duration_s=" + duration + " rows=" + std::to_string(rows) +
         " max_alt_km=" + std::string(maxAlt) + "\n";
}

}  // namespace sim
