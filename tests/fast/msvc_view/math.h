/* The few declarations of <math.h> that a generated file uses, for compiling
   it as MSVC's front end sees it. */
double cos(double);
double sin(double);
#define NAN __builtin_nanf("")
