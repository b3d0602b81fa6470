// The plotting sheet of ten sights written as SVG, PDF and PNG: renderPlotSheet (the layout, the
// drawing, the encoding, in memory) and the bytes written whole as a file by the platform (a
// temporary file beside it, flushed and renamed into place), as "fix --plot" does.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/WholeFile.h"
#include "plot/PlotSheet.h"

namespace {

using namespace tarnwell;

// Ten stars round the horizon, two of them advanced from an earlier round and one wild, about a
// fix off Cape St Vincent with a DR an hour and a half before it.
PlotSheet tenSightSheet() {
  PlotSheet sheet;
  sheet.title = "Ten sights";
  sheet.dateText = "2026-12-24";
  sheet.dr = PlotDeadReckoning{{36.95, -9.2}, "17:15", 210, 9.5, 1.5, {}};
  const char* bodies[] = {"Vega",  "Arcturus", "Kochab", "Deneb", "Altair",
                          "Capella", "Aldebaran", "Polaris", "Fomalhaut", "Sirius"};
  for (int i = 0; i < 10; ++i) {
    PlotSight s;
    s.body = bodies[i];
    s.timeText = "18:" + std::to_string(30 + i) + ":00";
    s.assumed = {36.5 + 0.1 * (i % 3), -9.5 + 0.15 * (i % 4)};
    s.zn = std::fmod(17.0 + 37.0 * i, 360.0);
    s.intercept = 2.0 + 1.3 * i;
    s.toward = i % 2 == 0;
    if (i == 3 || i == 7) s.advancedFrom = "17:40";
    s.wild = i == 9;
    sheet.sights.push_back(s);
  }
  sheet.fix = PlotFix{{36.62, -9.41}, "18:40", PlotEllipse{1.4, 0.7, 118}};
  sheet.fixWithAll = Position{36.625, -9.405};
  return sheet;
}

void writeSheet(benchmark::State& state, const char* extension) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tarnwell-plotbench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const std::string path = pattern + "/sheet" + extension;
  const PlotSheet sheet = tenSightSheet();
  for (auto _ : state) {
    const PlotRendering drawn = renderPlotSheet(sheet, path);
    if (!drawn) {
      state.SkipWithError(drawn.why().message.c_str());
      break;
    }
    if (const Checked written = writeWholeFile(path, drawn->bytes); !written) {
      state.SkipWithError(written.why().message.c_str());
      break;
    }
  }
  std::error_code unread;
  state.counters["bytes"] = static_cast<double>(std::filesystem::exists(path, unread) ? std::filesystem::file_size(path) : 0);
  std::filesystem::remove_all(pattern);
}

void BM_plotSheetSvg(benchmark::State& state) { writeSheet(state, ".svg"); }
void BM_plotSheetPdf(benchmark::State& state) { writeSheet(state, ".pdf"); }
void BM_plotSheetPng(benchmark::State& state) { writeSheet(state, ".png"); }

BENCHMARK(BM_plotSheetSvg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plotSheetPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plotSheetPng)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
