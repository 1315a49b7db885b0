// CFilm: the frames of one animated object and its frame sequences, stored in ".flm" files
// (the serialized film, no magic number). Films are found by name, or in the folder
// "resources" beside the executable.
#pragma once

#include "anim/frame.h"
#include "anim/frame_sequence.h"
#include "platform/framework/object.h"
#include "support/u_ob_array.h"
#include "support/u_ob_list.h"

class CUBuffer;

class CFilm : public CObject {
  DECLARE_DYNAMIC(CFilm)
 public:
  // An empty film; bOwnFrames 0 makes one that only refers to frames owned elsewhere.
  explicit CFilm(int bOwnFrames = 1);
  ~CFilm() override;  // Destroy()

  // Deletes the sequences and (when owned) the frames.
  void Destroy();
  // Empties the frame array, deleting the frames when owned; sequences stay.
  void DestroyFrames();
  // Removes frame nFrame (later frames move down one number); nothing out of range.
  void DestroyFrame(int nFrame);

  void AddFrame(CFrame* pFrame);               // appends: its number is the old count
  CFrame* GetFrame(int nFrame) const;          // null out of range
  int CountFrames() const { return m_arrFrames.GetSize(); }

  // The film owns every sequence added.
  void AddSequence(CFrameSequence* pSequence);
  // The first sequence of that type and (folded) direction, or null.
  CFrameSequence* GetSequence(int nType, int nDirection) const;

  // Draws a frame of the unmapped code into pDib at pt; nothing for a frame number out of range.
  void DrawFrame(int nFrame, CDib* pDib, CPoint pt, int bFlip);
  // Records that the frames hold the mapped code; stored and saved, never read here.
  void SetColorMapped(int bColorMapped) { m_bColorMapped = bColorMapped; }

  // Appends what the stream holds: flag, frames, sequences. Stops at the first failure of
  // the stream; counts the stream cannot hold fail it.
  virtual void Read(CUBuffer& buffer);
  virtual void Write(CUBuffer& buffer);  // the same fields in the same order

  // Empties the film, then loads pszName or, failing that, "<film folder>/<name>.flm".
  // 0 when neither opens or the file is damaged; the film is then empty.
  BOOL Load(const char* pszName);
  // Writes the film to exactly that path, replacing any file there only when every byte was
  // written. 0 on any failure.
  BOOL Save(const char* pszPath);

  // "<executable's folder>/resources"; the text stays valid until the next call.
  static char* GetFilmPath();

  CUObArray m_arrFrames;       // CFrame*, frame number i is element i
  CUObList m_listSequences;    // CFrameSequence*, always owned, in file order
  int m_bOwnFrames;            // whether the film deletes its frames
  int m_bColorMapped = 0;      // the frames hold the mapped code
};
