#include "platform/WholeFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <tuple>
#include <utility>

#include "platform/Session.h"
#include "runtime/Utf8.h"
#include "runtime/VisibleText.h"

namespace tarnwell {

namespace {

constexpr mode_t newFileMode = 0666;      // less the umask, as any new file
constexpr mode_t privateMode = 0600;      // the temporary file's until it has the target's own
constexpr mode_t permissionBits = 07777;
constexpr mode_t groupBits = 0070;
constexpr int namingAttempts = 100;       // temporary names tried when one is taken
constexpr int linksFollowed = 40;         // as the system's own limit (ELOOP)
constexpr long fallbackNameMax = 255;

constexpr std::string_view notRegular = "not a regular file";
constexpr std::string_view otherLinks = "it has other hard links, which replacing it would break";
constexpr std::string_view sharedLink = "a link in a shared directory that is not this user's";
constexpr std::string_view sharedFile = "another user's file in a shared directory";

// The temporary files pending, for a signal handler: a slot is taken and given up only while the
// signals are blocked, so that the handler always sees a whole one.
constexpr int pendingSlots = 16;
struct PendingSlot {
  std::atomic<bool> used{false};
  int directoryFd = -1;
  char name[NAME_MAX + 1] = {};
};
std::array<PendingSlot, pendingSlots> pending;

// Every signal blocked for the scope: a handler never runs between a file's making (or removal)
// and its listing.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    ::sigprocmask(SIG_BLOCK, &all, &before_);
  }
  ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};

int listPending(int directoryFd, const std::string& name) {
  if (name.size() > NAME_MAX) return -1;
  for (int i = 0; i < pendingSlots; ++i) {
    PendingSlot& slot = pending[static_cast<std::size_t>(i)];
    if (slot.used.load()) continue;
    slot.directoryFd = directoryFd;
    std::memcpy(slot.name, name.c_str(), name.size() + 1);
    slot.used.store(true);
    return i;
  }
  return -1;
}

void unlistPending(int index) {
  if (index >= 0) pending[static_cast<std::size_t>(index)].used.store(false);
}

bool isSharedDirectory(const struct stat& directory) {
  return (directory.st_mode & S_ISVTX) != 0 && (directory.st_mode & S_IWOTH) != 0;
}

std::pair<std::string, std::string> splitPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {std::string(), path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// The longest name the directory takes.
std::size_t nameLimit(int directoryFd) {
  const long limit = ::fpathconf(directoryFd, _PC_NAME_MAX);
  return static_cast<std::size_t>(limit > 0 ? limit : fallbackNameMax);
}

// ".NAME.tmpPID-N", with NAME cut (at a UTF-8 character's start) so that the whole fits limit.
std::string temporaryName(const std::string& name, unsigned number, std::size_t limit) {
  const std::string tail = ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(number);
  std::string kept = name;
  if (1 + kept.size() + tail.size() > limit) {
    kept.resize(utf8CutLength(kept, limit > 1 + tail.size() ? limit - 1 - tail.size() : 0));
  }
  return "." + kept + tail;
}

}  // namespace

void removePendingFiles() noexcept {
  const int savedErrno = errno;
  for (PendingSlot& slot : pending) {
    if (slot.used.load()) ::unlinkat(slot.directoryFd, slot.name, 0);
  }
  errno = savedErrno;
}

WholeFile::WholeFile(std::string target, std::string_view bytes) : target_(std::move(target)) {
  make(bytes);
  if (!ok()) discard();
}

void WholeFile::make(std::string_view bytes) {
  // The file replaced: the target, or what its links lead to.
  std::string path = target_;
  struct stat directory {};
  struct stat existing {};
  bool exists = false;
  for (int links = 0;; ++links) {
    if (path.empty()) {
      reason_ = std::strerror(ENOENT);
      return;
    }
    std::tie(directory_, name_) = splitPath(path);
    if (directoryFd_ >= 0) ::close(directoryFd_);
    directoryFd_ = ::open(directory_.empty() ? "." : directory_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (directoryFd_ < 0 || ::fstat(directoryFd_, &directory) != 0) {
      reason_ = std::strerror(errno);
      return;
    }
    if (name_.empty() || name_ == "." || name_ == "..") {
      reason_ = std::strerror(EISDIR);
      return;
    }
    if (::fstatat(directoryFd_, name_.c_str(), &existing, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) {
        reason_ = std::strerror(errno);
        return;
      }
      break;
    }
    if (!S_ISLNK(existing.st_mode)) {
      exists = true;
      break;
    }
    if (links == linksFollowed) {
      reason_ = std::strerror(ELOOP);
      return;
    }
    if (isSharedDirectory(directory) && existing.st_uid != ::geteuid() && existing.st_uid != directory.st_uid) {
      reason_ = sharedLink;
      return;
    }
    std::string link(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(directoryFd_, name_.c_str(), link.data(), link.size());
    if (length < 0) {
      reason_ = std::strerror(errno);
      return;
    }
    link.resize(static_cast<std::size_t>(length));
    path = link.starts_with('/') ? link : directory_ + link;
  }
  if (exists) {
    if (S_ISDIR(existing.st_mode)) {
      reason_ = std::strerror(EISDIR);
    } else if (!S_ISREG(existing.st_mode)) {
      reason_ = notRegular;
    } else if (existing.st_nlink > 1) {
      reason_ = otherLinks;
    } else if (isSharedDirectory(directory) && existing.st_uid != ::geteuid()) {
      reason_ = sharedFile;
    } else if (::faccessat(directoryFd_, name_.c_str(), W_OK, AT_EACCESS) != 0) {
      reason_ = std::strerror(errno);
    }
    if (!ok()) return;
  }

  static std::atomic<unsigned> counter{0};
  const std::size_t limit = nameLimit(directoryFd_);
  int fd = -1;
  int error = 0;
  for (int attempt = 0; attempt < namingAttempts && fd < 0; ++attempt) {
    const std::string name = temporaryName(name_, counter++, limit);
    SignalsHeld held;
    fd = ::openat(directoryFd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                  exists ? privateMode : newFileMode);
    error = fd < 0 ? errno : 0;
    if (fd >= 0) {
      temporary_ = name;
      slot_ = listPending(directoryFd_, name);
    }
    if (fd < 0 && error != EEXIST) break;
  }
  if (fd < 0) {
    reason_ = std::strerror(error);
    return;
  }
  error = writeFully(fd, bytes.data(), bytes.size(), waitForever) ? 0 : errno;
  if (error == 0 && exists) {
    // The owner and group kept where the system allows (root; the owner's own group change),
    // then the permissions, never wider than they were.
    mode_t mode = existing.st_mode & permissionBits & ~static_cast<mode_t>(S_ISUID | S_ISGID);
    if (::fchown(fd, existing.st_uid, existing.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), existing.st_gid) != 0) {
      mode &= ~groupBits;
    }
    if (::fchmod(fd, mode) != 0) error = errno;
  }
  // A file that cannot be flushed (EINVAL: a special file) is flushed by its own device.
  if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) reason_ = std::strerror(error);
}

WholeFile::~WholeFile() {
  discard();
  if (directoryFd_ >= 0) ::close(directoryFd_);
}

WholeFile::WholeFile(WholeFile&& other) noexcept
    : target_(std::move(other.target_)),
      directory_(std::move(other.directory_)),
      name_(std::move(other.name_)),
      temporary_(std::exchange(other.temporary_, std::string())),
      directoryFd_(std::exchange(other.directoryFd_, -1)),
      slot_(std::exchange(other.slot_, -1)),
      reason_(std::move(other.reason_)) {}

std::string WholeFile::error() const {
  return ok() ? std::string() : "cannot write '" + visibleText(target_) + "': " + reason_;
}

std::string WholeFile::temporaryPath() const { return temporary_.empty() ? std::string() : directory_ + temporary_; }

bool WholeFile::putInPlace() {
  if (temporary_.empty()) return false;
  SignalsHeld held;
  if (::renameat(directoryFd_, temporary_.c_str(), directoryFd_, name_.c_str()) != 0) {
    reason_ = std::strerror(errno);
    discard();
    return false;
  }
  unlistPending(std::exchange(slot_, -1));
  temporary_.clear();
  return true;
}

void WholeFile::discard() {
  if (temporary_.empty()) return;
  SignalsHeld held;
  ::unlinkat(directoryFd_, temporary_.c_str(), 0);
  unlistPending(std::exchange(slot_, -1));
  temporary_.clear();
}

Checked writeWholeFile(const std::string& target, std::string_view bytes) {
  WholeFile file(target, bytes);
  if (file.putInPlace()) return passed;
  return refused(file.reason());
}

}  // namespace tarnwell
