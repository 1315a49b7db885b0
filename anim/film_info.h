// CFilmInfo: one entry of an application's film catalogue. It names a film, remembers the
// size of its file, and loads the film on first request, keeping it afterwards.
#pragma once

#include "anim/film.h"
#include "support/u_string.h"

class CFilmInfo : public CUObject {
 public:
  CFilmInfo(const char* pszFolder, const char* pszName);
  CFilmInfo(const CFilmInfo&) = delete;
  CFilmInfo& operator=(const CFilmInfo&) = delete;
  ~CFilmInfo() override;

  // The film, loaded from "<folder>/<name>.flm" while it has no frames; null when that fails.
  CFilm* GetFilm(const char* pszFolder);
  // "<folder>/<name>.flm".
  CUString GetFileName(const char* pszFolder) const;
  char* GetName() { return const_cast<char*>(static_cast<const char*>(m_strName)); }

  CUString m_strName;
  CFilm m_film;
  int m_nCounter = 0;
  int m_nFileSize = 0;
};
