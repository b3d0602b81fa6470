#include "platform/DrawingModule.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

namespace tarnwell {

namespace {

std::string folderOf(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

// The folder of the file that holds this code: the commands module's (loaded by its full path)
// or, when the code is linked into the program itself, the program's, from /proc/self/exe; empty
// when it cannot be read.
std::string programFolder() {
  Dl_info info{};
  link_map* map = nullptr;
  if (::dladdr1(reinterpret_cast<const void*>(&loadDrawingModule), &info, reinterpret_cast<void**>(&map),
                RTLD_DL_LINKMAP) != 0 &&
      map != nullptr && map->l_name != nullptr && map->l_name[0] == '/') {
    return folderOf(map->l_name);
  }
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  return folderOf(std::string(path, static_cast<std::size_t>(length)));
}

// The address space a drawing is given before it starts: the module's libraries (8 MiB mapped:
// cairo, pixman, fontconfig, freetype, the X libraries) and the drawing's own memory (16 MiB for
// a sheet of a few sights, and some 5.5 KiB more a sight for an SVG sheet, 2.6 KiB for a PNG;
// measured as the least RLIMIT_AS that draws, against the same fix without the drawing), for a
// sheet of some thousands of sights. cairo cannot always survive memory that runs out inside
// it (seen: a crash in cairo_save), and the loader ends the process when a library's
// thread-local data finds none: so a drawing that would start without that room is refused as
// out of memory instead.
constexpr std::size_t drawingRoomBytes = 48u << 20;

// Whether drawingRoomBytes of address space can be had now.
bool roomForADrawing() {
  void* room = ::mmap(nullptr, drawingRoomBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (room == MAP_FAILED) return false;
  ::munmap(room, drawingRoomBytes);
  return true;
}

struct Loaded {
  const Drawings* table = nullptr;
  std::string reason;
};

Loaded load() {
  Loaded loaded;
  const std::string folder = programFolder();
  if (folder.empty()) {
    loaded.reason = "the drawing module cannot be found: the program's own folder is unknown";
    return loaded;
  }
  const std::string path = folder + "/" + drawingModuleFile;
  // Its own symbols bound at once and kept to itself: a missing library fails here, not later.
  errno = 0;
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const bool outOfMemory = errno == ENOMEM;
    const char* why = ::dlerror();
    const std::string text = why ? why : "unknown";
    if (outOfMemory || text.find("failed to map segment") != std::string::npos ||
        text.find("Cannot allocate memory") != std::string::npos) {
      loaded.reason = "out of memory";
    } else {
      loaded.reason = "the drawing module " + path + " cannot be loaded: " + text;
    }
    return loaded;
  }
  using Entry = const Drawings* (*)();
  const auto entry = reinterpret_cast<Entry>(::dlsym(module, drawingModuleEntry));
  if (entry == nullptr) {
    loaded.reason = "the drawing module " + path + " has no " + drawingModuleEntry;
    return loaded;
  }
  loaded.table = entry();
  return loaded;
}

}  // namespace

Result<const Drawings*> loadDrawingModule() {
  if (!roomForADrawing()) return refused("out of memory");
  static const Loaded loaded = load();
  if (loaded.table == nullptr) return refused(loaded.reason);
  return loaded.table;
}

}  // namespace tarnwell
