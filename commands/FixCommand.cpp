// tarnwell fix LOG [options]: the options read and checked, the log read, the fix worked from it
// by fixFromLog (fix/LogFix.h), and the report written as a table, as JSON or on a plotting sheet.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "commands/Command.h"
#include "commands/CommandNames.h"
#include "commands/DrawnFile.h"
#include "commands/Dut1Option.h"
#include "commands/FixSettingsOptions.h"
#include "commands/HostPort.h"
#include "commands/NmeaStream.h"
#include "commands/OptionProblems.h"
#include "commands/OptionValue.h"
#include "exports/ChartFeatures.h"
#include "exports/GpxFile.h"
#include "exports/KmlFile.h"
#include "exports/NmeaSentences.h"
#include "exports/SightTableCsv.h"
#include "fix/FixForm.h"
#include "fix/FixReportJson.h"
#include "fix/FixReportText.h"
#include "fix/FixSheet.h"
#include "fix/LogFix.h"
#include "plot/Drawings.h"
#include "plot/PlotSheet.h"
#include "quantities/Angles.h"
#include "quantities/DegMin.h"
#include "quantities/UtcTime.h"
#include "runtime/Version.h"
#include "runtime/VisibleText.h"
#include "sightlog/SightLogReader.h"
#include "sightlog/ValueParse.h"

namespace tarnwell {

namespace {
constexpr const char* commandName = "tarnwell fix";
constexpr double shortestRepeatSeconds = 0.1, longestRepeatSeconds = 3600;

struct FixOptions {
  std::string log;
  FixSettingsOptions settings;
  bool json = false;
  bool steps = false;
  std::string plot;
  bool csv = false;
  std::string gpx, kml, nmea, nmeaUdp, repeat, form, paper;
  std::set<std::string> given;  // the options given ("--course")
};

// How a failure to write an export names its file: "the GPX file 'fix.gpx'".
std::string exportFileName(const char* kind, const std::string& path) {
  return std::string("the ") + kind + " file '" + visibleText(path) + "'";
}

// The whole command; returns the exit status, the output in io.out only when it is whole.
int runFix(const FixOptions& options, CommandIo& io) {
  OptionProblems problems(commandName, options.given);
  const std::string logName = options.log == "-" ? "standard input" : visibleText(options.log);
  const LogFixOptions fix = readFixSettingsOptions(options.settings, problems);
  const ObservingConditions& conditions = fix.conditions;
  const bool plotGiven = drawingFileOption("--plot", options.plot, problems);
  const bool formGiven = drawingFileOption("--form", options.form, problems);
  Paper paper = Paper::a4;
  if (const std::optional<std::string_view> size = problems.value("--paper", options.paper)) {
    if (*size == "letter") {
      paper = Paper::letter;
    } else if (*size != "a4") {
      problems.add("--paper: '" + visibleText(options.paper, quotedTextLimit) + "': expected a4 or letter");
    }
  }
  // The exports' file names are taken as written, as the plot's; only an empty one is refused.
  for (const auto& [name, path] : {std::pair{"--gpx", &options.gpx}, {"--kml", &options.kml}, {"--nmea", &options.nmea}})
    if (problems.given(name) && path->empty()) problems.add(checkNotEmpty(name, *path).why().message);
  const bool gpxGiven = problems.given("--gpx") && !options.gpx.empty();
  const bool kmlGiven = problems.given("--kml") && !options.kml.empty();
  const bool nmeaGiven = problems.given("--nmea") && !options.nmea.empty();
  const bool nmeaToOutput = nmeaGiven && options.nmea == "-";
  if (options.json + options.csv + nmeaToOutput > 1)
    problems.add("--json, --csv and --nmea - each take the standard output: give one of them");
  // The steps are the text's; the JSON carries them on every sight (its "form").
  if (options.steps && (options.json || options.csv || nmeaToOutput))
    problems.add(std::string("--steps: only with the text, not with ") +
                 (options.json ? "--json (each sight's \"steps\" are in it)" : options.csv ? "--csv" : "--nmea -"));
  std::optional<HostPort> udp;
  if (const std::optional<std::string_view> address = problems.value("--nmea-udp", options.nmeaUdp)) {
    const Result<HostPort> parsed = parseHostPort(*address);
    if (!parsed) {
      problems.add("--nmea-udp: " + parsed.why().message);
    } else {
      udp = *parsed;
    }
  }
  std::optional<double> repeat;
  if (problems.given("--repeat") && !problems.given("--nmea-udp")) {
    problems.add("--repeat: only with --nmea-udp");
  } else if ((repeat = numberOption("--repeat", options.repeat, "an interval in seconds", problems))) {
    if (!(*repeat >= shortestRepeatSeconds && *repeat <= longestRepeatSeconds)) {
      problems.add("--repeat: the interval must be within 0.1 and 3600 seconds");
      repeat.reset();
    }
  }
  if (problems.any()) return problems.reportTo(io.err);

  SightLogResult log =
      options.log == "-" ? readStandardInputLog(conditions.horizon) : readSightLogFile(options.log, conditions.horizon);
  if (log.readFailure) {
    io.err << commandName << ": " << visibleText(*log.readFailure) << "\n";
    return exitCommandFailure;
  }
  const Result<FixReport, LogRefusal> worked = fixFromLog(log, fix);
  log = SightLogResult{};  // the report holds what the outputs need: the rows' memory is free again
  if (!worked) {
    const LogRefusal& refusal = worked.why();
    if (refusal.reason) problems.add(*refusal.reason);
    for (const LogError& e : refusal.problems) problems.add(describeLogError(logName, e));
    return problems.reportTo(io.err);
  }
  const FixReport& report = *worked;

  // Drawn whole now, by the drawing module; written and put in place by the entry point around
  // the output.
  if (plotGiven) {
    if (const std::optional<int> failed =
            drawToFile(io, commandName, options.plot, plotFileName(options.plot),
                       [&](const Drawings& d) {
                         PlotSheet sheet = plotSheetOf(report);
                         sheet.paper = paper;
                         return d.plotSheet(sheet, options.plot);
                       }))
      return *failed;
  }
  if (formGiven) {
    if (const std::optional<int> failed =
            drawToFile(io, commandName, options.form, formFileName(options.form),
                       [&](const Drawings& d) { return d.sightForm(sightFormOf(report, paper), options.form); }))
      return *failed;
  }
  if (gpxGiven || kmlGiven) {
    const Result<ChartFeatures> features = chartFeatures(report);
    if (!features) {
      io.err << commandName << ": cannot draw the lines for " << (gpxGiven ? "--gpx" : "--kml") << ": "
             << visibleText(features.why().message) << "\n";
      return exitCommandBadInput;
    }
    if (gpxGiven)
      io.pending.push_back(PendingFile{options.gpx, gpxFile(*features, "tarnwell " + std::string(programVersion)),
                                       exportFileName("GPX", options.gpx)});
    if (kmlGiven)
      io.pending.push_back(PendingFile{options.kml, kmlFile(*features), exportFileName("KML", options.kml)});
  }
  std::vector<std::string> sentences;
  if (nmeaGiven || udp) {
    const FixResult& r = report.result;
    if (!r.fix) {
      io.err << commandName << ": " << (nmeaGiven ? "--nmea" : "--nmea-udp")
             << ": the sights give no fix to send (" << fixHeading(r) << ")\n";
      return exitCommandBadInput;
    }
    const Track& track = report.input.track;
    // The course and speed made good at the fix time: the leg the ship is on then.
    const RhumbPiece made = track.madeGood(track.legAt(r.at));
    sentences = nmeaFixSentences(NmeaFix{r.fix->position, r.at, made.course, made.distanceNm});
  }
  std::string nmeaText;
  for (const std::string& sentence : sentences) nmeaText += sentence;
  if (nmeaGiven && !nmeaToOutput)
    io.pending.push_back(PendingFile{options.nmea, nmeaText, exportFileName("NMEA", options.nmea)});
  if (udp) {
    const std::string named = visibleText(options.nmeaUdp);
    if (io.link == nullptr) {
      io.err << commandName << ": --nmea-udp: no network here\n";
      return exitCommandFailure;
    }
    if (const Checked opened = io.link->open(udp->host, udp->port); !opened) {
      io.err << commandName << ": --nmea-udp: cannot send to " << named << ": " << visibleText(opened.why().message) << "\n";
      return exitCommandBadInput;
    }
    // Run by the entry point once the output is written and the files are in place; its warnings
    // go straight to standard error (the command's own streams are gone by then).
    DatagramLink* link = io.link;
    io.afterOutput = [link, sentences, repeat, named] {
      streamSentences(*link, sentences, repeat, std::cerr, commandName, named);
      return exitCommandOk;
    };
  }
  if (options.csv) {
    io.exactOutput = sightTableCsv(report);
  } else if (nmeaToOutput) {
    io.exactOutput = nmeaText;
  } else {
    // Everything that could fail but the writing has passed: the table or the JSON of a long log
    // goes out as it is made.
    if (!io.streamOutput()) return exitCommandFailure;
    if (options.json) {
      writeFixReportJson(report, io.out);
    } else {
      writeFixReportText(report, io.out, options.steps);
    }
  }
  return exitCommandOk;
}

}  // namespace

void addFixCommand(CLI::App& app, CommandIo& io) {
  CLI::App* command = app.add_subcommand("fix", std::string(commandSummary("fix")));
  auto options = std::make_shared<FixOptions>();
  command->add_option("LOG", options->log, "the sight log (CSV, see below), or - for standard input")->required()->option_text(" ");
  addFixSettingsOptions(*command, options->settings);
  command->add_flag("--json", options->json, "JSON with decimal degrees and nautical miles");
  command->add_flag("--steps", options->steps, "under each sight its corrections, GHA, Dec and LHA");
  command->add_option("--plot", options->plot, "also draw the plotting sheet (.svg, .pdf, .png)")->option_text("FILE");
  command->add_option("--form", options->form, "the worked sight-reduction form (.pdf, .svg, .png)")
      ->option_text("FILE");
  command->add_option("--paper", options->paper, "the plot's and the form's paper: a4 (default), letter")->option_text("SIZE");
  command->add_flag("--csv", options->csv, "the sights and the fix as CSV for spreadsheets");
  command->add_option("--gpx", options->gpx, "also write the fix, DR, lines and ellipse as GPX")->option_text("FILE");
  command->add_option("--kml", options->kml, "the same as KML")->option_text("FILE");
  command->add_option("--nmea", options->nmea, "the fix as NMEA 0183 sentences (- for standard output)")
      ->option_text("FILE");
  command->add_option("--nmea-udp", options->nmeaUdp, "send them as UDP datagrams (port 10110 is usual)")
      ->option_text("HOST:PORT");
  command->add_option("--repeat", options->repeat, "send them again every SECONDS until interrupted")
      ->option_text("SECONDS");
  command->footer(
      "The log: a header row naming the columns, then one sight a row; # comments\n"
      "and blank lines anywhere. Columns: time (UTC, ISO 8601), body, limb (lower\n"
      "or LL, upper or UL, or centre; the Sun and the Moon need one), hs (34 12.3,\n"
      "34.205); optional ie, height, temperature, pressure override the options for\n"
      "their row. Without --dr, sights taken from one place are fixed from their\n"
      "circles alone. --track FILE: one leg a row from its time, the first row's\n"
      "the DR's (or --dr-time's DR carried back to it); course and speed through\n"
      "the water, set and drift a current, kept down the rows until written again.\n"
      "Example:\n"
      "  time,body,limb,hs\n"
      "  2026-12-24T18:30:05Z,Vega,,45 12.3\n"
      "  tarnwell fix sights.csv --dr \"32 45.0N 015 30.0W\" --height 3m --ie \"1.2 on\"\n");
  command->callback([options, command, &io] {
    options->given = givenOptions(*command);
    takeLogSettings(options->log, options->settings, options->given);
    io.status = runFix(*options, io);
  });
}

}  // namespace tarnwell
