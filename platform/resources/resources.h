// Resources of modules: lookup of compiled resources by type and name, string tables, and
// bitmaps loaded from resources or BMP files.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/resources/module.h"
#include "platform/resources/resource_types.h"

// Standard resource types.
#define RT_CURSOR MAKEINTRESOURCEA(px::kRtCursor)
#define RT_BITMAP MAKEINTRESOURCEA(px::kRtBitmap)
#define RT_ICON MAKEINTRESOURCEA(px::kRtIcon)
#define RT_MENU MAKEINTRESOURCEA(px::kRtMenu)
#define RT_DIALOG MAKEINTRESOURCEA(px::kRtDialog)
#define RT_STRING MAKEINTRESOURCEA(px::kRtString)
#define RT_ACCELERATOR MAKEINTRESOURCEA(px::kRtAccelerator)
#define RT_RCDATA MAKEINTRESOURCEA(px::kRtRcData)
#define RT_GROUP_CURSOR MAKEINTRESOURCEA(px::kRtGroupCursor)
#define RT_GROUP_ICON MAKEINTRESOURCEA(px::kRtGroupIcon)
#define RT_HTML MAKEINTRESOURCEA(px::kRtHtml)
#define RT_DLGINIT MAKEINTRESOURCEA(px::kRtDlgInit)
#define RT_TOOLBAR MAKEINTRESOURCEA(px::kRtToolbar)

#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2

#define LR_DEFAULTCOLOR 0x00000000
#define LR_MONOCHROME 0x00000001
#define LR_LOADFROMFILE 0x00000010
#define LR_LOADTRANSPARENT 0x00000020
#define LR_DEFAULTSIZE 0x00000040
#define LR_LOADMAP3DCOLORS 0x00001000
#define LR_CREATEDIBSECTION 0x00002000
#define LR_SHARED 0x00008000

#ifndef ERROR_RESOURCE_DATA_NOT_FOUND
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812
#endif
#ifndef ERROR_RESOURCE_TYPE_NOT_FOUND
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813
#endif
#ifndef ERROR_RESOURCE_NAME_NOT_FOUND
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814
#endif
#ifndef ERROR_BAD_FORMAT
#define ERROR_BAD_FORMAT 11
#endif

// Lookup. Type and name are each MAKEINTRESOURCE ids or strings (case-insensitive; "#123"
// is the id 123). A null module is the executable.
HRSRC FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);
inline HRSRC FindResource(HMODULE hModule, LPCSTR lpName, LPCSTR lpType) { return FindResourceA(hModule, lpName, lpType); }
// The data stay valid while the module is loaded; FreeResource has nothing to release.
HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);
LPVOID LockResource(HGLOBAL hResData);
DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);
BOOL FreeResource(HGLOBAL hResData);

// Enumerates the names of every resource of a type in a module; the callback returns FALSE
// to stop. FALSE when the module has no resource of the type.
typedef BOOL (*ENUMRESNAMEPROCA)(HMODULE hModule, LPCSTR lpType, LPSTR lpName, LONG_PTR lParam);
BOOL EnumResourceNamesA(HMODULE hModule, LPCSTR lpType, ENUMRESNAMEPROCA lpEnumFunc, LONG_PTR lParam);
inline BOOL EnumResourceNames(HMODULE hModule, LPCSTR lpType, ENUMRESNAMEPROCA lpEnumFunc, LONG_PTR lParam) {
  return EnumResourceNamesA(hModule, lpType, lpEnumFunc, lParam);
}

// The bytes of a resource in one call (DIALOG and MENU templates for the window system):
// FALSE with ERROR_RESOURCE_*_NOT_FOUND when missing.
BOOL PxGetResourceData(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, const BYTE** ppData, DWORD* pcbData);

// Copies string uID of the module's string table (stored as UTF-16, handed out as UTF-8)
// into the buffer, truncated to cchBufferMax - 1 bytes without splitting a character, and
// terminates it. Returns the bytes copied, 0 when the string is missing or empty.
int LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax);
inline int LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
  return LoadStringA(hInstance, uID, lpBuffer, cchBufferMax);
}

// IMAGE_BITMAP: from the module's RT_BITMAP resource, or with LR_LOADFROMFILE from the
// BMP file named by lpName. LR_CREATEDIBSECTION gives a DIB section of the image's own depth
// and color table (16-bit images become 32-bit); without it a bitmap compatible with the
// screen. cx/cy of 0 (or LR_DEFAULTSIZE) keep the image's size, otherwise it is stretched.
// IMAGE_ICON: the image of the RT_GROUP_ICON resource (or, with LR_LOADFROMFILE, of the .ico
// file) that suits cx by cy best; cx/cy 0 give the system's icon size with LR_DEFAULTSIZE and
// the chosen image's own size without. A null module with an IDI_ id gives that stock icon.
// LR_SHARED hands out one icon per module, name and size, which DestroyIcon leaves alone.
// IMAGE_CURSOR is not supported. NULL on any failure, with the reason in GetLastError.
HANDLE LoadImageA(HINSTANCE hInst, LPCSTR lpName, UINT uType, int cx, int cy, UINT fuLoad);
inline HANDLE LoadImage(HINSTANCE hInst, LPCSTR lpName, UINT uType, int cx, int cy, UINT fuLoad) {
  return LoadImageA(hInst, lpName, uType, cx, cy, fuLoad);
}
// The bitmap resource as a bitmap compatible with the screen.
HBITMAP LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName);
inline HBITMAP LoadBitmap(HINSTANCE hInstance, LPCSTR lpBitmapName) { return LoadBitmapA(hInstance, lpBitmapName); }

// Icons from icon resources: the image data of an RT_ICON resource (dwVer 0x00030000) made
// into an icon of cx by cy (0: the image's size; LR_DEFAULTSIZE: the system's icon size).
HICON CreateIconFromResourceEx(PBYTE presbits, DWORD dwResSize, BOOL fIcon, DWORD dwVer, int cxDesired, int cyDesired,
                               UINT Flags);
HICON CreateIconFromResource(PBYTE presbits, DWORD dwResSize, BOOL fIcon, DWORD dwVer);
// The id of the RT_ICON image of an RT_GROUP_ICON directory that suits cx by cy best (0 for
// the system's icon size; LR_MONOCHROME prefers two colors); 0 for a malformed directory.
// presbits must hold as many entries as its header counts.
int LookupIconIdFromDirectoryEx(PBYTE presbits, BOOL fIcon, int cxDesired, int cyDesired, UINT Flags);
int LookupIconIdFromDirectory(PBYTE presbits, BOOL fIcon);
