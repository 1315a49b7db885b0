// The showcase's film: the walking figure in four directions (two stored, two mirrored by the
// film's direction folding) and the star, as unmapped frames ready for sprites.
#pragma once

#include <memory>
#include <vector>

#include "anim/film.h"
#include "anim/frame.h"

class CPalette;

// Sequence types of the film (the manifest written at build time uses the same numbers).
constexpr int kSeqWalk = 1;
constexpr int kSeqStar = 2;

// Directions of the walk: 0 right, 1 down, 2 up, 3 left (2 and 3 are 1 and 0 mirrored).
constexpr int kDirections = 4;

class CWalkerFilm {
 public:
  // Loads "walker" (beside the program, in resources/) and prepares the frames of each
  // direction; FALSE when the film is missing, damaged or lacks a sequence.
  BOOL Load(CPalette* pPalette);
  CFrame* WalkFrame(int nDirection, int nStep);  // nStep wraps around the sequence
  CFrame* StarFrame() { return m_pStar.get(); }

 private:
  std::unique_ptr<CFrame> MakeUnmapped(int nFrame, int bFlip);

  CFilm m_film;
  CPalette* m_pPalette = nullptr;  // not owned
  std::vector<std::unique_ptr<CFrame>> m_arrWalk[kDirections];
  std::unique_ptr<CFrame> m_pStar;
};
