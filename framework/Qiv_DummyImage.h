#pragma once
// An invisible hit area: an image that draws nothing but still catches pointer events.
#include "engine/ui/Image.h"

class Qiv_DummyImage : public qiv::Image {
    QIV_COMPONENT(Qiv_DummyImage)

  public:
    bool drawsMesh() const override { return false; }
};
