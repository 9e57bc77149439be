/* The stb functions the engine calls (font rasterising, PNG writing), compiled once for the web build
   from Debian's stb headers; the desktop links Debian's libstb, built from the same headers. */
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_truetype.h>
#include <stb_image_write.h>
