/*
 * Checks films from construction to disk and back: small bitmaps become frames, sequences refer to
 * frames by number, and Save and Load carry both through files in a temporary folder. FillFilm
 * builds the sample that several tests compare, reload or damage. Other tests cover sequence
 * lookup by type and direction, frame ownership, and the catalogue entry that loads a film on
 * demand.
 */
#include "anim/film.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "anim/film_info.h"
#include "app/path_helpers.h"
#include "support/u_buffer.h"
#include "tests/anim/anim_fixture.h"
#include "tests/common/temp_folder.h"

namespace {

using namespace anim_test;
namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;
using test_support::ReadBytes;
using test_support::WriteBytes;

// A folder of its own for each test, removed afterwards.
class FilmFiles : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return m_folder.File(name); }
  test_support::TempFolder m_folder{"film"};
};

// A film of two frames and two sequences with every field set.
void FillFilm(CFilm& film) {
  // These bitmaps die when the function returns, while the frames live on in the film, so a frame
  // must hold its own encoded pixels.
  CDib a, b;
  MakeRows(a, {{1, T, 3}, {4, 5, T}});
  MakeRows(b, {{T, T}, {9, 9}, {T, 7}});
  auto* f1 = new CFrame;
  f1->CreateUnmapped(&a);
  f1->m_nUserData = 17;
  auto* f2 = new CFrame;
  f2->CreateUnmapped(&b);
  film.AddFrame(f1);
  film.AddFrame(f2);
  film.SetColorMapped(1);
  auto* walk = new CFrameSequence(5, 1);
  CSeqObject* e = walk->AddSeqObject(1);
  // 300 does not fit in one byte and -3 needs a sign, so a field stored too narrowly would show up
  // in the round trip. The second entry keeps its defaults.
  e->m_nValue1 = -3, e->m_nValue2 = 4, e->m_nValue3 = 300;
  walk->AddSeqObject(0);
  auto* special = new CFrameSequence(10, 2);
  special->SetFlipped(1);
  special->AddSeqObject(0);
  film.AddSequence(walk);
  film.AddSequence(special);
}

TEST_F(FilmFiles, SaveLoadRoundTripKeepsEveryField) {
  CFilm film;
  FillFilm(film);
  ASSERT_TRUE(film.Save(Path("hero.flm").c_str()));
  CFilm back;
  ASSERT_TRUE(back.Load(Path("hero.flm").c_str()));
  EXPECT_EQ(back.m_bColorMapped, 1);
  ASSERT_EQ(back.CountFrames(), 2);
  for (int i = 0; i < 2; ++i) {
    CFrame *x = film.GetFrame(i), *y = back.GetFrame(i);
    EXPECT_EQ(y->Width(), x->Width());
    EXPECT_EQ(y->Height(), x->Height());
    // Compares the encoded bytes themselves, m_nSize of them, not just the dimensions.
    EXPECT_EQ(Bytes(y->GetBits(), y->GetBits() + y->m_nSize), Bytes(x->GetBits(), x->GetBits() + x->m_nSize));
    EXPECT_EQ(y->m_nUserData, x->m_nUserData);
  }
  ASSERT_EQ(back.m_listSequences.GetCount(), 2);
  CFrameSequence* walk = back.GetSequence(5, 1);
  ASSERT_NE(walk, nullptr);
  ASSERT_EQ(walk->GetSize(), 2);
  EXPECT_EQ(walk->GetSeqObject(0)->m_nFrame, 1);
  EXPECT_EQ(walk->GetSeqObject(0)->m_nValue1, -3);
  EXPECT_EQ(walk->GetSeqObject(0)->m_nValue2, 4);
  EXPECT_EQ(walk->GetSeqObject(0)->m_nValue3, 300);
  EXPECT_EQ(walk->GetSeqObject(1)->m_nValue3, -1);
  CFrameSequence* special = back.GetSequence(10, 2);
  ASSERT_NE(special, nullptr);
  EXPECT_TRUE(special->IsFlipped(0));
  // The first sequence in the file is still the first in the list.
  EXPECT_EQ(back.m_listSequences.GetHead(), walk);
}

// Frames loaded together share the file's bytes: each still owns its code, which survives
// the film, the other frames, and a new code made in another frame; a frame read from a
// plain buffer has its own copy.
TEST_F(FilmFiles, LoadedFramesKeepTheirCodeApartFromTheFilm) {
  CFilm film;
  FillFilm(film);
  ASSERT_TRUE(film.Save(Path("hero.flm").c_str()));
  const Bytes first(film.GetFrame(0)->GetBits(), film.GetFrame(0)->GetBits() + film.GetFrame(0)->m_nSize);
  const Bytes second(film.GetFrame(1)->GetBits(), film.GetFrame(1)->GetBits() + film.GetFrame(1)->m_nSize);

  auto* pLoaded = new CFilm;
  ASSERT_TRUE(pLoaded->Load(Path("hero.flm").c_str()));
  CFrame* pKept = pLoaded->GetFrame(1);
  // Takes the frame out of the array without destroying it, so pKept outlives the film and the
  // test has to delete it at the end.
  pLoaded->m_arrFrames.RemoveAt(1, 1);
  CDib picture;
  MakeRows(picture, {{2, 2}});
  pLoaded->GetFrame(0)->CreateUnmapped(&picture);  // lets go of its share
  pLoaded->DestroyFrame(0);
  delete pLoaded;
  EXPECT_EQ(Bytes(pKept->GetBits(), pKept->GetBits() + pKept->m_nSize), second);
  CDib target;
  MakeFilled(target, 2, 3, 1);
  pKept->Draw(&target, CPoint(0, 0), 0, nullptr);
  // Row 1 of the second bitmap is {9, 9}, so a correct draw replaces the target's fill value 1
  // with 9 here.
  EXPECT_EQ(*target.GetPixelAddress(0, 1), 9);
  delete pKept;

  CUBuffer written;
  film.GetFrame(0)->Write(written);
  // Writing leaves the position at the end of the buffer; reading has to start from the beginning.
  written.SeekToBegin();
  CFrame copied;
  copied.Read(written);
  // Emptied before the comparison, so that a frame still relying on the buffer's bytes would be
  // noticed.
  written.Empty();
  EXPECT_EQ(Bytes(copied.GetBits(), copied.GetBits() + copied.m_nSize), first);
}

TEST_F(FilmFiles, EmptyFilmIsThreeInts) {
  CFilm film;
  ASSERT_TRUE(film.Save(Path("empty.flm").c_str()));
  // Three 4-byte ints make 12 bytes, all zero for an empty film; the second is the frame count, at
  // offset 4.
  EXPECT_EQ(ReadBytes(Path("empty.flm")), Bytes(12, 0));
}

// Without a sequence of their own, directions 2 and 3 borrow those of 1 and 0 and report them
// flipped: type 5, direction 3 gives s0. An exact match wins, so type 10, direction 2 gives t2
// unflipped. Borrowing does not run backwards: type 10, direction 1 finds nothing.
TEST(Film, DirectionFolding) {
  CFilm film;
  auto* s0 = new CFrameSequence(5, 0);
  auto* s1 = new CFrameSequence(5, 1);
  auto* s7 = new CFrameSequence(5, 7);
  auto* t2 = new CFrameSequence(10, 2);
  for (auto* s : {s0, s1, s7, t2}) film.AddSequence(s);
  struct Case {
    int type, dir;
    CFrameSequence* want;
    int flipped;
  } cases[] = {{5, 0, s0, 0}, {5, 3, s0, 1}, {5, 1, s1, 0}, {5, 2, s1, 1}, {5, 7, s7, 0},
               {5, 4, nullptr, 0}, {10, 2, t2, 0}, {10, 1, nullptr, 0}, {6, 0, nullptr, 0}};
  for (const Case& c : cases) {
    CFrameSequence* s = film.GetSequence(c.type, c.dir);
    EXPECT_EQ(s, c.want) << c.type << "/" << c.dir;
    if (s) {
      // The flip depends on the direction asked for, not on the sequence alone: s0 answers 0 for
      // direction 0 and 1 for direction 3.
      EXPECT_EQ(s->IsFlipped(c.dir), c.flipped) << c.type << "/" << c.dir;
    }
  }
  // The sequence's own flag flips it even in its own direction, where the table above expected 0.
  t2->SetFlipped(1);
  EXPECT_TRUE(t2->IsFlipped(2));
}

TEST(Film, FrameNumbersAndOwnership) {
  // Declared outside the block so that it outlives the film; being on the stack, it must not be
  // deleted by it.
  CFrame kept;
  {
    CFilm film(0);
    film.AddFrame(&kept);
    EXPECT_EQ(film.GetFrame(-1), nullptr);
    EXPECT_EQ(film.GetFrame(film.CountFrames()), nullptr);
    CDib target;
    MakeFilled(target, 2, 2, 3);
    film.DrawFrame(5, &target, CPoint(0, 0), 0);  // no such frame: nothing happens
    // In a film that does not own its frames this only drops the entry from the array.
    film.DestroyFrame(0);
    EXPECT_EQ(film.CountFrames(), 0);
  }
  kept.m_nUserData = 1;  // still alive: the film did not own it
  CSeqObject entry, numbered(70000);
  EXPECT_EQ(entry.m_nFrame, 0);
  // A frame number keeps its low 16 bits: 70000 - 65536 = 4464.
  EXPECT_EQ(numbered.m_nFrame, 70000 & 0xffff);
  EXPECT_EQ(entry.m_nValue1, 0);
  EXPECT_EQ(entry.m_nValue2, 0);
  EXPECT_EQ(entry.m_nValue3, -1);
}

TEST_F(FilmFiles, LoadFallsBackToTheFilmFolderAndEmptiesOnFailure) {
  std::string folder = CFilm::GetFilmPath();
  EXPECT_EQ(folder, std::string(GetModulePath()) + "/resources");
  fs::create_directories(folder);
  CFilm film;
  FillFilm(film);
  // The process id keeps test runs going on at the same time from sharing a file in this common
  // folder.
  std::string name = "fallback_" + std::to_string(getpid());
  ASSERT_TRUE(film.Save((folder + "/" + name + ".flm").c_str()));
  CFilm loaded;
  // The bare name is no file here, so Load has to try the film folder with .flm appended.
  EXPECT_TRUE(loaded.Load(name.c_str()));
  EXPECT_EQ(loaded.CountFrames(), 2);
  // A name already ending in .flm gets the extension twice in the fallback path.
  EXPECT_FALSE(loaded.Load((name + ".flm").c_str()));
  // The film held two frames from the earlier load; the failed one must drop them.
  EXPECT_EQ(loaded.CountFrames(), 0);
  EXPECT_EQ(loaded.m_listSequences.GetCount(), 0);
  fs::remove(folder + "/" + name + ".flm");
  // With an error code, removing a folder that still has files in it reports the failure instead
  // of throwing.
  std::error_code ignored;
  fs::remove(folder, ignored);  // only if empty
}

TEST_F(FilmFiles, DamagedFilesFailCleanlyAndLeaveFilmEmpty) {
  CFilm film;
  FillFilm(film);
  ASSERT_TRUE(film.Save(Path("good.flm").c_str()));
  Bytes good = ReadBytes(Path("good.flm"));
  std::vector<Bytes> damaged;
  // Cuts the file at each length from 1 to one byte short of complete, so every possible break
  // inside a field is tried.
  for (size_t len = 1; len < good.size(); ++len) damaged.emplace_back(good.begin(), good.begin() + long(len));
  Bytes hugeCount = good;
  // Little-endian 0x7fffffff, the largest int: a count far beyond what the file can hold.
  hugeCount[4] = 0xff, hugeCount[5] = 0xff, hugeCount[6] = 0xff, hugeCount[7] = 0x7f;  // frame count
  damaged.push_back(hugeCount);
  Bytes negativeSize = good;
  // Four 0xff bytes read as the int -1.
  negativeSize[12] = 0xff, negativeSize[13] = 0xff, negativeSize[14] = 0xff, negativeSize[15] = 0xff;
  damaged.push_back(negativeSize);
  for (const Bytes& bytes : damaged) {
    WriteBytes(Path("bad.flm"), bytes);
    CFilm loaded;
    // Filled beforehand, so the zero counts below prove that a failed Load discards the old
    // content.
    FillFilm(loaded);
    EXPECT_FALSE(loaded.Load(Path("bad.flm").c_str())) << bytes.size();
    EXPECT_EQ(loaded.CountFrames(), 0);
    EXPECT_EQ(loaded.m_listSequences.GetCount(), 0);
  }
}

TEST_F(FilmFiles, SaveFailureKeepsOldFile) {
  CFilm film;
  EXPECT_FALSE(film.Save(Path("no/such/folder/x.flm").c_str()));
  ASSERT_TRUE(film.Save(Path("keep.flm").c_str()));
  Bytes before = ReadBytes(Path("keep.flm"));
  // Only the folder becomes read-only; keep.flm itself stays writable. The expected failure
  // therefore depends on Save needing to create an entry in the folder rather than overwriting the
  // file in place.
  fs::permissions(m_folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  FillFilm(film);
  bool saved = film.Save(Path("keep.flm").c_str());
  // Restored before the checks, so the temporary folder can be cleaned up whatever they find.
  fs::permissions(m_folder.Path(), fs::perms::owner_all);
  if (geteuid() != 0) {  // root writes anywhere
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(Path("keep.flm")), before);
  }
}

TEST_F(FilmFiles, CatalogueEntryLoadsOnce) {
  CFilm film;
  FillFilm(film);
  std::string folder = m_folder.Path();
  ASSERT_TRUE(film.Save(Path("hero.flm").c_str()));
  CFilmInfo info(folder.c_str(), "hero");
  EXPECT_STREQ(info.GetName(), "hero");
  EXPECT_EQ(std::string(info.GetFileName(folder.c_str())), folder + "/hero.flm");
  // The size is already known before GetFilm has loaded anything.
  EXPECT_EQ(info.m_nFileSize, int(fs::file_size(Path("hero.flm"))));
  CFilm* first = info.GetFilm(folder.c_str());
  ASSERT_NE(first, nullptr);
  // A nonzero value makes the reset done by the next GetFilm visible.
  info.m_nCounter = 5;
  fs::remove(Path("hero.flm"));  // a second load would now fail
  EXPECT_EQ(info.GetFilm(folder.c_str()), first);
  EXPECT_EQ(info.m_nCounter, 0);
  EXPECT_EQ(first->CountFrames(), 2);
}

// A loaded film with no frames does not count as cached, so the second GetFilm goes back to the
// disk; deleting the file in between makes that show as null.
TEST_F(FilmFiles, CatalogueEntryOfFilmWithoutFramesReloads) {
  std::string folder = m_folder.Path();
  CFilm empty;
  ASSERT_TRUE(empty.Save(Path("blank.flm").c_str()));
  CFilmInfo info(folder.c_str(), "blank");
  EXPECT_NE(info.GetFilm(folder.c_str()), nullptr);
  fs::remove(Path("blank.flm"));
  EXPECT_EQ(info.GetFilm(folder.c_str()), nullptr);  // reloaded, and now missing
  // An entry for a missing file can still be constructed, with size 0; the failure appears when
  // the film is requested.
  CFilmInfo missing(folder.c_str(), "nothing");
  EXPECT_EQ(missing.m_nFileSize, 0);
  EXPECT_EQ(missing.GetFilm(folder.c_str()), nullptr);
}

}  // namespace
