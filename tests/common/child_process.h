// Running part of a test in a child process: for limits that must not touch the test
// process (a file size limit standing in for a full disk) and for checks as an unprivileged
// user when the tests run as root.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace test_support {

// Runs body in a child process; its result is the child's exit code, -1 when the child
// could not be started or died of a signal.
inline int RunInChild(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) ::_exit(body());
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// In a child: gives up root for the user "nobody", so that file permissions apply again.
// Does nothing when the process is not root. false when the change failed.
inline bool DropRootPrivileges() {
  if (::geteuid() != 0) return true;
  const passwd* pw = ::getpwnam("nobody");
  const uid_t uid = pw ? pw->pw_uid : 65534;
  const gid_t gid = pw ? pw->pw_gid : 65534;
  return ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0 && ::geteuid() != 0;
}

// In a child: makes writes past nBytes of any file fail with EFBIG, as a full disk would.
inline bool LimitFileSize(rlim_t nBytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{nBytes, nBytes};
  return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// In a child: mounts a tmpfs of nBytes (a small disk that fills up for real) on the folder
// path, in user and mount namespaces of the child's own. false where the system allows none.
inline bool MountSmallTmpfs(const std::string& path, size_t nBytes) {
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  // The same user inside the namespace, so that files can be made on the mount.
  std::ofstream("/proc/self/setgroups") << "deny";
  std::ofstream("/proc/self/uid_map") << uid << " " << uid << " 1";
  std::ofstream("/proc/self/gid_map") << gid << " " << gid << " 1";
  const std::string options = "size=" + std::to_string(nBytes);
  return ::mount("tmpfs", path.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

}  // namespace test_support
