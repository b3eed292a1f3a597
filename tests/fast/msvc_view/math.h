/* The few declarations of <math.h> that a generated file uses, for compiling
   it as MSVC's front end sees it. */
#ifndef MSVC_VIEW_MATH_H
#define MSVC_VIEW_MATH_H
#ifdef __cplusplus
extern "C" {
#endif
double cos(double);
double sin(double);
#ifdef __cplusplus
}
#endif
#define NAN __builtin_nanf("")
#endif
