// The streamed JSON writer against nlohmann's dump(2) of the same document: numbers, strings,
// nesting and empty containers, and the fix report whole for the example logs and the cases that
// change its shape (no DR, one line, a run of sights, a wild sight).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "FixReportJsonReference.h"
#include "SyntheticSights.h"
#include "fix/FixReportJson.h"
#include "fix/FixWarnings.h"
#include "fix/JsonWriter.h"
#include "fix/LogFix.h"
#include "sightlog/SightLogReader.h"

namespace tarnwell {
namespace {

// One number as the writer writes it inside an array, and as nlohmann dumps the same array.
std::string streamedArray(const std::vector<double>& numbers) {
  std::ostringstream out;
  {
    JsonWriter json(out);
    json.beginArray();
    for (double x : numbers) json.value(x);
    json.endArray();
  }
  return out.str();
}

std::string dumpedArray(const std::vector<double>& numbers) {
  nlohmann::ordered_json j = nlohmann::ordered_json::array();
  for (double x : numbers) j.push_back(x);
  return j.dump(2);
}

TEST(JsonWriter, NumbersAreNlohmannsDigits) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<double> chosen = {0.0, -0.0, 1.0, -1.0, 100.0, 1e15, 1e16, 1e17, 1.5e300, 1e-4, 1e-5, 0.1, 0.3,
                                      1.0 / 3, 2.0 / 3, 123456789.125, -32.2266666666667, 359.99999999999994,
                                      std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
                                      std::numeric_limits<double>::max(), std::numeric_limits<double>::epsilon(),
                                      5e-324, 9007199254740993.0, inf, -inf, std::nan("")};
  EXPECT_EQ(streamedArray(chosen), dumpedArray(chosen));
  // Random doubles over every exponent, and random angles as the report writes them: Grisu2's
  // digits are not always the shortest, so a writer of its own would differ in a few of these.
  std::mt19937_64 random(20270101);
  std::vector<double> bits, angles;
  std::uniform_real_distribution<double> degrees(-360, 360);
  for (int k = 0; k < 200000; ++k) {
    const std::uint64_t b = random();
    double x;
    std::memcpy(&x, &b, sizeof x);
    bits.push_back(x);
    angles.push_back(degrees(random));
  }
  EXPECT_EQ(streamedArray(bits), dumpedArray(bits));
  EXPECT_EQ(streamedArray(angles), dumpedArray(angles));
}

TEST(JsonWriter, ValuesStringsAndNestingAreDumpsBytes) {
  struct Case {
    const char* name;
    std::string text;
  };
  const std::vector<Case> strings = {
      {"plain", "Rigil Kentaurus"},
      {"quotes and backslash", "say \"hi\" \\ there /"},
      {"the named escapes", "\b\f\n\r\t"},
      {"other control bytes", std::string("\x01\x1b\x1f\x7f", 4) + std::string(1, '\0')},
      {"UTF-8 kept", "45\xC2\xB0 12.3' \xE2\x80\x94 \xF0\x9F\x8C\x99"},
  };
  std::ostringstream out;
  nlohmann::ordered_json reference;
  {
    JsonWriter json(out);
    json.beginObject();
    for (const Case& c : strings) {
      json.field(c.name, c.text);
      reference[c.name] = c.text;
    }
    json.field("int", -42);
    json.field("unsigned", std::size_t{18446744073709551615u});
    json.field("true", true);
    json.field("false", false);
    json.nullField("null");
    json.key("empty object");
    json.beginObject();
    json.endObject();
    json.key("empty array");
    json.beginArray();
    json.endArray();
    json.key("nested");
    json.beginArray();
    json.beginObject();
    json.field("a", 1.0);
    json.key("b");
    json.beginArray();
    json.beginArray();
    json.endArray();
    json.value("x");
    json.endArray();
    json.endObject();
    json.beginArray();
    json.endArray();
    json.endArray();
    json.endObject();
  }
  reference["int"] = -42;
  reference["unsigned"] = std::size_t{18446744073709551615u};
  reference["true"] = true;
  reference["false"] = false;
  reference["null"] = nullptr;
  reference["empty object"] = nlohmann::ordered_json::object();
  reference["empty array"] = nlohmann::ordered_json::array();
  reference["nested"] = nlohmann::ordered_json::array(
      {nlohmann::ordered_json{{"a", 1.0}, {"b", nlohmann::ordered_json::array({nlohmann::ordered_json::array(), "x"})}},
       nlohmann::ordered_json::array()});
  EXPECT_EQ(out.str(), reference.dump(2));
}

// A byte to escape is found wherever it stands in a long string (plain bytes are looked at eight at
// a time): each escape, a control byte, DEL and a UTF-8 letter at every place, as nlohmann dumps it.
TEST(JsonWriter, AnEscapeAnywhereInALongStringIsDumpsBytes) {
  const std::string plain = "Rigil Kentaurus and Hadar, 23:10";
  for (const std::string special : {"\"", "\\", "\n", "\t", "\x01", "\x1f", "\x7f", "\xC2\xB0", "/"}) {
    for (std::size_t at = 0; at < plain.size(); ++at) {
      const std::string text = plain.substr(0, at) + special + plain.substr(at);
      SCOPED_TRACE(text);
      std::ostringstream out;
      {
        JsonWriter json(out);
        json.value(text);
      }
      EXPECT_EQ(out.str(), nlohmann::json(text).dump());
    }
  }
}

// Bytes that are not UTF-8 (nlohmann's dump throws on them) become U+FFFD, one a byte, the valid
// text around them kept: an overlong form, a lone continuation byte, a truncated sequence, a
// surrogate.
TEST(JsonWriter, BytesOutsideUtf8BecomeTheReplacementCharacter) {
  struct Case {
    std::string text;
    std::string written;
  };
  const std::string r = "\xEF\xBF\xBD";
  const std::vector<Case> cases = {
      {"a\xC0\xAF" "b", "\"a" + r + r + "b\""},
      {"\x80x", "\"" + r + "x\""},
      {"x\xE2\x80", "\"x" + r + r + "\""},
      {"\xED\xA0\x80", "\"" + r + r + r + "\""},
      {"\xF4\x90\x80\x80", "\"" + r + r + r + r + "\""},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    {
      JsonWriter json(out);
      json.value(c.text);
    }
    EXPECT_EQ(out.str(), c.written) << c.text;
    EXPECT_TRUE(nlohmann::json::accept(out.str()));
  }
}

LogFixOptions threeStarOptions() {
  LogFixOptions o;
  o.dr = {32 + 23.5 / 60, -(55 + 44.3 / 60)};
  o.drTime = *parseUtcTime("2018-07-17T23:10:25Z");
  o.conditions.ieMinutes = 0.4;
  o.conditions.heightOfEyeMetres = 3.1;
  return o;
}

FixReport fromLog(const std::string& path, const LogFixOptions& options) {
  const Result<FixReport, LogRefusal> worked = fixFromLog(readSightLogFile(path), options);
  if (!worked) throw std::runtime_error("the log " + path + " gives no report");
  return *worked;
}

FixReport fromLogText(const std::string& text, const LogFixOptions& options) {
  std::istringstream in(text);
  const Result<FixReport, LogRefusal> worked = fixFromLog(readSightLog(in), options);
  if (!worked) throw std::runtime_error("the log gives no report");
  return *worked;
}

TEST(FixReportJson, StreamedIsTheDumpOfTheDocumentByteForByte) {
  const std::string examples = std::string(TARNWELL_SOURCE_DIR) + "/examples/";
  LogFixOptions running;
  running.dr = {39, -(43 + 50.0 / 60)};
  running.drTime = *parseUtcTime("2026-05-02T12:00:00Z");
  running.course = 318;
  running.speedKnots = 12;
  running.conditions.heightOfEyeMetres = 2.5;
  running.conditions.ieMinutes = -1.2;
  running.conditions.temperatureC = 24;
  running.conditions.pressureHpa = 1016;
  LogFixOptions noDr = threeStarOptions();
  noDr.withoutDr = true;
  noDr.drTime.reset();
  struct Case {
    const char* name;
    FixReport report;
  };
  const std::vector<Case> cases = {
      {"three stars", fromLog(examples + "three-star-fix.csv", threeStarOptions())},
      {"running fix", fromLog(examples + "running-fix.csv", running)},
      {"no DR", fromLog(examples + "three-star-fix.csv", noDr)},
      {"one line", fromLogText("time,body,limb,hs\n2018-07-17T23:10:25Z,Spica,,40 01.1\n", threeStarOptions())},
      {"a star below the horizon",
       fromLogText("time,body,limb,hs\n2018-07-17T23:10:25Z,Altair,,21 29.3\n2018-07-17T23:10:25Z,Spica,,40 01.1\n"
                   "2018-07-17T23:10:25Z,Canopus,,10 00.0\n",
                   threeStarOptions())},
      {"a run of sights",
       fromLogText("time,body,limb,hs\n2018-07-17T23:08:25Z,Spica,,40 11.0\n2018-07-17T23:09:25Z,Spica,,40 06.3\n"
                   "2018-07-17T23:10:25Z,Spica,,40 01.1\n2018-07-17T23:10:25Z,Altair,,21 29.3\n"
                   "2018-07-17T23:10:25Z,Dubhe,,41 33.4\n",
                   threeStarOptions())},
      {"a wild sight", [] {
         FixReport r;
         const Position truth{-12.25, 141.5};
         const UtcTime fixTime = testing::at(6, 30);
         const std::vector<double> zns = {20, 95, 170, 245, 320}, errors = {0.2, -0.3, 9.0, 0.1, -0.2};
         for (std::size_t i = 0; i < zns.size(); ++i) {
           const UtcTime t = testing::at(6, static_cast<int>(10 + 4 * i));
           r.input.sights.push_back(testing::sightFromShip(truth, fixTime, 45, 10, t, zns[i], 30 + 5.0 * i, errors[i]));
           r.shown.push_back({i == 2 ? "Moon" : "Vega", i == 2 ? Limb::upper : Limb::centre, 30 + 5.0 * i});
         }
         r.input.track = Track({-12.5, 141.25}, testing::at(4, 0), 45, 10);
         r.input.at = fixTime;
         r.result = *computeFix(r.input);
         r.warnings = plausibilityWarnings(r);
         return r;
       }()},
  };
  for (const Case& c : cases) {
    const std::string streamed = fixReportJson(c.report);
    EXPECT_EQ(streamed, fixReportJsonReference(c.report)) << c.name;
  }
  // The shapes the cases are there for.
  const auto parsed = [&](std::size_t k) { return nlohmann::json::parse(fixReportJson(cases[k].report)); };
  EXPECT_TRUE(parsed(0).at("sights").at(0).contains("form"));
  EXPECT_FALSE(parsed(2).at("drGiven").get<bool>());
  EXPECT_EQ(parsed(3).at("status"), "single line");
  EXPECT_EQ(parsed(4).at("status"), "inconsistent");
  EXPECT_EQ(parsed(4).at("sights").at(2).at("warnings").size(), 2u);
  EXPECT_EQ(parsed(5).at("runs").size(), 1u);
  EXPECT_EQ(parsed(6).at("wildSight"), 3);
  EXPECT_FALSE(parsed(6).at("withAll").is_null());
}

}  // namespace
}  // namespace tarnwell
