// The disk of Windows: the writer's only system calls there. Names are the
// tool's own ANSI names, so the A functions take them.

#include <windows.h>

#include <direct.h>

#include <cerrno>
#include <random>

#include "disk/disk.h"

namespace {

using Kind = DiskTarget::Kind;

// Ctrl+C and Ctrl+Break are held back while a staging file exists and end
// the process, as they would have, once it is renamed or removed; closing
// the console (which ends the process regardless) removes it first.
class HeldConsoleEvents {
 public:
  HeldConsoleEvents() { SetConsoleCtrlHandler(&handle, TRUE); }

  /// The staging file to remove should the console close.
  void guard(const std::string& staging) {
    EnterCriticalSection(&lock());
    stagingName() = staging;
    LeaveCriticalSection(&lock());
  }

  ~HeldConsoleEvents() {
    SetConsoleCtrlHandler(&handle, FALSE);
    EnterCriticalSection(&lock());
    stagingName().clear();
    const bool interrupted = interruptedFlag();
    LeaveCriticalSection(&lock());
    if (interrupted) ExitProcess(STATUS_CONTROL_C_EXIT);
  }
  HeldConsoleEvents(const HeldConsoleEvents&) = delete;
  HeldConsoleEvents& operator=(const HeldConsoleEvents&) = delete;

 private:
  static BOOL WINAPI handle(DWORD event) {
    EnterCriticalSection(&lock());
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
      interruptedFlag() = true;
    } else if (!stagingName().empty()) {
      DeleteFileA(stagingName().c_str());  // gone when this process's handle closes
    }
    LeaveCriticalSection(&lock());
    return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
  }
  static CRITICAL_SECTION& lock() {
    static CRITICAL_SECTION section = [] {
      CRITICAL_SECTION made;
      InitializeCriticalSection(&made);
      return made;
    }();
    return section;
  }
  static std::string& stagingName() {
    static std::string name;
    return name;
  }
  static bool& interruptedFlag() {
    static bool interrupted = false;
    return interrupted;
  }
};

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// ".FFT60.cpp.k3Zq9w" beside FFT60.cpp, named after its target.
std::string stagingName(const std::string& target, std::random_device& random) {
  static const char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  size_t start = target.size();
  while (start > 0 && !isSeparator(target[start - 1]) && target[start - 1] != ':') --start;
  std::string name = target.substr(0, start) + '.' + target.substr(start) + '.';
  for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
  return name;
}

// The errno that says what a Win32 error says, so that the messages give the
// system's reason as on POSIX; 0 for one without a counterpart.
int errnoOf(DWORD error) {
  static const struct {
    DWORD win32;
    int posix;
  } kErrors[] = {
      {ERROR_FILE_NOT_FOUND, ENOENT},     {ERROR_PATH_NOT_FOUND, ENOENT},
      {ERROR_INVALID_NAME, ENOENT},       {ERROR_ACCESS_DENIED, EACCES},
      {ERROR_SHARING_VIOLATION, EBUSY},   {ERROR_LOCK_VIOLATION, EBUSY},
      {ERROR_WRITE_PROTECT, EROFS},       {ERROR_DISK_FULL, ENOSPC},
      {ERROR_HANDLE_DISK_FULL, ENOSPC},   {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
      {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},  {ERROR_OUTOFMEMORY, ENOMEM},
      {ERROR_DIRECTORY, ENOTDIR},         {ERROR_NOT_READY, EIO},
  };
  for (const auto& row : kErrors)
    if (row.win32 == error) return row.posix;
  return 0;
}

class WindowsStagingFile final : public StagingFile {
 public:
  explicit WindowsStagingFile(const DiskTarget& target) : target_(target.path) {
    std::random_device random;
    // CREATE_NEW with a fresh name until one is free. FILE_SHARE_DELETE lets
    // the console-close handler delete it while it is open.
    for (int attempt = 0; attempt < 100 && file_ == INVALID_HANDLE_VALUE; ++attempt) {
      name_ = stagingName(target_, random);
      file_ = CreateFileA(name_.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
      const DWORD error = GetLastError();
      if (file_ == INVALID_HANDLE_VALUE && error != ERROR_FILE_EXISTS &&
          error != ERROR_ALREADY_EXISTS) {
        errno = errnoOf(error);
        break;
      }
    }
    if (file_ == INVALID_HANDLE_VALUE) name_.clear();
    held_.guard(name_);
  }

  ~WindowsStagingFile() override {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    if (!name_.empty() && !inPlace_) DeleteFileA(name_.c_str());
  }

  bool created() const { return file_ != INVALID_HANDLE_VALUE; }

  std::size_t write(const char* data, std::size_t size) override {
    std::size_t done = 0;
    while (done < size) {
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 30));
      DWORD written = 0;
      if (!WriteFile(file_, data + done, chunk, &written, nullptr)) {
        errno = errnoOf(GetLastError());
        break;
      }
      if (written == 0) break;
      done += written;
    }
    return done;
  }

  bool close() override {
    const bool flushed = FlushFileBuffers(file_) != 0;
    if (!flushed) errno = errnoOf(GetLastError());
    const bool closed = CloseHandle(file_) != 0;
    if (!closed) errno = errnoOf(GetLastError());
    file_ = INVALID_HANDLE_VALUE;
    return flushed && closed;
  }

  bool putInPlace() override {
    if (file_ != INVALID_HANDLE_VALUE) return false;
    // Another program (a scanner, an editor, a run at the same moment) may
    // hold the target open for a moment: try again briefly.
    for (int attempt = 0; attempt < 50; ++attempt) {
      if (MoveFileExA(name_.c_str(), target_.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        inPlace_ = true;
        return true;
      }
      const DWORD error = GetLastError();
      errno = errnoOf(error);
      if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) return false;
      Sleep(20);
    }
    return false;
  }

 private:
  HeldConsoleEvents held_;  // first in, last out: around the whole life of the file
  std::string target_;
  std::string name_;  // empty until created
  HANDLE file_ = INVALID_HANDLE_VALUE;
  bool inPlace_ = false;
};

// The file a link leads to, or an empty text for a dangling one.
std::string linkTarget(const std::string& name) {
  const HANDLE file = CreateFileA(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string path(MAX_PATH, '\0');
  DWORD length = GetFinalPathNameByHandleA(file, path.data(), static_cast<DWORD>(path.size()), 0);
  if (length >= path.size()) {
    path.resize(length + 1);
    length = GetFinalPathNameByHandleA(file, path.data(), static_cast<DWORD>(path.size()), 0);
  }
  CloseHandle(file);
  if (length == 0 || length >= path.size()) return {};
  path.resize(length);
  if (path.compare(0, 4, "\\\\?\\") == 0) path.erase(0, 4);
  return path;
}

class WindowsDisk final : public Disk {
 public:
  DiskTarget inspect(const std::string& name) override {
    // Refused with the errno that says why; 0 for a device, which no errno
    // describes.
    const auto refused = [&name](int error) {
      DiskTarget target{Kind::kRefused, name};
      target.error = error;
      return target;
    };
    const DWORD attributes = GetFileAttributesA(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      const DWORD error = GetLastError();
      return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                 ? DiskTarget{Kind::kAbsent, name}
                 : refused(errnoOf(error));
    }
    std::string path = name;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      path = linkTarget(name);
      if (path.empty()) return refused(ENOENT);
    }
    // A read-only file is not replaced (nor would MoveFileEx replace it).
    const DWORD fileAttributes = GetFileAttributesA(path.c_str());
    if (fileAttributes == INVALID_FILE_ATTRIBUTES) return refused(errnoOf(GetLastError()));
    if ((fileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return refused(EISDIR);
    if ((fileAttributes & FILE_ATTRIBUTE_READONLY) != 0) return refused(EACCES);
    // Opened for update as "r+" would: a device or a file this user may not
    // write is refused.
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return refused(errnoOf(GetLastError()));
    const bool regular = GetFileType(file) == FILE_TYPE_DISK;
    CloseHandle(file);
    return regular ? DiskTarget{Kind::kUpdatable, path} : refused(0);
  }

  std::unique_ptr<StagingFile> createStaging(const DiskTarget& target) override {
    if (target.kind == Kind::kRefused) return nullptr;
    auto file = std::make_unique<WindowsStagingFile>(target);
    if (!file->created()) return nullptr;
    return file;
  }
};

}  // namespace

// Windows holds no directory: its names are looked at and used by path.
void HeldDirectory::close() { fd_ = -1; }

int enterDirectory(const std::string& path) { return ::_chdir(path.c_str()) == 0 ? 0 : errno; }

Disk& realDisk() {
  static WindowsDisk disk;
  return disk;
}

// Windows has no such signals: the console's events are held per staged write.
void keepEndingSignals() {}
