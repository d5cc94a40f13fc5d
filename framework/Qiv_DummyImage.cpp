/*
 * Registers the non-drawing hit area as a component based on qiv::Image.
 */
#include "framework/Qiv_DummyImage.h"

#include "engine/template/Registry.h"

QIV_REGISTER_COMPONENT_BASE(Qiv_DummyImage, qiv::Image)
