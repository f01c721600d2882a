/*
 * Holds the REGISTER_CLASS entry for TGraphicsObject, whose methods are inline.
 */
#include "platform/graphics/graphics_object.h"

REGISTER_CLASS(TGraphicsObject)
