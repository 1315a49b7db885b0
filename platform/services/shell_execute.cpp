/*
 * Starts the desktop's opener as a child process for one item and keeps its pid in a process-wide
 * list. ShellExecuteA first drops the children that have ended, then checks operation, item and
 * directory before it spawns. PxWaitForShellChildren blocks on the pids still in the list and
 * empties it.
 */
#include "platform/services/shell.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/windows/window.h"

extern char** environ;

namespace {

constexpr intptr_t kSuccess = 42;  // any value above 32 means success

std::vector<pid_t>& Children() {
  static std::vector<pid_t> s_children;
  return s_children;
}

// Polls without blocking. waitpid gives 0 while a child still runs; a pid means it was reaped and
// -1 that it cannot be waited for, so both leave the list.
void ReapFinishedChildren() {
  auto& children = Children();
  for (auto it = children.begin(); it != children.end();) {
    if (waitpid(*it, nullptr, WNOHANG) != 0)
      it = children.erase(it);
    else
      ++it;
  }
}

HINSTANCE Result(intptr_t code) { return reinterpret_cast<HINSTANCE>(code); }

// "scheme:" with a scheme of two or more letters (one letter is a drive, not a scheme).
bool HasUrlScheme(const std::string& item) {
  size_t colon = item.find(':');
  // The colon of "mailto:a" is at 6 and passes; in "C:x" it is at 1 and in ":x" at 0, so both
  // count as paths.
  if (colon == std::string::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(item[0]))) return false;
  for (size_t i = 1; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(item[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

}  // namespace

HINSTANCE ShellExecuteA(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                        INT nShowCmd) {
  ReapFinishedChildren();
  if (lpOperation && *lpOperation && std::strcmp(lpOperation, "open") != 0 && std::strcmp(lpOperation, "explore") != 0)
    return Result(SE_ERR_NOASSOC);
  if (!lpFile || !*lpFile) return Result(SE_ERR_FNF);
  std::string item = lpFile;
  struct stat st;
  if (lpDirectory && *lpDirectory && (stat(lpDirectory, &st) != 0 || !S_ISDIR(st.st_mode))) return Result(SE_ERR_PNF);
  if (!HasUrlScheme(item)) {
    // A local file or folder must exist; one that starts with '-' must not pass for an
    // option of the opener.
    std::string path = item[0] == '/' || !lpDirectory || !*lpDirectory ? item : std::string(lpDirectory) + "/" + item;
    // Only the check uses the joined path. The child changes into lpDirectory, so "a.txt" with
    // "/tmp" is tested as "/tmp/a.txt" but passed on as "a.txt".
    if (stat(path.c_str(), &st) != 0) return Result(SE_ERR_FNF);
    if (item[0] == '-') item = "./" + item;
  }

  const char* pszOpener = std::getenv("PELLIX_OPENER");
  std::string opener = pszOpener && *pszOpener ? pszOpener : "xdg-open";
  // The pointers lead into opener and item, which must stay alive and unchanged until the spawn
  // returns.
  std::vector<char*> argv = {opener.data(), item.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (lpDirectory && *lpDirectory) posix_spawn_file_actions_addchdir_np(&actions, lpDirectory);
  pid_t pid = 0;
  int err = posix_spawnp(&pid, opener.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (err != 0) return Result(err == ENOMEM ? SE_ERR_OOM : err == EACCES ? SE_ERR_ACCESSDENIED : SE_ERR_NOASSOC);
  Children().push_back(pid);
  return Result(kSuccess);
}

int PxWaitForShellChildren() {
  int n = 0;
  for (pid_t pid : Children()) {
    int status;
    // A signal may interrupt the wait, and then it starts again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    ++n;
  }
  Children().clear();
  return n;
}
