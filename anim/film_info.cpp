/*
 * Measures a film's file at construction but loads the film only on request, into a member that
 * later requests reuse.
 */
#include "anim/film_info.h"

#include "support/u_file.h"

CFilmInfo::CFilmInfo(const char* pszFolder, const char* pszName) : m_strName(pszName ? pszName : "") {
  CUFile file;
  if (file.Open(GetFileName(pszFolder), 1)) {
    m_nFileSize = file.GetSize();
    file.Close();
  }
}

CFilmInfo::~CFilmInfo() { m_film.Destroy(); }

CFilm* CFilmInfo::GetFilm(const char* pszFolder) {
  // A film without frames is loaded again on the next request, so a failed load is retried.
  if (m_film.CountFrames() == 0 && !m_film.Load(GetFileName(pszFolder))) return nullptr;
  m_nCounter = 0;
  return &m_film;
}

CUString CFilmInfo::GetFileName(const char* pszFolder) const {
  CUString path;
  path.Format("%s/%s.flm", pszFolder ? pszFolder : "", static_cast<const char*>(m_strName));
  return path;
}
