/* The one compiled copy of stb_image, stb_image_write and stb_truetype for
   the whole program. Third-party code: its warnings are silenced here only. */
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wtype-limits"
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
/* PNGs are deflated by zlib: stb's own deflate took a fifth of a second
   for one 1280x720 screenshot, longer than the frame it saves. */
#include <stdlib.h>
#include <zlib.h>
static unsigned char* truck_png_deflate(unsigned char* data, int length, int* outLength, int quality) {
    (void)quality;
    uLongf size = compressBound((uLong)length);
    unsigned char* out = (unsigned char*)malloc(size);
    if (!out) return NULL;
    if (compress2(out, &size, data, (uLong)length, Z_BEST_SPEED) != Z_OK) {
        free(out);
        return NULL;
    }
    *outLength = (int)size;
    return out;
}
#define STBIW_ZLIB_COMPRESS truck_png_deflate
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop
