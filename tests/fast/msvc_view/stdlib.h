/* The few declarations of <stdlib.h> that a generated file uses. */
#ifndef MSVC_VIEW_STDLIB_H
#define MSVC_VIEW_STDLIB_H
typedef unsigned long long size_t;
#ifdef __cplusplus
#define NULL 0
extern "C" {
#else
#define NULL ((void *)0)
#endif
void *malloc(size_t);
void free(void *);
int atexit(void (*)(void));
#ifdef __cplusplus
}
#endif
#endif
