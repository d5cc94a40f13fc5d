#pragma once
// The screen the canvases fill, in pixels. Headless it is whatever was set (1080 x 1920 at start); the
// window back end sets the window's size. Changing it re-fits every root canvas at once.
namespace qiv {

class Screen {
  public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

}  // namespace qiv
