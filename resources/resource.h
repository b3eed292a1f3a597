#pragma once
// Resource ids of the program's own module.

#define IDI_MAIN 101  // fftgen.ico: 32 x 32, 16 colours
