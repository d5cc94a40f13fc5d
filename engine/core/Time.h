#pragma once
// Frame time as the scripts read it. Advanced only by Engine::Tick.

namespace qiv {

class Time {
  public:
    static float time();       // scaled seconds since start
    static float deltaTime();  // scaled length of this frame
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static int frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static double timeExact();  // scaled time in double precision
    static double unscaledTimeExact();
};

}  // namespace qiv
