#pragma once
// The Win32 calls app/ makes with texts, taking CP932 whatever the system's
// code page is: each converts its texts to UTF-16 and calls the W function,
// so the windows are Unicode windows. include/windows.h maps app/'s A calls
// here; the calls without texts stay as they are. The controls and the
// labels are drawn in a font that holds Japanese (japaneseFontFace).

#include <windows.h>

#include <string>

/// The face the window's texts are drawn in: the first of Yu Gothic UI,
/// Meiryo UI and MS UI Gothic that the system has, else the first other
/// font it lists for Shift-JIS; empty when it has none (the window then
/// keeps the system's font, whose Japanese may show as boxes).
std::wstring japaneseFontFace();

ATOM WINAPI Cp932RegisterClassEx(const WNDCLASSEXA* windowClass);
/// A control (WS_CHILD) gets the Japanese font.
HWND WINAPI Cp932CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName,
                                DWORD style, int x, int y, int width, int height, HWND parent,
                                HMENU menu, HINSTANCE instance, LPVOID param);
/// The count box's text back in CP932, cut to bufferSize - 1 bytes without
/// splitting a character.
int WINAPI Cp932GetWindowText(HWND window, LPSTR buffer, int bufferSize);
BOOL WINAPI Cp932SetWindowText(HWND window, LPCSTR text);
/// Draws in the Japanese font.
BOOL WINAPI Cp932TextOut(HDC dc, int x, int y, LPCSTR text, int byteCount);
int WINAPI Cp932MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// A Unicode window gets its messages through the W functions.
BOOL WINAPI Cp932GetMessage(LPMSG msg, HWND window, UINT filterMin, UINT filterMax);
LRESULT WINAPI Cp932DispatchMessage(const MSG* msg);
LRESULT WINAPI Cp932DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
