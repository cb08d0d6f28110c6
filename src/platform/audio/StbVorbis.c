/* The one compiled copy of stb_vorbis (Debian ships its source as a header). Third-party code: its own warnings
   are not ours to fix, so they are silenced for this file only. */
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#include <stb_vorbis.h>
#pragma GCC diagnostic pop
