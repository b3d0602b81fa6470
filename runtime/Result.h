// The result of a parser or a step that can refuse its input: the value, or why not.
//
// Every parser and step of the tree that refuses what it is given says so through this type, not
// by an exception or a message beside an empty value: a Result<T> holds either a T or a Refusal
// (a one-line message and, for a text, the byte of it where the fault lies). A step whose refusal
// says more than one line (a log with a problem on each of several rows) names its own reason
// type as the second argument. A check that gives nothing back when it passes (a setting, a file
// written whole) returns a Checked: `passed`, or the Refusal.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace tarnwell {

// Why a text or a value was refused.
struct Refusal {
  std::string message;     // one line, e.g. "not an angle: '34 72' (minutes 72: 60 or more)"
  std::size_t offset = 0;  // for a text: bytes from its start to the fault; 0 otherwise
};

template <class T, class Why = Refusal>
class Result {
 public:
  Result(T value) : held_(std::in_place_index<0>, std::move(value)) {}   // NOLINT: implicit by design
  Result(Why why) : held_(std::in_place_index<1>, std::move(why)) {}     // NOLINT: implicit by design

  bool ok() const { return held_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // The value; only when ok().
  const T& value() const& { return std::get<0>(held_); }
  T& value() & { return std::get<0>(held_); }
  T&& value() && { return std::get<0>(std::move(held_)); }
  const T& operator*() const& { return value(); }
  T& operator*() & { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  const T* operator->() const { return &value(); }
  T* operator->() { return &value(); }

  // The value, or fallback when refused.
  T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }

  // Why it was refused; only when !ok().
  const Why& why() const& { return std::get<1>(held_); }
  Why&& why() && { return std::get<1>(std::move(held_)); }

 private:
  std::variant<T, Why> held_;
};

// A check that passes with nothing to give, or refuses: `return passed;` or `return refused(...);`,
// and at the call site `if (const Checked check = ...; !check) ... check.why().message`.
using Checked = Result<std::monostate>;
inline constexpr std::monostate passed{};

// A refusal with its message (and, for a text, the offset of the fault).
inline Refusal refused(std::string message, std::size_t offset = 0) { return Refusal{std::move(message), offset}; }

}  // namespace tarnwell
