/*
 * Lets Win32 source compile unchanged in C or C++ by supplying the types, constants and prototypes
 * under their usual names. Messages carry their data in WPARAM and LPARAM, which the packing
 * macros fill and split, and ids can travel in pointer parameters through MAKEINTRESOURCEA.
 * Handles and COLORREF are also declared in backend.h, so the two declarations must stay identical
 * for files that include both.
 */
#pragma once
// The part of the Win32 API that this program uses, declared for Linux. The
// functions are provided by platform/win32 over a backend (Qt 6, or a headless
// one for tests). Types keep their Windows widths: LONG and DWORD are 32 bits,
// the pointer-sized types (LONG_PTR, WPARAM, LPARAM, LRESULT) follow the
// pointer, as on Win64. Handles are opaque.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// One calling convention on x86-64 Linux.
#define WINAPI
#define CALLBACK
#define APIENTRY

// An int, not a bool, so a true result need not equal TRUE; compare with FALSE instead.
typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
// Not the language's long, which has 64 bits on x86-64 Linux and would change the layout of RECT,
// POINT and MSG.
typedef int32_t LONG;
typedef unsigned int UINT;
typedef char CHAR;
typedef CHAR* LPSTR;
typedef const CHAR* LPCSTR;
typedef void* LPVOID;
typedef intptr_t LONG_PTR;
typedef uintptr_t UINT_PTR;
typedef uintptr_t ULONG_PTR;
typedef ULONG_PTR DWORD_PTR;
typedef UINT_PTR WPARAM;
// Wide enough for a pointer: WM_CREATE passes the address of its CREATESTRUCTA in it.
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef WORD ATOM;
typedef DWORD COLORREF;

// Each handle type points to its own struct that is never defined, so the compiler rejects an HDC
// where an HWND is wanted, and nothing can dereference a handle.
#define DECLARE_HANDLE(name) \
  struct name##__;           \
  typedef struct name##__* name
DECLARE_HANDLE(HWND);
DECLARE_HANDLE(HINSTANCE);
DECLARE_HANDLE(HICON);
DECLARE_HANDLE(HBRUSH);
DECLARE_HANDLE(HDC);
DECLARE_HANDLE(HMENU);
typedef void* HANDLE;
// A plain void pointer, so C++ code must cast the result of GetStockObject before using it as an
// HBRUSH.
typedef HANDLE HGDIOBJ;
// The same type as HICON, so the compiler cannot tell the two apart; only the handle's value does.
typedef HICON HCURSOR;

#define TRUE 1
#define FALSE 0

// For a WM_COMMAND wParam of 0x03000065, LOWORD gives the control id 0x65 and HIWORD gives 0x0300,
// EN_CHANGE.
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define MAKELONG(low, high) ((LONG)(((WORD)(low)) | (((DWORD)((WORD)(high))) << 16)))
// The step through DWORD prevents sign extension: a high word of 0x8000 makes MAKELONG negative,
// yet the WPARAM is 0x80000000 with its upper half clear.
#define MAKEWPARAM(low, high) ((WPARAM)(DWORD)MAKELONG(low, high))
// Red is the lowest byte, so RGB(255, 128, 0) is 0x000080FF.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | (((WORD)((BYTE)(g))) << 8) | (((DWORD)(BYTE)(b)) << 16)))
// True for values below 0x10000, including a null pointer, so code that must tell null from an id
// tests for it separately.
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
// The result is a number in a pointer's clothing and must not be read as text. Ids are cut to 16
// bits: 65537 becomes 1.
#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagPOINT {
  LONG x;
  LONG y;
} POINT;

typedef struct tagRECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
} RECT;

typedef struct tagMSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
} MSG, *LPMSG;

typedef struct tagWNDCLASSEXA {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
} WNDCLASSEXA;

// CreateWindowExA fills this by position, so reordering the fields would silently mix up values of
// the same type.
typedef struct tagCREATESTRUCTA {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
} CREATESTRUCTA;

typedef struct tagPAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
} PAINTSTRUCT;

// Messages
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
// Reported by GetMessageA together with its FALSE result, with the exit code in wParam.
#define WM_QUIT 0x0012
#define WM_COMMAND 0x0111

// Notification codes carried in WM_COMMAND's high word
#define BN_CLICKED 0
#define EN_CHANGE 0x0300

// Window styles
#define WS_OVERLAPPED 0x00000000
#define WS_MAXIMIZEBOX 0x00010000
#define WS_MINIMIZEBOX 0x00020000
#define WS_THICKFRAME 0x00040000
#define WS_SYSMENU 0x00080000
#define WS_DLGFRAME 0x00400000
#define WS_BORDER 0x00800000
#define WS_CAPTION 0x00C00000
#define WS_VISIBLE 0x10000000
#define WS_CHILD 0x40000000
#define WS_EX_STATICEDGE 0x00020000
#define WS_EX_CLIENTEDGE 0x00000200

// Edit and button styles
#define ES_LEFT 0x0000
// The low style word belongs to the control's class, so these bits must be read together with the
// window's kind.
#define ES_RIGHT 0x0002
#define ES_READONLY 0x0800
#define ES_NUMBER 0x2000
#define BS_PUSHBUTTON 0x0000
#define BS_DEFPUSHBUTTON 0x0001

// Class styles
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002

// The smallest int; recognise it before doing arithmetic on a position or size.
#define CW_USEDEFAULT ((int)0x80000000)

// GetWindowLongPtrA indexes
#define GWLP_HINSTANCE (-6)

// ShowWindow commands
#define SW_SHOWNORMAL 1
#define SW_SHOWDEFAULT 10

// Background modes
#define TRANSPARENT 1
#define OPAQUE 2
// Cannot collide with a colour made by RGB, whose top byte is zero.
#define CLR_INVALID 0xFFFFFFFF

// Stock objects
#define LTGRAY_BRUSH 1

#define IDC_ARROW MAKEINTRESOURCEA(32512)

// Message boxes
#define MB_OK 0x00000000
#define MB_YESNO 0x00000004
// Selects the button set from the low four bits: a type of 0x24 gives 4, MB_YESNO.
#define MB_TYPEMASK 0x0000000F
// The answers are nonzero, which leaves 0 free for a failed MessageBoxA call and for a box that
// Escape cannot close.
#define IDOK 1
#define IDYES 6
#define IDNO 7

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nShowCmd);

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* windowClass);
HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                            int x, int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param);
LONG_PTR WINAPI GetWindowLongPtrA(HWND window, int index);
BOOL WINAPI ShowWindow(HWND window, int showCommand);
BOOL WINAPI UpdateWindow(HWND window);

// Window messages are sent during this call's wait, and it returns only for WM_QUIT, so the body
// of a usual message loop does not run.
BOOL WINAPI GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax);
BOOL WINAPI TranslateMessage(const MSG* msg);
LRESULT WINAPI DispatchMessageA(const MSG* msg);
LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void WINAPI PostQuitMessage(int exitCode);

HWND WINAPI SetFocus(HWND window);
HDC WINAPI BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint);
COLORREF WINAPI SetTextColor(HDC dc, COLORREF color);
int WINAPI SetBkMode(HDC dc, int mode);
// The length counts bytes, and a CP932 character may take two.
BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int byteCount);
HGDIOBJ WINAPI GetStockObject(int object);
HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name);
HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name);

int WINAPI GetWindowTextA(HWND window, LPSTR buffer, int bufferSize);
BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text);
int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

#ifdef __cplusplus
}
#endif
