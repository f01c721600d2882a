#pragma once
// Everything of the graphics area in one include, for code that draws by the
// class library's and the operating system's names.

#include "platform/graphics/bitmap.h"
#include "platform/graphics/brush.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/charset.h"
#include "platform/graphics/color.h"
#include "platform/graphics/cursor.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/font.h"
#include "platform/graphics/font_mapper.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/pen.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/text_output.h"
