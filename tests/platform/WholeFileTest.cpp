// A file written whole or not at all: the bytes under the target's name and nothing beside them,
// an old file replaced whole, and every failure (a directory that is not there or not writable, a
// target that is a directory, a write that fails) leaving nothing behind and the target untouched;
// the two steps apart, as the commands program takes them.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/WholeFile.h"
#include "tests/support/TempDirectory.h"

namespace tarnwell {
namespace {

using testing::readFile;
using testing::saveFile;
using testing::TempDirectory;

namespace fs = std::filesystem;

// The reason writeWholeFile gives, "" when it passed.
std::string reasonOf(const Checked& written) { return written.ok() ? std::string() : written.why().message; }

mode_t currentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

TEST(WholeFile, TheBytesStandUnderTheTargetsNameAndNothingBesideThem) {
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"a line", "<svg/>\n"},
      {"NUL and high bytes", std::string("\x89PNG\0\r\n\x1a\n\xff", 10)},
      {"several megabytes", std::string(5'000'000, 'x') + "end"},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    TempDirectory directory;
    const std::string path = directory.file("sheet.png");
    EXPECT_EQ(reasonOf(writeWholeFile(path, bytes)), "");
    EXPECT_EQ(readFile(path), bytes);
    EXPECT_EQ(directory.names(), std::vector<std::string>{"sheet.png"});
  }
}

TEST(WholeFile, ASecondWriteReplacesTheFirstWhole) {
  TempDirectory directory;
  const std::string path = directory.file("sheet.svg");
  saveFile(path, std::string(10'000, 'o'));
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  const std::string cases[] = {"a shorter file", std::string(20'000, 'n'), ""};
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.size());
    EXPECT_EQ(reasonOf(writeWholeFile(path, bytes)), "");
    EXPECT_EQ(readFile(path), bytes);
    EXPECT_EQ(directory.names(), std::vector<std::string>{"sheet.svg"});
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u) << "the private file stays private";
  }
  const std::string fresh = directory.file("new.svg");
  EXPECT_EQ(reasonOf(writeWholeFile(fresh, "new")), "");
  struct stat st {};
  ASSERT_EQ(stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~currentUmask()) << "a new file is made as any new file is";
}

// What stands in the test's directory before a failing write, compared whole after it.
struct Fixture {
  TempDirectory directory;
  Fixture() {
    fs::create_directory(directory.path() / "taken.svg");
    fs::create_directory(directory.path() / "locked");
    saveFile(directory.file("locked/sheet.svg"), "old sheet");
    saveFile(directory.file("old.svg"), "old sheet");
    fs::permissions(directory.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  }
  void expectUntouched() const {
    EXPECT_EQ(directory.names(), (std::vector<std::string>{"locked", "old.svg", "taken.svg"}));
    EXPECT_TRUE(fs::is_empty(directory.path() / "taken.svg"));
    std::vector<std::string> locked;
    for (const auto& entry : fs::directory_iterator(directory.path() / "locked"))
      locked.push_back(entry.path().filename());
    EXPECT_EQ(locked, std::vector<std::string>{"sheet.svg"});
    EXPECT_EQ(readFile(directory.file("locked/sheet.svg")), "old sheet");
    EXPECT_EQ(readFile(directory.file("old.svg")), "old sheet");
  }
};

TEST(WholeFile, APathThatCannotBeWrittenGivesTheSystemsReasonAndLeavesNothing) {
  Fixture f;
  const bool root = geteuid() == 0;  // root writes into a locked directory; a read-only file system not
  struct Case {
    const char* what;
    std::string path;
    int error;
  };
  const Case cases[] = {
      {"missing directory", f.directory.file("no/such/dir/sheet.svg"), ENOENT},
      {"no permission", root ? std::string("/sys/tarnwell-sheet.svg") : f.directory.file("locked/sheet.svg"), EACCES},
      {"a directory by that name", f.directory.file("taken.svg"), EISDIR},
      {"a file where a directory should be", f.directory.file("old.svg/sheet.svg"), ENOTDIR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(reasonOf(writeWholeFile(c.path, "new sheet")), std::strerror(c.error));
    WholeFile file(c.path, "new sheet");
    EXPECT_FALSE(file.ok() && file.putInPlace());
    EXPECT_EQ(file.reason(), std::strerror(c.error));
    EXPECT_EQ(file.error(), "cannot write '" + c.path + "': " + std::strerror(c.error));
    EXPECT_EQ(file.temporaryPath(), "");
    f.expectUntouched();
  }
}

TEST(WholeFile, TheErrorShowsAControlByteOfTheTargetAsAStandIn) {
  TempDirectory directory;
  WholeFile file(directory.file("no\x1b]0;x\x07/sheet\n.svg"), "new sheet");
  ASSERT_FALSE(file.ok());
  EXPECT_EQ(file.error(), "cannot write '" + directory.file("no?]0;x?/sheet?.svg") + "': No such file or directory");
  EXPECT_EQ(directory.names(), std::vector<std::string>{});
}

// A write that fails part way (here: beyond the file size limit) leaves no part of a file.
TEST(WholeFile, AWriteThatFailsLeavesNothingAndTheTargetUntouched) {
  Fixture f;
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 4096;
  void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string reason = reasonOf(writeWholeFile(f.directory.file("old.svg"), std::string(100'000, 'n')));
  WholeFile file(f.directory.file("new.svg"), std::string(100'000, 'n'));
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, handler);
  EXPECT_EQ(reason, std::strerror(EFBIG));
  EXPECT_FALSE(file.ok());
  EXPECT_EQ(file.reason(), std::strerror(EFBIG));
  EXPECT_FALSE(file.putInPlace());
  f.expectUntouched();
}

// Step one leaves the old target as it was and the new bytes whole beside it; step two puts them
// in place, or removes them, or the file's end removes them.
TEST(WholeFile, TheTemporaryFileStandsBesideTheTargetUntilItIsPutInPlaceOrRemoved) {
  enum class Ending { putInPlace, discard, dropped };
  const std::pair<Ending, std::string> cases[] = {
      {Ending::putInPlace, "new sheet"}, {Ending::discard, "old sheet"}, {Ending::dropped, "old sheet"}};
  for (const auto& [ending, after] : cases) {
    SCOPED_TRACE(after + " " + std::to_string(static_cast<int>(ending)));
    TempDirectory directory;
    const std::string path = directory.file("sheet.pdf");
    saveFile(path, "old sheet");
    {
      WholeFile file(path, "new sheet");
      ASSERT_TRUE(file.ok()) << file.reason();
      const fs::path temporary = file.temporaryPath();
      EXPECT_EQ(temporary.parent_path(), directory.path());
      EXPECT_EQ(temporary.filename().string().rfind(".sheet.pdf.tmp", 0), 0u) << temporary;
      EXPECT_EQ(readFile(temporary), "new sheet");
      EXPECT_EQ(readFile(path), "old sheet");
      EXPECT_EQ(directory.names().size(), 2u);
      if (ending == Ending::putInPlace) {
        EXPECT_TRUE(file.putInPlace());
        EXPECT_EQ(file.temporaryPath(), "");
        EXPECT_FALSE(file.putInPlace()) << "put in place once";
      }
      if (ending == Ending::discard) file.discard();
      if (ending != Ending::dropped) {
        EXPECT_EQ(directory.names(), std::vector<std::string>{"sheet.pdf"});
      }
    }
    EXPECT_EQ(directory.names(), std::vector<std::string>{"sheet.pdf"});
    EXPECT_EQ(readFile(path), after);
  }
}

// A target that changes between the two steps (a directory made where the file was) fails step
// two: the temporary file is removed and the directory left as it was.
TEST(WholeFile, ARenameThatFailsRemovesTheTemporaryFile) {
  Fixture f;
  const std::string path = f.directory.file("changing.svg");
  saveFile(path, "old sheet");
  WholeFile file(path, "new sheet");
  ASSERT_TRUE(file.ok()) << file.reason();
  fs::remove(path);
  fs::create_directory(path);
  EXPECT_FALSE(file.putInPlace());
  EXPECT_EQ(file.reason(), std::strerror(EISDIR));
  EXPECT_EQ(file.error(), "cannot write '" + path + "': Is a directory");
  EXPECT_EQ(file.temporaryPath(), "");
  fs::remove(path);
  f.expectUntouched();
}

// Whatever the rename could not replace, or should not, is refused in step one, before anything
// is written: the target is left as it was and no temporary file is made.
TEST(WholeFile, ATargetThatCannotBeReplacedIsRefusedInStepOne) {
  Fixture f;
  saveFile(f.directory.file("linked.svg"), "old sheet");
  fs::create_hard_link(f.directory.file("linked.svg"), f.directory.file("other-name"));
  ASSERT_EQ(mkfifo(f.directory.file("pipe.svg").c_str(), 0644), 0);
  fs::create_symlink("taken.svg", f.directory.path() / "to-dir.svg");
  fs::create_symlink("loop-b.svg", f.directory.path() / "loop-a.svg");
  fs::create_symlink("loop-a.svg", f.directory.path() / "loop-b.svg");
  const std::pair<std::string, std::string> cases[] = {
      {"taken.svg", "Is a directory"},
      {"to-dir.svg", "Is a directory"},
      {"taken.svg/", "Is a directory"},
      {"linked.svg", "it has other hard links, which replacing it would break"},
      {"pipe.svg", "not a regular file"},
      {"loop-a.svg", std::strerror(ELOOP)},
  };
  for (const auto& [name, reason] : cases) {
    SCOPED_TRACE(name);
    WholeFile file(f.directory.file(name), "new sheet");
    EXPECT_FALSE(file.ok());
    EXPECT_EQ(file.reason(), reason);
    EXPECT_EQ(file.temporaryPath(), "");
    EXPECT_FALSE(file.putInPlace());
  }
  EXPECT_EQ(readFile(f.directory.file("linked.svg")), "old sheet");
  EXPECT_EQ(fs::hard_link_count(f.directory.file("linked.svg")), 2u);
  EXPECT_TRUE(fs::is_fifo(f.directory.file("pipe.svg")));
  EXPECT_EQ(f.directory.names(), (std::vector<std::string>{"linked.svg", "locked", "loop-a.svg", "loop-b.svg", "old.svg",
                                                            "other-name", "pipe.svg", "taken.svg", "to-dir.svg"}));
}

// A symbolic link is followed to the file it names, which is replaced whole (or made, when the
// link dangles, as the shell's ">" makes it); the links stay as they were.
TEST(WholeFile, ALinkIsFollowedAndTheFileItNamesReplaced) {
  TempDirectory directory;
  fs::create_directory(directory.path() / "sub");
  saveFile(directory.file("sub/real.svg"), "old sheet");
  fs::create_symlink("real.svg", directory.path() / "sub/near.svg");  // relative to its own folder
  fs::create_symlink("sub/near.svg", directory.path() / "chain.svg");
  fs::create_symlink(directory.file("sub/real.svg"), directory.path() / "absolute.svg");
  fs::create_symlink("sub/later.svg", directory.path() / "dangling.svg");
  const std::pair<std::string, std::string> cases[] = {
      {"chain.svg", "sub/real.svg"}, {"absolute.svg", "sub/real.svg"}, {"dangling.svg", "sub/later.svg"}};
  for (const auto& [link, written] : cases) {
    SCOPED_TRACE(link);
    const std::string bytes = "new sheet through " + link;
    ASSERT_EQ(reasonOf(writeWholeFile(directory.file(link), bytes)), "");
    EXPECT_TRUE(fs::is_symlink(directory.path() / link));
    EXPECT_EQ(readFile(directory.file(written)), bytes);
  }
  EXPECT_TRUE(fs::is_symlink(directory.path() / "sub/near.svg"));
  EXPECT_EQ(directory.names(), (std::vector<std::string>{"absolute.svg", "chain.svg", "dangling.svg", "sub"}));
}

// A replaced file keeps its permissions (a private one stays private, an executable bit stays),
// and, where the system lets it (root), its owner and group.
TEST(WholeFile, AReplacedFileKeepsItsPermissionsAndOwner) {
  TempDirectory directory;
  const std::string path = directory.file("sheet.pdf");
  for (const mode_t mode : {0600u, 0640u, 0604u, 0755u, 0644u}) {
    SCOPED_TRACE(mode);
    saveFile(path, "old sheet");
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    ASSERT_EQ(reasonOf(writeWholeFile(path, "new sheet")), "");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(readFile(path), "new sheet");
  }
  if (geteuid() != 0) return;
  constexpr uid_t someone = 54321;
  ASSERT_EQ(chown(path.c_str(), someone, someone + 1), 0);
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_EQ(reasonOf(writeWholeFile(path, "root's sheet")), "");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, someone);
  EXPECT_EQ(st.st_gid, someone + 1);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// The temporary name is cut to fit whenever the target's own name does, so that the longest names
// a directory takes can still be written.
TEST(WholeFile, TheLongestNameStillGetsATemporaryName) {
  std::string accented(1, 'c');
  for (int i = 0; i < 125; ++i) accented.append("\xc3\xa9");  // two bytes a letter: the cut never splits one
  accented.append(".png");
  const std::string cases[] = {std::string(240, 'a') + ".svg", std::string(251, 'b') + ".svg", accented};
  for (const std::string& name : cases) {
    SCOPED_TRACE(name.size());
    TempDirectory directory;
    WholeFile file(directory.file(name), "new sheet");
    ASSERT_TRUE(file.ok()) << file.reason();
    EXPECT_LE(fs::path(file.temporaryPath()).filename().string().size(), 255u);
    EXPECT_TRUE(file.putInPlace()) << file.reason();
    EXPECT_EQ(directory.names(), std::vector<std::string>{name});
  }
}

// What a terminating signal's handler calls: every pending temporary file removed, the targets
// untouched.
TEST(WholeFile, PendingFilesAreRemovedForASignal) {
  TempDirectory directory;
  saveFile(directory.file("a.svg"), "old sheet");
  WholeFile first(directory.file("a.svg"), "new sheet");
  WholeFile second(directory.file("b.png"), "new sheet");
  WholeFile put(directory.file("c.pdf"), "new sheet");
  ASSERT_TRUE(first.ok() && second.ok() && put.ok());
  ASSERT_TRUE(put.putInPlace());
  EXPECT_EQ(directory.names().size(), 4u);
  removePendingFiles();
  EXPECT_EQ(directory.names(), (std::vector<std::string>{"a.svg", "c.pdf"}));
  EXPECT_EQ(readFile(directory.file("a.svg")), "old sheet");
}

// writeWholeFile run as another user (a throwaway user id, its group the same): its reason.
constexpr uid_t throwawayUser = 54321;
std::string writeAs(uid_t user, const std::string& target, const std::string& bytes) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "pipe failed";
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    if (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0) _exit(1);
    const std::string reason = reasonOf(writeWholeFile(target, bytes)) + "|";
    _exit(write(pipeFds[1], reason.data(), reason.size()) == static_cast<ssize_t>(reason.size()) ? 0 : 1);
  }
  close(pipeFds[1]);
  std::string reason;
  char buffer[256];
  for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;) reason.append(buffer, static_cast<std::size_t>(got));
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || reason.empty()) return "the child failed";
  return reason.substr(0, reason.size() - 1);
}

// Files of other users, as ">" takes them: in a shared directory (world-writable and sticky, as
// /tmp) another user's file is never replaced, nor another user's link followed, by root either;
// elsewhere a file this user may not write is refused as ">" refuses it.
TEST(WholeFile, AnotherUsersFileIsRefusedWhereTheShellWouldRefuseIt) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to be another user";
  TempDirectory directory;
  ASSERT_EQ(chmod(directory.path().c_str(), 0755), 0);
  const fs::path shared = directory.path() / "shared";
  const fs::path open = directory.path() / "open";
  fs::create_directory(shared);
  fs::create_directory(open);
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  ASSERT_EQ(chmod(open.c_str(), 0777), 0);
  const auto plant = [](const fs::path& path, uid_t owner, mode_t mode) {
    saveFile(path, "planted by " + std::to_string(owner));
    EXPECT_EQ(chown(path.c_str(), owner, owner), 0);
    EXPECT_EQ(chmod(path.c_str(), mode), 0);
  };
  plant(shared / "roots.svg", 0, 0666);
  plant(shared / "users.svg", throwawayUser, 0444);
  plant(shared / "own.svg", throwawayUser, 0644);
  plant(open / "readonly.svg", 0, 0444);
  plant(directory.path() / "precious", 0, 0644);
  fs::create_symlink(directory.path() / "precious", shared / "link.svg");
  ASSERT_EQ(lchown((shared / "link.svg").c_str(), throwawayUser, throwawayUser), 0);
  struct Case {
    const char* what;
    uid_t user;
    fs::path target;
    std::string reason;
  };
  const Case cases[] = {
      {"root's writable file, by the user", throwawayUser, shared / "roots.svg", "another user's file in a shared directory"},
      {"the user's file, by root", 0, shared / "users.svg", "another user's file in a shared directory"},
      {"the user's link, by root", 0, shared / "link.svg", "a link in a shared directory that is not this user's"},
      {"root's read-only file elsewhere, by the user", throwawayUser, open / "readonly.svg", std::strerror(EACCES)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = readFile(c.target);
    EXPECT_EQ(writeAs(c.user, c.target, "new sheet"), c.reason);
    EXPECT_EQ(readFile(c.target), before);
  }
  EXPECT_EQ(readFile(directory.file("precious")), "planted by 0");
  EXPECT_EQ(writeAs(throwawayUser, shared / "own.svg", "the user's new sheet"), "");
  EXPECT_EQ(readFile(shared / "own.svg"), "the user's new sheet");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(shared)) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"link.svg", "own.svg", "roots.svg", "users.svg"}));
}

// A temporary name already taken (by another writer, or one left by a crash) is passed over, never
// written into; two writers of one target at once each have their own.
TEST(WholeFile, ATakenTemporaryNameIsNeverWrittenInto) {
  TempDirectory directory;
  const std::string path = directory.file("sheet.svg");
  WholeFile first(path, "first");
  ASSERT_TRUE(first.ok()) << first.reason();
  // The names are numbered in order: the next two taken before the next writer comes.
  const std::string stem = first.temporaryPath().substr(0, first.temporaryPath().rfind('-') + 1);
  const unsigned number = static_cast<unsigned>(std::stoul(first.temporaryPath().substr(stem.size())));
  const std::vector<std::string> taken = {stem + std::to_string(number + 1), stem + std::to_string(number + 2)};
  for (const std::string& name : taken) saveFile(name, "someone else's");
  WholeFile second(path, "second");
  ASSERT_TRUE(second.ok()) << second.reason();
  EXPECT_NE(second.temporaryPath(), first.temporaryPath());
  for (const std::string& name : taken) EXPECT_EQ(readFile(name), "someone else's") << name;
  EXPECT_TRUE(first.putInPlace());
  EXPECT_TRUE(second.putInPlace());
  EXPECT_EQ(readFile(path), "second");
  EXPECT_EQ(directory.names().size(), 3u) << "the sheet and the two files that were there";
}

}  // namespace
}  // namespace tarnwell
