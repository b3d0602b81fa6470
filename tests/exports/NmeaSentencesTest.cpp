// The NMEA sentences: the checksum against the standard's published examples, the time fields as
// a plotter parses them (with the carries of rounding; the position's fields are quantities/
// DegMin's, tested there), and each sentence's fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exports/NmeaSentences.h"

namespace tarnwell {
namespace {

std::vector<std::string> fieldsOf(const std::string& sentence) {
  std::vector<std::string> fields;
  const std::string body = sentence.substr(1, sentence.find('*') - 1);
  std::size_t from = 0;
  for (std::size_t comma; (comma = body.find(',', from)) != std::string::npos; from = comma + 1)
    fields.push_back(body.substr(from, comma - from));
  fields.push_back(body.substr(from));
  return fields;
}

// The examples printed with the NMEA 0183 sentence descriptions (GGA and RMC of 12:35:19).
TEST(NmeaSentences, TheChecksumIsThePublishedOne) {
  EXPECT_EQ(nmeaChecksum("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"), "47");
  EXPECT_EQ(nmeaChecksum("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"), "6A");
  EXPECT_EQ(nmeaSentence("GPGLL,4916.45,N,12311.12,W,225444,A"), "$GPGLL,4916.45,N,12311.12,W,225444,A*31\r\n");
}

TEST(NmeaSentences, RmcGgaAndGllCarryTheFixAsAnEstimatedPosition) {
  const std::vector<std::string> s =
      nmeaFixSentences({{32.225923, -55.742510}, {2018, 7, 17, 23, 10, 25.987}, 318, 6.25});
  ASSERT_EQ(s.size(), 3u);
  for (const std::string& sentence : s) {
    EXPECT_LE(sentence.size(), nmeaLongestSentence);
    EXPECT_EQ(sentence.substr(sentence.size() - 5, 1), "*");
    EXPECT_EQ(sentence.substr(sentence.size() - 2), "\r\n");
    const std::string body = sentence.substr(1, sentence.size() - 6);
    EXPECT_EQ(sentence.substr(sentence.size() - 4, 2), nmeaChecksum(body));
  }
  const std::vector<std::string> rmc = fieldsOf(s[0]), gga = fieldsOf(s[1]), gll = fieldsOf(s[2]);
  // Seconds cut to the hundredth, never rounded into the next second.
  EXPECT_EQ(rmc, (std::vector<std::string>{"GPRMC", "231025.98", "A", "3213.5554", "N", "05544.5506", "W", "6.2",
                                           "318.0", "170718", "", "", "E"}));
  EXPECT_EQ(gga, (std::vector<std::string>{"GPGGA", "231025.98", "3213.5554", "N", "05544.5506", "W", "6", "00", "",
                                           "", "M", "", "M", "", ""}));
  EXPECT_EQ(gll, (std::vector<std::string>{"GPGLL", "3213.5554", "N", "05544.5506", "W", "231025.98", "A", "E"}));
  // A course that rounds up to 360 is written 0.0.
  EXPECT_EQ(fieldsOf(nmeaFixSentences({{0, 0}, {2026, 1, 2, 0, 0, 0}, 359.96, 0})[0])[8], "0.0");
}

// The time and the date are those of the instant rounded to the millisecond, as the fix's other
// texts give it, so that a rounding into the next second carries into the minute and the date;
// the hundredths are then cut.
TEST(NmeaSentences, TheTimeAndDateAreTheMillisecondInstantsCarried) {
  const struct {
    UtcTime time;
    const char* timeField;
    const char* dateField;
  } cases[] = {
      {{2018, 7, 17, 23, 10, 25.987}, "231025.98", "170718"},
      {{2026, 3, 20, 11, 59, 59.9949}, "115959.99", "200326"},
      {{2026, 3, 20, 11, 59, 59.9995}, "120000.00", "200326"},  // into the hour, never 115960.00
      {{2026, 12, 31, 23, 59, 59.9995}, "000000.00", "010127"}, // into the next day and year
      {{2016, 12, 31, 23, 59, 60.5}, "235960.50", "311216"},    // the leap second
      {{2016, 12, 31, 23, 59, 60.9996}, "000000.00", "010117"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timeField);
    const std::vector<std::string> s = nmeaFixSentences({{0, 0}, c.time, 0, 0});
    const std::vector<std::string> rmc = fieldsOf(s[0]), gga = fieldsOf(s[1]), gll = fieldsOf(s[2]);
    EXPECT_EQ(rmc[1], c.timeField);
    EXPECT_EQ(rmc[9], c.dateField);
    EXPECT_EQ(gga[1], c.timeField);
    EXPECT_EQ(gll[5], c.timeField);
  }
}

}  // namespace
}  // namespace tarnwell
