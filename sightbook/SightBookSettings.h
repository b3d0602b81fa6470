// The sight book's settings: the fix command's options as fields of the form (the DR and its
// time, the track, the conditions of the sights, the sight error), each held as the text typed,
// an empty text meaning its default. They give the fix's options, and the log's `#` lines.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "corrections/AltitudeCorrection.h"
#include "fix/LogFix.h"
#include "runtime/Result.h"
#include "sightlog/LogSettings.h"

namespace tarnwell {

enum class Setting { dr, drTime, sigma, course, speed, height, ie, horizon, temperature, pressure };
inline constexpr std::size_t settingCount = 10;

// What a setting is called on the form and on the fix command's line.
struct SettingName {
  std::string_view label;   // "DR", "Height of eye"
  std::string_view option;  // "--dr", "--height"
};
SettingName settingName(Setting setting);

struct SightBookSettings {
  // The defaults (from the command line: empty for the fix's own) and the texts typed over them
  // (empty: the default kept).
  std::array<std::string, settingCount> defaults, typed;

  // The fix's options the form does not show (the fix time, DUT1, the runs), as the command line
  // gave them: the fix starts from them, and the log keeps their texts (carried) as its own
  // settings lines.
  LogFixOptions base;
  std::vector<LogSetting> carried;

  const std::string& defaultOf(Setting s) const { return defaults[static_cast<std::size_t>(s)]; }
  // The text in force: the typed one, else the default.
  const std::string& valueOf(Setting s) const;
};

// The one setting's text checked as the fix command checks its option (empty: nothing to check, passed):
// the refusal names the setting, "Height of eye: not a height: '3x'".
Checked checkSetting(Setting setting, std::string_view text);

// The fix's options from the settings in force over base (every one checked; the first refusal
// when one fails). No DR: the sights are fixed from their circles alone.
Result<LogFixOptions> logFixOptions(const SightBookSettings& settings);

// The horizon in force ("sea" when none is given); a text checked beforehand.
Horizon settingsHorizon(const SightBookSettings& settings);

}  // namespace tarnwell
