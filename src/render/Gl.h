// The one include of the GL ES 2 API: only its calls are used, so the same code runs on Mesa's
// desktop drivers and, through the web toolchain, on WebGL 1.
#pragma once

#include <GLES2/gl2.h>
