#pragma once
// The full-screen blur behind blur-kind screens, as the drawing back end reads it each frame: while enabled,
// every canvas below `sharpFromSortingOrder` is drawn, shrunk by 2^downsample, blurred by `blurIterations`
// pairs of vertical and horizontal passes of spread `blurSize`, and stretched back; the canvases from that
// order up are drawn sharp on top. Hangs off the engine (Engine::Reset clears it).
#include "engine/core/Engine.h"

namespace qiv {

class ScreenBlur : public EngineSystem {
  public:
    static ScreenBlur& Get() { return Engine::Instance().System<ScreenBlur>(); }

    bool enabled = false;
    int downsample = 1;
    float blurSize = 3;
    int blurIterations = 2;
    // 0 standard Gaussian, 1 the cheaper variant (drawn the same here).
    int blurType = 0;
    // Blur-kind screens sort at 25 (kind 5 times 5).
    int sharpFromSortingOrder = 25;
};

}  // namespace qiv
