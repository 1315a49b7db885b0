/*
 * Feeds damaged BMP data to px::DecodeBmp and LoadImageA and checks that they report an error and
 * hand back no image. A table pairs one of three small base files with a function that damages a
 * fresh copy of it, so no case inherits damage from another. The bases are also decoded unchanged,
 * because a base that was itself invalid would let its cases pass for the wrong reason. The
 * remaining tests cut the bases at each shorter length and go through LoadImageA with real paths,
 * including a FIFO opened in a child process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "platform/resources/bmp_decoder.h"
#include "platform/resources/resources.h"
#include "tests/common/child_process.h"
#include "tests/common/temp_folder.h"
#include "tests/resources/bmp_builder.h"

namespace {

// Three one-byte pixels pad to a four-byte row, so the 8 pixel bytes are two rows whose last byte
// is padding.
std::vector<uint8_t> Valid8Bit() {
  return BuildBmp({.width = 3, .height = 2, .bitsPerPixel = 8, .colorsUsed = 2, .palette = {0, 0xFFFFFF},
                   .pixels = {1, 0, 1, 0, 0, 1, 0, 0}});
}
// The stream reads: 4,1 is a run of four pixels of index 1; 0,0 ends the row; 0,3 starts an
// absolute run of the three indices 1,0,1 plus a pad byte to an even length; 0,1 ends the bitmap.
// Several cases below cut or patch this stream by counting from its end, so a change here moves
// their damage.
std::vector<uint8_t> ValidRle8() {
  return BuildBmp({.width = 4, .height = 2, .bitsPerPixel = 8, .compression = BI_RLE8, .colorsUsed = 2,
                   .palette = {0, 0xFFFFFF}, .pixels = {4, 1, 0, 0, 0, 3, 1, 0, 1, 0, 0, 1}});
}
// The masks are 5-6-5. One 16-bit pixel takes two bytes and the row pads to four.
std::vector<uint8_t> ValidBitfields() {
  return BuildBmp({.width = 1, .height = 1, .bitsPerPixel = 16, .compression = BI_BITFIELDS,
                   .masks = {0xF800, 0x07E0, 0x001F}, .pixels = {0, 0, 0, 0}});
}

// Offsets in a file with a 40-byte header.
constexpr size_t kOffBits = 10, kWidth = 18, kHeight = 22, kPlanes = 26, kBitCount = 28, kCompression = 30,
                 kSizeImage = 34, kClrUsed = 46, kMasks = 54;

// base is called anew for each case and mutate edits that copy in place, so the order of the cases
// does not matter.
struct MalformedCase {
  const char* name;
  std::function<std::vector<uint8_t>()> base;
  std::function<void(std::vector<uint8_t>*)> mutate;
};

void Set32(std::vector<uint8_t>* f, size_t at, uint32_t v) { PutLE(f, at, v, 4); }
void Set16(std::vector<uint8_t>* f, size_t at, uint16_t v) { PutLE(f, at, v, 2); }

// Field values are chosen to sit just outside a rule where there is one: 257 colors against the
// 256 that 8 bits can index, 41 against the 40-byte header, and 14 + 40 + 5 bytes, which leave 5
// of the 8 palette bytes. The height 0x80000000 has no positive counterpart in 32 bits, so simply
// negating it cannot give a row count.
std::vector<MalformedCase> MalformedCases() {
  return {
      {"empty", Valid8Bit, [](auto* f) { f->clear(); }},
      {"file_header_only", Valid8Bit, [](auto* f) { f->resize(14); }},
      {"truncated_header", Valid8Bit, [](auto* f) { f->resize(30); }},
      {"truncated_palette", Valid8Bit, [](auto* f) { f->resize(14 + 40 + 5); }},
      {"truncated_pixels", Valid8Bit, [](auto* f) { f->pop_back(); }},
      {"not_bm", Valid8Bit, [](auto* f) { (*f)[0] = 'X'; }},
      {"unknown_header_size", Valid8Bit, [](auto* f) { Set32(f, 14, 41); }},
      {"zero_width", Valid8Bit, [](auto* f) { Set32(f, kWidth, 0); }},
      {"negative_width", Valid8Bit, [](auto* f) { Set32(f, kWidth, 0xFFFFFFFD); }},
      {"zero_height", Valid8Bit, [](auto* f) { Set32(f, kHeight, 0); }},
      {"most_negative_height", Valid8Bit, [](auto* f) { Set32(f, kHeight, 0x80000000u); }},
      {"two_planes", Valid8Bit, [](auto* f) { Set16(f, kPlanes, 2); }},
      {"odd_bit_count", Valid8Bit, [](auto* f) { Set16(f, kBitCount, 7); }},
      {"palette_larger_than_depth", Valid8Bit, [](auto* f) { Set32(f, kClrUsed, 257); }},
      {"huge_palette", Valid8Bit, [](auto* f) { Set32(f, kClrUsed, 0xFFFFFFFF); }},
      {"absurd_size_in_tiny_file", Valid8Bit, [](auto* f) {
         // 100000 rows of 100000 bytes are 10^10 bytes, which also exceeds 32 bits.
         Set32(f, kWidth, 100000);
         Set32(f, kHeight, 100000);
       }},
      {"stride_times_height_overflows", Valid8Bit, [](auto* f) {
         // At 32 bits a row is 2^33 - 4 bytes, and 2^31 - 1 such rows come to just under 2^64,
         // beyond a signed 64-bit product.
         Set16(f, kBitCount, 32);
         // A zero color count keeps the base's two palette entries out of the question, so the
         // size is what is wrong.
         Set32(f, kClrUsed, 0);
         Set32(f, kWidth, 0x7FFFFFFF);
         Set32(f, kHeight, 0x7FFFFFFF);
       }},
      {"bits_offset_past_end", Valid8Bit, [](auto* f) { Set32(f, kOffBits, 100000); }},
      {"bits_offset_inside_header", Valid8Bit, [](auto* f) { Set32(f, kOffBits, 20); }},
      {"rle_with_wrong_depth", Valid8Bit, [](auto* f) { Set32(f, kCompression, BI_RLE4); }},
      {"jpeg_compression", Valid8Bit, [](auto* f) { Set32(f, kCompression, 4); }},
      {"unknown_compression", Valid8Bit, [](auto* f) { Set32(f, kCompression, 99); }},
      {"rle_top_down", ValidRle8, [](auto* f) { Set32(f, kHeight, static_cast<uint32_t>(-2)); }},
      {"rle_cut_inside_absolute_run", ValidRle8, [](auto* f) {
         // Dropping six bytes leaves 4,1,0,0,0,3: the run announces three pixels and the data
         // stops there.
         f->erase(f->end() - 6, f->end());
         // Zeroing the size field keeps a stored length from disagreeing with the shortened
         // stream, which would be a different fault.
         Set32(f, kSizeImage, 0);
       }},
      {"rle_without_end", ValidRle8, [](auto* f) {
         // Removes the closing 0,1 and leaves all the pixel data in place.
         f->erase(f->end() - 2, f->end());
         Set32(f, kSizeImage, 0);
       }},
      {"rle_size_image_past_end", ValidRle8, [](auto* f) { Set32(f, kSizeImage, 1000); }},
      {"rle_claims_more_than_its_data_can_justify", ValidRle8, [](auto* f) {
         // Sixteen million pixels are claimed for a stream of 12 bytes.
         Set32(f, kWidth, 4000);
         Set32(f, kHeight, 4000);
       }},
      {"rle_delta_cut", ValidRle8, [](auto* f) {
         // The closing 0,1 becomes 0,2, whose two operand bytes would lie past the end of the
         // file.
         size_t end = f->size();
         (*f)[end - 2] = 0;
         (*f)[end - 1] = 2;  // a delta with no operands
       }},
      {"bitfields_with_8_bits", ValidBitfields, [](auto* f) { Set16(f, kBitCount, 8); }},
      {"bitfields_mask_not_contiguous", ValidBitfields, [](auto* f) { Set32(f, kMasks, 0xA800); }},
      {"bitfields_masks_overlap", ValidBitfields, [](auto* f) { Set32(f, kMasks + 4, 0x0FE0); }},
      {"bitfields_all_zero", ValidBitfields, [](auto* f) {
         // The mask cases rely on the 5-6-5 base: 0xA800 sets bits 15, 13 and 11 with gaps between
         // them, 0x0FE0 shares bit 11 with red's 0xF800, and 0x1F0000 starts at bit 16 of a 16-bit
         // pixel.
         for (int i = 0; i < 3; ++i) Set32(f, kMasks + 4 * i, 0);
       }},
      {"bitfields_mask_wider_than_pixel", ValidBitfields, [](auto* f) { Set32(f, kMasks, 0x1F0000); }},
  };
}

TEST(BmpDecoderMalformed, EveryCaseFailsWithoutAResult) {
  for (const MalformedCase& c : MalformedCases()) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> file = c.base();
    c.mutate(&file);
    px::DecodedBitmap image;
    // 77 is a marker no base file has as its width, so a decoder that fills in the result before
    // it has checked everything shows up below.
    image.width = 77;
    DWORD err = px::DecodeBmp(file.data(), file.size(), true, &image);
    EXPECT_NE(err, static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(image.width, 77) << "output touched on failure";
  }
}

TEST(BmpDecoderMalformed, BasesOfTheTableAreValid) {
  for (auto base : {Valid8Bit, ValidRle8, ValidBitfields}) {
    std::vector<uint8_t> file = base();
    px::DecodedBitmap image;
    EXPECT_EQ(px::DecodeBmp(file.data(), file.size(), true, &image), static_cast<DWORD>(ERROR_SUCCESS));
  }
}

// Every prefix of a valid file is rejected rather than read past its end.
TEST(BmpDecoderMalformed, EveryTruncationFails) {
  for (auto base : {Valid8Bit, ValidRle8, ValidBitfields}) {
    std::vector<uint8_t> file = base();
    for (size_t n = 0; n < file.size(); ++n) {
      // The prefix gets a buffer of its own instead of a shorter length over the whole file, so a
      // read past n leaves the vector and a memory checker can see it.
      std::vector<uint8_t> prefix(file.begin(), file.begin() + n);
      px::DecodedBitmap image;
      EXPECT_NE(px::DecodeBmp(prefix.data(), prefix.size(), true, &image), static_cast<DWORD>(ERROR_SUCCESS))
          << "prefix of " << n << " bytes";
    }
  }
}

TEST(BmpDecoderMalformed, LoadImageFromAMalformedFileGivesNullAndAnError) {
  std::vector<uint8_t> file = Valid8Bit();
  // 300 colors exceed the 256 of an 8-bit image, so the file opens normally and fails in decoding.
  Set32(&file, kClrUsed, 300);
  test_support::TempFolder folder("malformed");
  const std::string path = folder.File("malformed.bmp");
  test_support::WriteBytes(path, file);
  // Clearing the last error first makes sure the value checked below was set by this call.
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));

  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(LoadImageA(nullptr, (path + ".missing").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(LoadImageA(nullptr, folder.Path().c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr)
      << "a folder";
  // The "pointer" is the number 1, so it must be recognized as an id before anything reads it as a
  // path.
  EXPECT_EQ(LoadImageA(nullptr, MAKEINTRESOURCEA(1), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr)
      << "an id is no file name";
}

// An ordinary open of a FIFO for reading waits for a writer; the child ends by an alarm if so.
TEST(BmpDecoderMalformed, LoadImageRefusesFifosWithoutBlocking) {
  test_support::TempFolder folder("image-fifo");
  const std::string fifo = folder.File("fifo.bmp");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int status = test_support::RunInChild([&] {
    // SIGALRM's default action ends the child, so a blocked open gives a failed status and does
    // not hang the test run.
    alarm(10);
    if (LoadImageA(nullptr, fifo.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)) return 1;
    // Exit code 1 means that an image was returned and 2 that the load failed with some other
    // error, which tells the failures apart in the parent.
    return GetLastError() == ERROR_ACCESS_DENIED ? 0 : 2;
  });
  EXPECT_EQ(status, 0);
}

}  // namespace
