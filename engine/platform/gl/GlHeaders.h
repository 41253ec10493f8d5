// The one place the GL ES 3.0 headers come in, so every renderer file sees the same API.
#pragma once

#include <GLES3/gl3.h>
