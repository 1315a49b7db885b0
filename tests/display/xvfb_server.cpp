/*
 * Runs Xvfb as a child process and learns its display number through a pipe. Start reads digits up
 * to the newline and makes the display name from them; Stop ends the child, and the destructor
 * calls it. A positive m_pid marks a child to be stopped: with one, Start returns true at once,
 * and without one, Stop does nothing.
 */
#include "xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kStartTimeoutMs = 10000;

}  // namespace

XvfbServer::~XvfbServer() { Stop(); }

bool XvfbServer::Start() {
  if (m_pid > 0) return true;
  int fds[2];
  if (pipe(fds) != 0) return false;
  // Xvfb picks a free display and writes its number to the descriptor once it is ready;
  // -noreset keeps it from resetting (and refusing clients) whenever the last one leaves.
  std::string fd = std::to_string(fds[1]);
  std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "640x480x24", "-nolisten", "tcp", "-noreset"};
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must stay unchanged until the spawn.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's copy closed, read reports end of file if Xvfb exits early, instead of
  // leaving poll to run into its timeout.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return false;
  }
  m_pid = pid;

  std::string number;
  pollfd pfd = {fds[0], POLLIN, 0};
  while (poll(&pfd, 1, kStartTimeoutMs) > 0) {
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    if (std::isdigit(static_cast<unsigned char>(c))) number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    Stop();
    return false;
  }
  m_display = ":" + number;
  return true;
}

void XvfbServer::Stop() {
  if (m_pid <= 0) return;
  kill(m_pid, SIGTERM);
  int status = 0;
  // Collects the exit status, so that no zombie process remains.
  waitpid(m_pid, &status, 0);
  m_pid = -1;
  m_display.clear();
}
