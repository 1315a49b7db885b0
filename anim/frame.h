// CFrame: one picture of an animation, kept as a run-length code of an 8-bit bitmap region in
// which index 254 is transparent, drawn into bitmaps clipped, mirrored or through a color map.
#pragma once

#include <memory>

#include "anim/frame_codec.h"
#include "bitmap/dib.h"
#include "support/u_object.h"

class CUBuffer;

class CFrame : public CUObject {
 public:
  CFrame() = default;  // empty: no code, size 0
  CFrame(const CFrame&) = delete;
  CFrame& operator=(const CFrame&) = delete;
  ~CFrame() override;

  // Encodes an inclusive rectangle of the bitmap (the whole bitmap without one) in the
  // mapped code (Create) or the unmapped code (CreateUnmapped). A rectangle that does not lie
  // inside the bitmap, or whose width or height is not within 1 ... 65535, leaves the frame
  // empty; so does a bitmap that is not 8 bits per pixel.
  void Create(CDib* pDib);
  void Create(CDib* pDib, CRect& rect);
  void CreateUnmapped(CDib* pDib);
  void CreateUnmapped(CDib* pDib, CRect& rect);

  // Serialized form: width and height (unsigned short), code size (int), the code bytes,
  // user data (short). A size that is negative or larger than the bytes left leaves the frame
  // empty and the buffer failed. From a read-only buffer (a file opened for reading) the code
  // is not copied: the frame shares the buffer's bytes and keeps them alive.
  void Read(CUBuffer& buffer) override;
  void Write(CUBuffer& buffer) override;

  // Draws with the top-left corner at pt; mirrored when bFlip; through the 256-entry map
  // pMap (mapped code) or unmapped when pMap is null.
  void Draw(CDib* pDib, CPoint pt, int bFlip, unsigned char* pMap);

  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  unsigned char* GetBits() const { return m_pData; }  // the code, null when empty

  // --- Preparation of pictures before encoding (254 transparent, 253 outline) ---
  // The inclusive bounding box of the pixels that are not 254, widened by 2 at the top and
  // left and 3 at the bottom and right, clamped to the bitmap.
  static void GetTransparencyRect(CDib* pDib, CRect& rect);
  // Within rect, index 253 on the two pixels just outside the shape along every scan line.
  static void AddOutline(CDib* pDib, CRect& rect);
  // dest becomes source sheared up one row every two columns to the right (W x 3H/2).
  // dest may be source itself.
  static void SlantLeft(CDib& source, CDib& dest);
  // dest becomes source sheared along the two-to-one diagonal (2W x 2H/3). dest may be
  // source itself.
  static void SkewRight(CDib& source, CDib& dest);

  unsigned short m_nWidth = 0;
  unsigned short m_nHeight = 0;
  // Owned run-length code, null when empty: its own block, or bytes shared with the other
  // frames read from the same file (then m_pSharedCode holds them); freed by the frame.
  unsigned char* m_pData = nullptr;
  int m_nSize = 0;                   // bytes of code
  short m_nUserData = 0;             // stored and saved with the frame, never read here

 private:
  void Encode(CDib* pDib, const CRect& rect, anim::FrameCode code);
  void Empty();
  void ReleaseCode();  // frees or lets go of m_pData, which becomes null

  std::shared_ptr<const unsigned char> m_pSharedCode;  // keeps a shared m_pData alive
};
