/*
 * Puts an owning object around the ImageList_ functions. Ownership begins in Attach, where both
 * Create overloads end up, and stops in Detach, which DeleteImageList and the destructor go
 * through; these two keep the shared handle map in step with m_hImageList. Without a list, the
 * forwarding methods return their failure value instead of calling the library.
 */
#include "platform/framework/image_list.h"

#include "platform/framework/dc.h"

IMPLEMENT_DYNCREATE(CImageList, CObject)

namespace {

// Sets the field directly, because Attach would enter this temporary wrapper in the map as the
// permanent owner.
CObject* NewTempImageList(void* handle) {
  CImageList* pList = new CImageList;
  pList->m_hImageList = static_cast<HIMAGELIST>(handle);
  return pList;
}

// With the handle cleared, the destructor finds nothing to destroy when the temporary is deleted,
// and the list survives.
void ReleaseTempImageList(CObject* pObject) { static_cast<CImageList*>(pObject)->m_hImageList = nullptr; }

HBITMAP HandleOf(const CBitmap* pBitmap) { return pBitmap ? static_cast<HBITMAP>(*pBitmap) : nullptr; }

}  // namespace

CHandleMap& CImageList::HandleMap() {
  // No liveness function is passed, so temporaries go at the next AfxDeleteTempObjects unless the
  // thread has locked them.
  static CHandleMap* map = new CHandleMap(NewTempImageList, ReleaseTempImageList);
  return *map;
}

CImageList::~CImageList() { DeleteImageList(); }

CImageList* CImageList::FromHandle(HIMAGELIST hImageList) {
  return static_cast<CImageList*>(HandleMap().FromHandle(hImageList));
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
  // A failed creation yields null, which Attach turns into FALSE.
  return Attach(::ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask) {
  CBitmap strip;
  BITMAP bm;
  // The checks run in this order: cx must be positive for the division below, and bm is filled
  // only once the strip has loaded.
  if (cx <= 0 || !strip.LoadBitmap(nBitmapID) || !strip.GetBitmap(&bm) || bm.bmHeight <= 0) return FALSE;
  UINT nFlags = ILC_COLOR32 | (crMask != CLR_NONE ? ILC_MASK : 0);
  // The strip's height is the image height, and its width sets the initial count: 100 wide with cx
  // 16 gives 6.
  if (!Create(cx, bm.bmHeight, nFlags, bm.bmWidth / cx, nGrow)) return FALSE;
  int nFirst = crMask != CLR_NONE ? Add(&strip, crMask) : Add(&strip, static_cast<CBitmap*>(nullptr));
  if (nFirst < 0) {
    // Drops the list just made, so that a failed call leaves the object empty and Create can be
    // tried again.
    DeleteImageList();
    return FALSE;
  }
  return TRUE;
}

BOOL CImageList::Attach(HIMAGELIST hImageList) {
  if (m_hImageList || !hImageList) return FALSE;
  m_hImageList = hImageList;
  HandleMap().SetPermanent(hImageList, this);
  return TRUE;
}

HIMAGELIST CImageList::Detach() {
  HIMAGELIST hImageList = m_hImageList;
  // Must name this object: the map then leaves the entry alone if it belongs to another wrapper.
  if (hImageList) HandleMap().RemoveHandle(hImageList, this);
  m_hImageList = nullptr;
  return hImageList;
}

BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  // Detach runs before the destruction, so the map no longer knows the handle when it becomes
  // invalid.
  return ::ImageList_Destroy(Detach());
}

int CImageList::GetImageCount() const { return m_hImageList ? ::ImageList_GetImageCount(m_hImageList) : 0; }

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
  if (!m_hImageList || !pbmImage) return -1;
  return ::ImageList_Add(m_hImageList, HandleOf(pbmImage), HandleOf(pbmMask));
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
  if (!m_hImageList || !pbmImage) return -1;
  return ::ImageList_AddMasked(m_hImageList, HandleOf(pbmImage), crMask);
}

BOOL CImageList::Remove(int nImage) { return m_hImageList ? ::ImageList_Remove(m_hImageList, nImage) : FALSE; }

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
  if (!m_hImageList || !pDC) return FALSE;
  return ::ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}

HICON CImageList::ExtractIcon(int nImage) {
  return m_hImageList ? ::ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL) : nullptr;
}

BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const {
  if (!m_hImageList || !pImageInfo) return FALSE;
  return ::ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo);
}

COLORREF CImageList::SetBkColor(COLORREF cr) {
  return m_hImageList ? ::ImageList_SetBkColor(m_hImageList, cr) : CLR_NONE;
}

COLORREF CImageList::GetBkColor() const { return m_hImageList ? ::ImageList_GetBkColor(m_hImageList) : CLR_NONE; }
