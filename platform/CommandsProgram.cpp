#include "platform/CommandsProgram.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "commands/Command.h"
#include "platform/CommandsModule.h"
#include "platform/Session.h"

#ifndef TARNWELL_COMMANDS_INSTALLED
#define TARNWELL_COMMANDS_INSTALLED "../libexec/tarnwell"
#endif

namespace tarnwell {

namespace {

// The folder of this program's own file, from /proc/self/exe (not argv[0], which the caller
// chooses); empty when it cannot be read.
std::string ownFolder() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  const std::string self(path, static_cast<std::size_t>(length));
  const std::size_t slash = self.rfind('/');
  return slash == std::string::npos ? std::string() : self.substr(0, slash);
}

// The address space the module takes once mapped, beside its file: its zeroed data, the
// thread-local blocks and the loader's own records, with a margin (the module maps about 1.1
// times its file).
constexpr std::size_t moduleRoomBeyondFile = 4u << 20;

// The dynamic loader ends the process, with no way to report it, when the memory for a module's
// thread-local data runs out while it loads: so the room the module takes is looked for first.
bool roomToMap(const std::string& path) {
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0) return true;  // dlopen says what is wrong with the file
  const std::size_t room = static_cast<std::size_t>(file.st_size) + moduleRoomBeyondFile;
  void* probe = ::mmap(nullptr, room, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (probe == MAP_FAILED) return false;
  ::munmap(probe, room);
  return true;
}

// A command's process ends once the command has returned: its output written (the commands write
// with write(2); the C library's buffers are flushed here), its files put in place or removed, a
// terminal it used given back. What exit() would do beyond that is the static destructors of the
// module and of this program (the C++ library's locales, the option parser's checks, the
// almanac's tables), which only free memory that the end of the process frees. Under the address
// sanitizer the ordinary exit runs, so that its leak check sees the command's memory.
[[noreturn]] void endCommandProcess(int status) {
#if defined(__SANITIZE_ADDRESS__)
  std::exit(status);
#else
  std::fflush(nullptr);
  ::_exit(status);
#endif
}

bool saysOutOfMemory(int error, const std::string& text) {
  return error == ENOMEM || text.find("failed to map segment") != std::string::npos ||
         text.find("Cannot allocate memory") != std::string::npos;
}

}  // namespace

void reportCommandOutOfMemory(const char* command) noexcept {
  const char* parts[] = {"tarnwell ", command, ": out of memory\n"};
  for (const char* part : parts) writeFully(STDERR_FILENO, part, std::strlen(part), waitForever);
}

int runCommandsProgram(int argc, char** argv) {
  const std::string folder = ownFolder();
  if (folder.empty()) {
    printRefusal(std::string("tarnwell: cannot find the commands module: ") + std::strerror(errno));
    return exitCommandFailure;
  }
  const std::string beside = folder + "/" + commandsModuleFile;
  const std::string installed = folder + "/" TARNWELL_COMMANDS_INSTALLED "/" + commandsModuleFile;
  const std::string& path = ::access(beside.c_str(), F_OK) == 0 ? beside : installed;
  if (!roomToMap(path)) {
    reportCommandOutOfMemory(argv[1]);
    return exitCommandFailure;
  }
  // Kept to itself, its functions bound as they are first called (most of the C library's that
  // it names are not called by one command); a missing library or symbol version still fails
  // here, as the loader checks them when it loads the module.
  errno = 0;
  void* module = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (module == nullptr) {
    const int error = errno;
    const char* why = ::dlerror();
    std::string text = why != nullptr ? why : "unknown";
    if (text.starts_with(path + ": ")) text.erase(0, path.size() + 2);  // the loader names the file too
    if (saysOutOfMemory(error, text)) {
      reportCommandOutOfMemory(argv[1]);
    } else {
      printRefusal("tarnwell: cannot load the commands module " + path + ": " + text);
    }
    return exitCommandFailure;
  }
  const auto entry = reinterpret_cast<CommandsModuleEntry>(::dlsym(module, commandsModuleEntry));
  if (entry == nullptr) {
    printRefusal("tarnwell: the commands module " + path + " has no " + commandsModuleEntry);
    return exitCommandFailure;
  }
  endCommandProcess(entry(argc, argv));
}

}  // namespace tarnwell
