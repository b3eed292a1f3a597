/* clang's <mm_malloc.h> includes <malloc.h>; nothing of it is used. */
