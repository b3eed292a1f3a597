#pragma once
// app/'s <windows.h> in the native Windows build: the real header, then the
// A calls that carry texts redirected to the CP932 adapter, so app/ keeps
// reading as A calls over CP932 texts and still shows them right under any
// system code page. Only the window program's own sources see this header.

#include_next <windows.h>

#include "platform/windows/cp932_calls.h"

#define RegisterClassExA Cp932RegisterClassEx
#define CreateWindowExA Cp932CreateWindowEx
#define GetWindowTextA Cp932GetWindowText
#define SetWindowTextA Cp932SetWindowText
#define TextOutA Cp932TextOut
#define MessageBoxA Cp932MessageBox
#define GetMessageA Cp932GetMessage
#define DispatchMessageA Cp932DispatchMessage
#define DefWindowProcA Cp932DefWindowProc
