// Saves that meet a full disk or end in the middle: a BMP, a film and a support file, each
// saved over an older version. A failed save is reported and leaves the old file whole; a
// process killed at any point of a save leaves the old version or the new one, never a mix.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "anim/film.h"
#include "bitmap/dib.h"
#include "platform/base/atomic_file.h"
#include "platform/framework/afxwin.h"
#include "platform/windows/test_api.h"
#include "support/u_file.h"
#include "tests/common/child_process.h"
#include "tests/common/test_palette.h"

namespace {

namespace fs = std::filesystem;
using px::AtomicFileStep;
using Bytes = std::vector<char>;

// --- What the fault hook does: stop writing at a byte, fail a step, or die there ---------
struct Fault {
  size_t nBytesOnDisk = SIZE_MAX;                 // writes past this many bytes fail
  AtomicFileStep failStep = AtomicFileStep::Write;  // Sync or Rename: that step fails
  bool bKill = false;                             // die at the point instead of failing
};
Fault g_fault;

size_t FaultHook(AtomicFileStep step, size_t nWritten, size_t nWanted) {
  if (step == AtomicFileStep::Write) {
    if (nWritten + nWanted <= g_fault.nBytesOnDisk) return nWanted;
    if (nWritten < g_fault.nBytesOnDisk) return g_fault.nBytesOnDisk - nWritten;  // up to the point
  } else if (step != g_fault.failStep) {
    return 1;
  }
  if (g_fault.bKill) ::raise(SIGKILL);
  return 0;
}

class ScopedFault {
 public:
  explicit ScopedFault(const Fault& fault) {
    g_fault = fault;
    px::SetAtomicFileFaultHook(&FaultHook);
  }
  ~ScopedFault() { px::SetAtomicFileFaultHook(nullptr); }
};

// --- The savers: each writes version 0 (old) or 1 (new, larger) of its kind of file -------
CPalette& Palette() {
  static CPalette palette;
  if (!palette.GetSafeHandle()) {
    palette.CreatePalette(test_support::TestPalette(256, [](int i) { return RGB(i, i * 7, 255 - i); }).Log());
  }
  return palette;
}

void Paint(CDib& dib, int nVersion) {
  for (int y = 0; y < dib.Height(); ++y)
    for (int x = 0; x < dib.Width(); ++x)
      *dib.GetPixelAddress(x, y) = static_cast<unsigned char>((x + y) % 7 == 0 ? 254 : x * 3 + y + nVersion * 50);
}

bool SaveBmp(const std::string& path, int nVersion) {
  CDib dib;
  if (!dib.Create(&Palette(), 40 + nVersion * 24, 30 + nVersion * 18)) return false;
  Paint(dib, nVersion);
  return dib.Save(path.c_str());
}

bool SaveFilm(const std::string& path, int nVersion) {
  CDib dib;
  if (!dib.Create(&Palette(), 32, 24)) return false;
  CFilm film;
  for (int i = 0; i < 3 + nVersion * 4; ++i) {
    Paint(dib, nVersion + i);
    auto* pFrame = new CFrame;
    pFrame->Create(&dib);
    film.AddFrame(pFrame);
  }
  return film.Save(path.c_str());
}

bool SaveSupportFile(const std::string& path, int nVersion) {
  CUFile file;
  if (!file.Create(path.c_str(), 1)) return false;
  for (int i = 0; i < 200 + nVersion * 300; ++i) file.Write("line %d of version %d\n", i, nVersion);
  return file.Close();
}

struct Saver {
  const char* pszName;
  bool (*save)(const std::string& path, int nVersion);
};
constexpr Saver kSavers[] = {{"bmp", &SaveBmp}, {"film", &SaveFilm}, {"support file", &SaveSupportFile}};

class SaveFaultTest : public ::testing::TestWithParam<Saver> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(PxTestBeginSession(64, 64, 32));
    std::string pattern = (fs::temp_directory_path() / "faults-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    m_path = (m_dir / "target").string();
    // The new version's bytes, from a save elsewhere; then the old version in place.
    const std::string reference = (m_dir / "reference").string();
    ASSERT_TRUE(GetParam().save(reference, 1));
    m_new = ReadBytes(reference);
    fs::remove(reference);
    ASSERT_TRUE(GetParam().save(m_path, 0));
    m_old = ReadBytes(m_path);
    ASSERT_NE(m_old, m_new);
    ASSERT_GT(m_new.size(), m_old.size());
  }
  void TearDown() override {
    fs::remove_all(m_dir);
    PxTestEndSession();
  }

  static Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_dir)) names.push_back(entry.path().filename().string());
    return names;
  }
  // Places in the new version's bytes where a save may stop: the edges and a few at random.
  std::vector<size_t> StopPoints() const {
    std::vector<size_t> points = {0, 1, 13, m_new.size() / 2, m_new.size() - 1};
    std::mt19937 random(7);
    for (int i = 0; i < 4; ++i) points.push_back(std::uniform_int_distribution<size_t>(2, m_new.size() - 2)(random));
    return points;
  }

  fs::path m_dir;
  std::string m_path;
  Bytes m_old, m_new;
};

TEST_P(SaveFaultTest, FullDiskFailsTheSaveAndKeepsTheOldFile) {
  std::vector<Fault> faults;
  for (size_t nBytes : StopPoints()) faults.push_back(Fault{nBytes});
  faults.push_back(Fault{SIZE_MAX, AtomicFileStep::Sync});
  faults.push_back(Fault{SIZE_MAX, AtomicFileStep::Rename});
  for (const Fault& fault : faults) {
    SCOPED_TRACE(testing::Message() << "stops at byte " << fault.nBytesOnDisk << ", step " << int(fault.failStep));
    {
      ScopedFault scoped(fault);
      EXPECT_FALSE(GetParam().save(m_path, 1));
    }
    EXPECT_EQ(ReadBytes(m_path), m_old);
    EXPECT_EQ(Entries(), std::vector<std::string>{"target"});  // no temporary left behind
  }
  // The disk has room again: the same save goes through.
  EXPECT_TRUE(GetParam().save(m_path, 1));
  EXPECT_EQ(ReadBytes(m_path), m_new);
}

// The kernel's file size limit in a child: writes past it fail with EFBIG as on a full disk.
TEST_P(SaveFaultTest, FileSizeLimitFailsTheSaveAndKeepsTheOldFile) {
  for (size_t nLimit : {size_t{1}, m_new.size() / 2, m_new.size() - 1}) {
    const int status = test_support::RunInChild([&] {
      if (!test_support::LimitFileSize(nLimit)) return 2;
      return GetParam().save(m_path, 1) ? 1 : 0;
    });
    EXPECT_EQ(status, 0) << "limit " << nLimit;
    EXPECT_EQ(ReadBytes(m_path), m_old) << "limit " << nLimit;
    EXPECT_EQ(Entries(), std::vector<std::string>{"target"});
  }
}

// A real full disk: a tmpfs that holds the old version but not the old and the new together,
// mounted in a child's own namespaces (skipped where the system allows no such mount).
TEST_P(SaveFaultTest, SmallTmpfsFailsTheSaveAndKeepsTheOldFile) {
  constexpr size_t kPage = 4096;
  auto pages = [](size_t nBytes) { return (nBytes + kPage - 1) / kPage; };
  const size_t nTmpfsBytes = (pages(m_old.size()) + pages(m_new.size()) - 1) * kPage;
  const fs::path mount = m_dir / "disk";
  fs::create_directory(mount);
  constexpr int kCannotMount = 77;
  const int status = test_support::RunInChild([&] {
    if (!test_support::MountSmallTmpfs(mount.string(), nTmpfsBytes)) return kCannotMount;
    const std::string path = (mount / "target").string();
    if (!GetParam().save(path, 0) || ReadBytes(path) != m_old) return 3;
    if (GetParam().save(path, 1)) return 1;
    if (ReadBytes(path) != m_old) return 2;
    return fs::directory_iterator(mount) == fs::directory_iterator() ? 4 : 0;
  });
  if (status == kCannotMount) GTEST_SKIP() << "no tmpfs can be mounted here";
  EXPECT_EQ(status, 0) << "1: the save went through, 2: the old file changed, 3: no old file";
}

// A child killed at a byte of the new version, at the flush or at the rename leaves the old
// version; killed just after the save, the new one.
TEST_P(SaveFaultTest, KilledSaveLeavesTheOldOrTheNewVersion) {
  std::vector<Fault> points;
  for (size_t nBytes : StopPoints()) points.push_back(Fault{nBytes, AtomicFileStep::Write, true});
  points.push_back(Fault{SIZE_MAX, AtomicFileStep::Sync, true});
  points.push_back(Fault{SIZE_MAX, AtomicFileStep::Rename, true});
  for (const Fault& point : points) {
    SCOPED_TRACE(testing::Message() << "killed at byte " << point.nBytesOnDisk << ", step " << int(point.failStep));
    const int status = test_support::RunInChild([&] {
      ScopedFault scoped(point);
      GetParam().save(m_path, 1);
      return 3;  // the hook never fired
    });
    EXPECT_EQ(status, -1);  // died of the signal
    EXPECT_EQ(ReadBytes(m_path), m_old);
    // A killed process cannot clean up: its temporary file may stay, never under the target's name.
    for (const std::string& name : Entries())
      if (name != "target") fs::remove(m_dir / name);
  }
  // Killed just after the save returned: the new version, whole.
  const int status = test_support::RunInChild([&] {
    if (!GetParam().save(m_path, 1)) return 1;
    ::raise(SIGKILL);
    return 3;
  });
  EXPECT_EQ(status, -1);
  EXPECT_EQ(ReadBytes(m_path), m_new);
  EXPECT_EQ(Entries(), std::vector<std::string>{"target"});
}

INSTANTIATE_TEST_SUITE_P(Savers, SaveFaultTest, ::testing::ValuesIn(kSavers),
                         [](const ::testing::TestParamInfo<Saver>& param) {
                           std::string name = param.param.pszName;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

}  // namespace
