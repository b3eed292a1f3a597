// On Windows the window is a program of its own, fftgen-window.exe in the
// GUI subsystem beside the console fftgen.exe: started, then waited for, so
// that fftgen's exit status is the window's as on Linux.

#include <windows.h>

#include <string>

#include "cli/window_program.h"

namespace {

// This program's path with its file name replaced by the window program's.
std::wstring windowProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const size_t slash = path.find_last_of(L"\\/");
  path.erase(slash == std::wstring::npos ? 0 : slash + 1);
  return path + L"fftgen-window.exe";
}

}  // namespace

bool windowProgramAvailable() {
  const std::wstring path = windowProgramPath();
  return !path.empty() && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Named by its file name alone: the path may hold what the console cannot show.
std::string windowProgramName() { return "fftgen-window.exe"; }

int runWindowProgram(int, char**) {
  std::wstring path = windowProgramPath();
  std::wstring commandLine = L"\"" + path + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process))
    return 2;
  CloseHandle(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hProcess);
  return static_cast<int>(exitCode);
}
