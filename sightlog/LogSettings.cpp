#include "sightlog/LogSettings.h"

#include <algorithm>

#include "runtime/Ascii.h"
#include "sightlog/SightLog.h"

namespace tarnwell {

namespace {

bool isOptionName(std::string_view name) {
  if (name.size() < 3 || !name.starts_with("--")) return false;
  return std::all_of(name.begin() + 2, name.end(),
                     [](char c) { return isAsciiLower(c) || isAsciiDigit(c) || c == '-'; });
}

}  // namespace

std::optional<LogSetting> logSettingOf(std::string_view line) {
  line = withoutBlanksOrReturn(line);
  if (!line.starts_with('#')) return std::nullopt;
  line = withoutBlanksOrReturn(line.substr(1));
  const std::size_t blank = line.find_first_of(" \t");
  if (blank == std::string_view::npos) return std::nullopt;
  const std::string_view option = line.substr(0, blank);
  if (!isOptionName(option)) return std::nullopt;
  std::string_view value = withoutBlanksOrReturn(line.substr(blank));
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
    if (value.find('"') != std::string_view::npos) return std::nullopt;
  } else if (value.empty() || value.find_first_of(" \t\"") != std::string_view::npos) {
    return std::nullopt;  // several words: a comment that shows a command line
  }
  return LogSetting{std::string(option), std::string(value)};
}

std::string logSettingLine(std::string_view option, std::string_view value) {
  std::string line = "# ";
  line.append(option).append(" \"").append(value).append("\"\n");
  return line;
}

std::vector<LogSetting> leadingLogSettings(std::istream& in) {
  std::vector<LogSetting> settings;
  std::string line;
  bool first = true;
  while (true) {
    line.clear();
    char c = 0;
    bool ended = false;
    while (in.get(c)) {
      if (c == '\n') {
        ended = true;
        break;
      }
      if (line.size() > sightLogLineBytes) return settings;
      line += c;
    }
    if (!ended && line.empty()) return settings;
    std::string_view text = line;
    if (first && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    first = false;
    const std::string_view content = withoutBlanksOrReturn(text);
    if (!content.empty() && content.front() != '#') return settings;
    if (std::optional<LogSetting> setting = logSettingOf(text)) {
      std::erase_if(settings, [&](const LogSetting& s) { return s.option == setting->option; });
      settings.push_back(std::move(*setting));
    }
    if (!ended) return settings;
  }
}

}  // namespace tarnwell
