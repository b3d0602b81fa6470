#include "commands/CommandLine.h"

#include <CLI/CLI.hpp>
#include <array>
#include <iostream>
#include <new>
#include <optional>
#include <sstream>

#include "commands/Command.h"
#include "commands/ParseProblem.h"
#include "commands/VisibleStream.h"

namespace tarnwell {

namespace {

struct CommandEntry {
  std::string_view name;
  void (*add)(CLI::App&, CommandIo&);
};

// Every command, in the order of commandNames (a test checks that the two lists agree).
constexpr std::array commandEntries = {
    CommandEntry{"almanac", addAlmanacCommand},
    CommandEntry{"compass", addCompassCommand},
    CommandEntry{"fix", addFixCommand},
    CommandEntry{"identify", addIdentifyCommand},
    CommandEntry{"noon", addNoonCommand},
    CommandEntry{"plan", addPlanCommand},
    CommandEntry{"sights", addSightsCommand},
};

constexpr std::size_t optionColumnWidth = 24;

// The application with the command asked for (argv[1]) alone, or with every command when that
// names none: a command line holds one command, and the options of the others (a few hundred
// microseconds to build) would only be built and thrown away.
std::unique_ptr<CLI::App> makeApplication(CommandIo& io, std::string_view asked) {
  auto app = std::make_unique<CLI::App>("Celestial navigation: the commands beside the interactive program.", "tarnwell");
  app->get_formatter()->column_width(optionColumnWidth);
  app->require_subcommand(1, 1);
  const bool named = isCommandName(asked);
  for (const CommandEntry& entry : commandEntries) {
    if (!named || entry.name == asked) entry.add(*app, io);
  }
  for (CLI::App* command : app->get_subcommands({})) command->get_formatter()->column_width(optionColumnWidth);
  takeLastValues(*app);
  return app;
}

// The command being parsed, by its name (argv[1]); null for none.
const CLI::App* commandNamed(const CLI::App& app, const char* name) {
  for (const CLI::App* command : app.get_subcommands({})) {
    if (command->get_name() == name) return command;
  }
  return nullptr;
}

}  // namespace

CommandOutcome runCommandLine(int argc, char** argv, DatagramLink* link, const ScreenRun* screen,
                              OutputStream* stream) {
  const std::string program = argc > 1 ? "tarnwell " + visibleText(argv[1]) : "tarnwell";
  VisibleStreamBuf errorBuffer(*std::cerr.rdbuf());
  std::ostream err(&errorBuffer);
  std::ostringstream written;
  VisibleStreamBuf outputBuffer(*written.rdbuf());
  std::ostream out(&outputBuffer);
  CommandIo io{out, err};
  io.link = link;
  io.screen = screen;
  // Standard output itself in place of the buffer, still through the filter of controls.
  std::optional<VisibleStreamBuf> streamed;
  if (stream != nullptr) {
    io.streamOutput = [&] {
      if (streamed) return true;
      std::streambuf* below = stream->open(std::move(io.pending));
      io.pending.clear();
      if (below == nullptr) return false;
      out.flush();
      below->sputn(written.view().data(), static_cast<std::streamsize>(written.view().size()));
      written.str({});
      streamed.emplace(*below);
      out.rdbuf(&*streamed);
      return true;
    };
  }
  const std::unique_ptr<CLI::App> app = makeApplication(io, argc > 1 ? std::string_view(argv[1]) : std::string_view());
  if (const CLI::App* command = argc > 1 ? commandNamed(*app, argv[1]) : nullptr) {
    if (const Checked switches = checkSwitches(*command, {argv + 2, argv + argc}); !switches) {
      err << program << ": " << switches.why().message << " (try '" << program << " --help')\n";
      return {exitCommandBadInput, {}, {}, {}};
    }
  }
  try {
    app->parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app->help();
  } catch (const CLI::ParseError& e) {
    const CLI::App* command = argc > 1 ? commandNamed(*app, argv[1]) : nullptr;
    err << program << ": " << parseProblem(e, *app, command) << " (try '" << program << " --help')\n";
    return {exitCommandBadInput, {}, {}, {}};
  }
  if (io.status != exitCommandOk) return {io.status, {}, {}, {}};
  // The last UTF-8 sequence, if the output ends in the middle of one; and a stream whose buffer
  // could not grow (memory ran out) keeps what it had and says so only in its state: the output
  // is not whole, and the command has failed as memory that runs out fails.
  out.flush();
  // Streamed, a stream that failed is the output's failure, which the entry point has seen.
  if (streamed) return {exitCommandOk, {}, {}, std::move(io.afterOutput), true};
  if (!out) throw std::bad_alloc();
  // The text moved out of the stream, not copied: a long JSON is not held twice.
  return {exitCommandOk, io.exactOutput ? *io.exactOutput : std::move(written).str(), std::move(io.pending),
          std::move(io.afterOutput)};
}

std::vector<CommandOption> commandOptions(std::string_view name) {
  std::ostringstream unused;
  CommandIo io{unused, unused};
  const std::unique_ptr<CLI::App> app = makeApplication(io, name);
  std::vector<CommandOption> options;
  for (const CLI::App* command : app->get_subcommands({})) {
    if (command->get_name() != name) continue;
    for (const CLI::Option* option : command->get_options()) {
      if (option->get_positional() || option == command->get_help_ptr()) continue;
      options.push_back({option->get_name(), option->get_expected_max() != 0});
    }
  }
  return options;
}

}  // namespace tarnwell
