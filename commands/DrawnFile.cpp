#include "commands/DrawnFile.h"

#include <utility>

#include "commands/OptionValue.h"
#include "plot/PlotPage.h"
#include "runtime/VisibleText.h"

namespace tarnwell {

bool drawingFileOption(const std::string& option, const std::string& path, OptionProblems& problems) {
  if (!problems.given(option)) return false;
  if (path.empty()) {
    problems.add(checkNotEmpty(option, path).why().message);
  } else if (const Result<PlotFormat> format = plotFormatFor(path); !format) {
    problems.add(option + ": '" + visibleText(path) + "': " + format.why().message);
  }
  return true;
}

std::optional<int> drawToFile(CommandIo& io, const char* commandName, const std::string& path,
                              const std::string& fileName,
                              const std::function<PlotRendering(const Drawings&)>& draw) {
  const Result<const Drawings*> drawing = drawings();
  if (!drawing) {
    io.err << commandName << ": cannot write " << fileName << ": " << visibleText(drawing.why().message) << "\n";
    return exitCommandFailure;
  }
  PlotRendering drawn = draw(**drawing);
  if (!drawn) {
    io.err << commandName << ": " << visibleText(drawn.why().message) << "\n";
    return drawn.why().badSheet ? exitCommandBadInput : exitCommandFailure;
  }
  io.pending.push_back(PendingFile{path, std::move(drawn->bytes), fileName});
  return std::nullopt;
}

}  // namespace tarnwell
