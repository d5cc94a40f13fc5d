#pragma once
// The UI's frame work and read-only views, hanging off the engine (Engine::System<UISystem>(), cleared by
// Engine::Reset):
//   - PreUpdate: input for the frame, then the event system's pointer dispatch;
//   - AfterLateUpdate: root canvases fitted to the screen, dirty layouts rebuilt;
//   - BuildDrawList / RaycastAll: one walk over the canvases in drawing order (canvas sorting order, then
//     hierarchy order), with canvas-group alpha and blocking and mask clipping applied.
// The back end draws the draw list and supplies text metrics and sprite sizes; the scene never calls it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextMetrics.h"

namespace qiv {

class Canvas;
class Graphic;
class Image;
class RawImage;
class Text;
class InputState;
class EventSystem;
class LayoutSystem;

struct DrawItem {
    enum class Kind { Image, RawImage, Text, Other };
    Kind kind = Kind::Other;
    const Graphic* graphic = nullptr;
    const Image* image = nullptr;        // set for Kind::Image
    const RawImage* rawImage = nullptr;  // set for Kind::RawImage
    const Text* text = nullptr;          // set for Kind::Text
    Affine2D world;                      // the graphic's local space to screen pixels (y up)
    Rect rect;                           // the graphic's rect in its local space
    Color color;                         // the graphic's colour times its tint and canvas-group alpha
    float groupAlpha = 1;
    bool clipped = false;  // when set, draw only inside clip (screen pixels)
    Rect clip;
    int sortingOrder = 0;
};
using DrawList = std::vector<DrawItem>;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
};

class UISystem : public EngineSystem {
  public:
    UISystem();
    ~UISystem() override;
    static UISystem& Get();

    // Screen size in pixels.
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);

    TextMetrics& textMetrics() { return *metrics_; }
    void SetTextMetrics(std::shared_ptr<TextMetrics> metrics);
    std::uint64_t metricsVersion() const { return metricsVersion_; }

    // Where sprite sizes come from (the asset loader or the back end); none headless by default.
    using SpriteSizeSource = std::function<bool(const std::string& path, Vec2& size)>;
    void SetSpriteSizeSource(SpriteSizeSource source) { spriteSizes_ = std::move(source); }
    bool SpriteSize(const std::string& path, Vec2& size) const;

    // Root canvases.
    void RegisterCanvas(Canvas* c);
    void UnregisterCanvas(Canvas* c);
    void FitCanvases();

    // Drawing order and hit tests over the current scene.
    void BuildDrawList(DrawList& out);
    // Every ray-cast target under the point, topmost first; blocked and clipped ones left out.
    void RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out);
    GameObject* Raycast(Vec2 screenPoint);

    InputState& input() { return *input_; }
    EventSystem& eventSystem() { return *events_; }
    LayoutSystem& layout() { return *layout_; }

    void PreUpdate() override;
    void AfterLateUpdate() override;

  private:
    struct Entry {
        Graphic* graphic;
        Affine2D world;
        Rect rect;
        float alpha;
        bool blocks;
        bool draws;
        bool hasClip;
        Rect clip;
    };
    struct Batch {
        int order;
    };
    struct WalkState {
        Affine2D world;
        Vec2 size;
        Vec2 pivot;
        float alpha;
        bool blocks;
        bool hasClip;
        Rect clip;
    };
    void Collect();
    void FindCanvases(GameObject* g);
    void StartBatch(GameObject* g, Canvas* canvas, const WalkState* parent);
    void Walk(GameObject* g, const WalkState& parent, std::size_t batch);

    int screenWidth_ = 1080, screenHeight_ = 1920;
    std::shared_ptr<TextMetrics> metrics_;
    std::uint64_t metricsVersion_ = 0;
    SpriteSizeSource spriteSizes_;
    std::vector<Canvas*> canvases_;
    std::vector<Batch> batches_;
    std::vector<std::vector<Entry>> batchEntries_;
    std::vector<std::size_t> batchOrder_;
    std::unique_ptr<InputState> input_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<LayoutSystem> layout_;
};

}  // namespace qiv
