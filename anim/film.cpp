#include "anim/film.h"

#include "app/path_helpers.h"
#include "support/u_buffer.h"
#include "support/u_file.h"
#include "support/u_string.h"

IMPLEMENT_DYNAMIC(CFilm, CObject)

namespace {

// The smallest serialized frame (sizes, code size, user data) and sequence (type, direction,
// entry count, flip flag): counts that need more bytes than remain are damage.
constexpr int kMinFrameBytes = 10;
constexpr int kMinSequenceBytes = 10;

// Reads a count, then that many new objects, handing each to add. Stops at the first failure
// of the stream; a count the remaining bytes cannot hold fails it.
template <typename T, typename Add>
void ReadObjects(CUBuffer& buffer, int nMinBytes, Add add) {
  int nCount = 0;
  buffer >> nCount;
  if (nCount < 0 || nCount > buffer.GetRemaining() / nMinBytes) buffer.SetFailed();
  for (int i = 0; i < nCount && !buffer.IsFailed(); ++i) {
    T* pObject = new T;
    buffer >> *pObject;
    if (buffer.IsFailed()) {
      delete pObject;
      return;
    }
    add(pObject);
  }
}

}  // namespace

CFilm::CFilm(int bOwnFrames) : m_bOwnFrames(bOwnFrames) {}

CFilm::~CFilm() { Destroy(); }

void CFilm::Destroy() {
  DestroyFrames();
  m_listSequences.DeleteAll();
}

void CFilm::DestroyFrames() {
  if (m_bOwnFrames)
    m_arrFrames.DeleteAll();
  else
    m_arrFrames.RemoveAll();
}

void CFilm::DestroyFrame(int nFrame) {
  if (nFrame < 0 || nFrame >= CountFrames()) return;
  if (m_bOwnFrames)
    m_arrFrames.DeleteAt(nFrame, 1);
  else
    m_arrFrames.RemoveAt(nFrame, 1);
}

void CFilm::AddFrame(CFrame* pFrame) { m_arrFrames.Add(pFrame); }

CFrame* CFilm::GetFrame(int nFrame) const { return static_cast<CFrame*>(m_arrFrames.GetAt(nFrame)); }

void CFilm::AddSequence(CFrameSequence* pSequence) { m_listSequences.AddTail(pSequence); }

CFrameSequence* CFilm::GetSequence(int nType, int nDirection) const {
  if (!CFrameSequence::HasOwnDirections(nType) && nDirection >= 0 && nDirection <= 3)
    nDirection = (nDirection == 1 || nDirection == 2) ? 1 : 0;
  for (CUNode* pNode = m_listSequences.GetHeadNode(); pNode; pNode = pNode->GetNext()) {
    auto* pSequence = static_cast<CFrameSequence*>(pNode->GetData());
    if (pSequence->m_nType == nType && pSequence->m_nDirection == nDirection) return pSequence;
  }
  return nullptr;
}

void CFilm::DrawFrame(int nFrame, CDib* pDib, CPoint pt, int bFlip) {
  if (CFrame* pFrame = GetFrame(nFrame)) pFrame->Draw(pDib, pt, bFlip, nullptr);
}

void CFilm::Read(CUBuffer& buffer) {
  buffer >> m_bColorMapped;
  ReadObjects<CFrame>(buffer, kMinFrameBytes, [this](CFrame* pFrame) { AddFrame(pFrame); });
  ReadObjects<CFrameSequence>(buffer, kMinSequenceBytes, [this](CFrameSequence* p) { AddSequence(p); });
}

void CFilm::Write(CUBuffer& buffer) { buffer << m_bColorMapped << m_arrFrames << m_listSequences; }

BOOL CFilm::Load(const char* pszName) {
  Destroy();
  if (!pszName) return FALSE;
  CUFile file;
  if (!file.Open(pszName, 1)) {
    CUString path;
    path.Format("%s/%s.flm", GetFilmPath(), pszName);
    if (!file.Open(path, 1)) return FALSE;
  }
  Read(file);
  bool bDamaged = file.IsFailed();
  file.Close();
  if (bDamaged) {
    Destroy();
    m_bColorMapped = 0;
    return FALSE;
  }
  return TRUE;
}

BOOL CFilm::Save(const char* pszPath) {
  CUFile file;
  if (!pszPath || !file.Create(pszPath, 1)) return FALSE;
  Write(file);
  return file.Close();  // fails, keeping any old file, when a write failed
}

char* CFilm::GetFilmPath() {
  static CUString* s_pPath = new CUString;  // one process-wide text, rewritten by every call
  s_pPath->Format("%s/resources", static_cast<const char*>(GetModulePath()));
  return const_cast<char*>(static_cast<const char*>(*s_pPath));
}
