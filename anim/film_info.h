// CFilmInfo: one entry of an application's film catalogue. It names a film, remembers the
// size of its file, and loads the film on first request, keeping it afterwards.
#pragma once

#include "anim/film.h"
#include "support/u_string.h"

class CFilmInfo : public CUObject {
 public:
  // An entry for "<folder>/<name>.flm"; remembers the file's size (0 when missing).
  CFilmInfo(const char* pszFolder, const char* pszName);
  CFilmInfo(const CFilmInfo&) = delete;
  CFilmInfo& operator=(const CFilmInfo&) = delete;
  ~CFilmInfo() override;

  // The film, loaded from "<folder>/<name>.flm" while it has no frames; null when that fails.
  CFilm* GetFilm(const char* pszFolder);
  // "<folder>/<name>.flm".
  CUString GetFileName(const char* pszFolder) const;
  char* GetName() { return const_cast<char*>(static_cast<const char*>(m_strName)); }  // the film's name

  CUString m_strName;
  CFilm m_film;         // empty until GetFilm loads it
  int m_nCounter = 0;   // for the application's use
  int m_nFileSize = 0;  // bytes of the film file when the entry was made
};
