#include "commands/ParseProblem.h"

#include <CLI/CLI.hpp>
#include <string_view>
#include <vector>

#include "runtime/VisibleText.h"

namespace tarnwell {

namespace {

// The option of command named by the start of the parser's message ("--course: ..."), if any.
const CLI::Option* optionNamed(const CLI::App* command, std::string_view message) {
  if (command == nullptr) return nullptr;
  constexpr std::string_view conversion = "Could not convert: ";
  if (message.substr(0, conversion.size()) == conversion) message.remove_prefix(conversion.size());
  for (const CLI::Option* option : command->get_options()) {
    for (const std::string& name : option->get_lnames()) {
      const std::string longName = "--" + name;
      if (message.substr(0, longName.size()) == longName &&
          (message.size() == longName.size() || message[longName.size()] == ':' || message[longName.size()] == ' '))
        return option;
    }
    if (!option->get_positional()) continue;
    const std::string& positional = option->get_name();
    if (message.substr(0, positional.size()) == positional) return option;
  }
  return nullptr;
}

std::string quoted(const std::string& text) { return "'" + visibleText(text, quotedTextLimit) + "'"; }

// How the option is written with its value in --help: "--course DEG".
std::string withValue(const CLI::Option& option) {
  const std::string& text = option.get_option_text();
  return option.get_name() + (text.empty() || text == " " ? "" : " " + text);
}

// The values that "Could not convert: --json = maybe" names, after the " = ".
std::string convertedValues(std::string_view message) {
  const std::size_t equals = message.find(" = ");
  return equals == std::string_view::npos ? std::string() : std::string(message.substr(equals + 3));
}

}  // namespace

std::string parseProblem(const CLI::ParseError& error, const CLI::App& application, const CLI::App* command) {
  const std::string_view message = error.what();
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    std::vector<std::string> extras = command != nullptr ? command->remaining() : std::vector<std::string>{};
    if (extras.empty()) extras = application.remaining(true);
    if (extras.empty()) return "an argument too many";
    const std::string& first = extras.front();
    if (first.size() > 1 && first[0] == '-') return "unknown option " + quoted(first);
    return "an argument too many: " + quoted(first);
  }
  const CLI::Option* option = optionNamed(command, message);
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr && option != nullptr) {
    if (option->get_expected_min() == 0) return option->get_name() + ": a switch, which takes no value";
    return option->get_name() + ": a value is needed (" + withValue(*option) + ")";
  }
  if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr && option != nullptr) {
    if (option->get_expected_min() == 0) {
      const std::string value = convertedValues(message);
      return option->get_name() + ": a switch, which takes no value" + (value.empty() ? "" : ": " + quoted(value));
    }
    return option->get_name() + ": not a value it takes: " + quoted(convertedValues(message));
  }
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr && option != nullptr)
    return withValue(*option) + " is needed: " + option->get_description();
  if (option != nullptr) return option->get_name() + ": not taken as given";
  return "the arguments cannot be read as given";
}

Checked checkSwitches(const CLI::App& command, const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (argument == "--") break;
    const std::size_t equals = argument.find('=');
    if (argument.rfind("--", 0) != 0 || equals == std::string::npos) continue;
    const std::string name = argument.substr(0, equals);
    for (const CLI::Option* option : command.get_options()) {
      if (option->get_positional() || option->get_expected_max() != 0) continue;
      for (const std::string& longName : option->get_lnames()) {
        if ("--" + longName == name)
          return refused(name + ": a switch, which takes no value: " + quoted(argument.substr(equals + 1)));
      }
    }
  }
  return passed;
}

void takeLastValues(CLI::App& application) {
  for (CLI::App* command : application.get_subcommands({})) {
    for (CLI::Option* option : command->get_options()) {
      if (!option->get_positional() && option->get_expected_max() <= 1)
        option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
  }
}

}  // namespace tarnwell
