/* The few declarations of <stdlib.h> that a generated file uses. */
typedef unsigned long long size_t;
#define NULL ((void *)0)
void *malloc(size_t);
void free(void *);
