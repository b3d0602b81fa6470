// A file written whole or not at all. The bytes go to a new file under a temporary name beside
// the target (".NAME.tmpPID-N" in the target's directory, NAME cut short when the whole name would
// not fit the file system), which is flushed to the disk and closed, and then renamed over the
// target: a reader sees the old file or the new one, never a part. On any failure nothing is left
// behind and the target is untouched.
//
// The target is taken as the shell's ">" would take it, and refused where ">" would be refused:
// - a symbolic link is followed (to its end, at most 40 links) and the file it names is the one
//   replaced; the link stays. A link in a shared directory (world-writable and sticky, such as
//   /tmp) that belongs neither to this user nor to the directory's owner is not followed.
// - a file this user may not write ("Permission denied"), a directory, anything but a regular
//   file (a device, a pipe), and a file with other hard links (replacing it would break them) are
//   refused; so is another user's file in a shared directory, which the rename could not replace
//   there (or, for root, which the system protects against such a replacement).
// - a file replaced keeps its owner and group where the system lets them be kept, and its
//   permissions, never wider than they were: when the group cannot be kept its bits are dropped.
//   A new file is made 0666 less the umask, as any new file.
// All of that is decided in step one, before anything else is written: what can still fail when
// the file is put in place is only what no check can foresee (the directory changed meanwhile,
// the disk failing).
//
// The two steps can be taken apart, as a command does that writes its output before it puts its
// file in place: the file is made whole first (a file that cannot be made fails the command before
// any output), and put in place or removed once the rest is known. While a file is pending its
// temporary name is listed for removePendingFiles, which a terminating signal's handler calls.
// A process killed outright (SIGKILL, a power cut) leaves ".NAME.tmpPID-N": hidden, beside the
// target, plainly temporary; nothing removes it later, since in a shared directory a name of that
// form may be another run's in progress.
#pragma once

#include <string>
#include <string_view>

#include "runtime/Result.h"

namespace tarnwell {

class WholeFile {
 public:
  // Step one: checks the target, makes the temporary file beside it (O_EXCL, not inherited by a
  // program this one starts), writes all of bytes (retrying short and interrupted writes), gives
  // it the target's owner and permissions, flushes and closes it. ok() tells whether that worked;
  // when not, nothing was left.
  WholeFile(std::string target, std::string_view bytes);
  // Removes the temporary file unless it was put in place.
  ~WholeFile();
  WholeFile(WholeFile&& other) noexcept;
  WholeFile& operator=(WholeFile&& other) = delete;
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;

  bool ok() const { return reason_.empty(); }
  // The reason for the last failure (the system's strerror text, or the check's own words),
  // empty when there was none.
  const std::string& reason() const { return reason_; }
  // The failure in one line, "cannot write 'TARGET': REASON", each control byte of the target
  // shown as '?'; empty when there was none.
  std::string error() const;
  // The temporary file while it is made and not yet put in place or removed; else empty.
  std::string temporaryPath() const;

  // Step two: renames the temporary file over the target. False, with reason() set and the
  // temporary file removed, when that fails (the target is then untouched); false too when step one
  // had failed (reason() says why) or the file was already put in place or removed.
  bool putInPlace();
  // Step two instead: removes the temporary file; the target is untouched.
  void discard();

 private:
  void make(std::string_view bytes);

  std::string target_;     // as given
  std::string directory_;  // the folder of the file replaced (after any links), with its '/'
  std::string name_;       // the file replaced, in that folder
  std::string temporary_;  // the temporary file's name in that folder, while it is pending
  int directoryFd_ = -1;
  int slot_ = -1;          // its place among the pending files
  std::string reason_;
};

// Both steps at once: bytes written whole over target. Passed when done; else refused with the
// reason (as reason() gives it), nothing left behind and the target untouched.
Checked writeWholeFile(const std::string& target, std::string_view bytes);

// Removes every temporary file made and not yet put in place or removed. Async-signal-safe: for
// the handler of a terminating signal, which then ends the process.
void removePendingFiles() noexcept;

}  // namespace tarnwell
