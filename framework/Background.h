#pragma once
// The shared full-screen picture behind every screen. Full screens choose it by number: "gameBg/" followed by
// the number; the scene's own picture counts as background 0. Before its first frame it scales itself to
// cover the screens' canvas.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/template/Fields.h"
#include "engine/ui/RawImage.h"

class Background : public qiv::Component {
    QIV_COMPONENT(Background)

  public:
    // Scene value.
    qiv::WeakRef<qiv::RawImage> m_URImg_Background;
    // The number of the background shown.
    std::int32_t m_BackgroundId = 0;

    // The instance, or null until the object is created.
    static Background* GetInstance();

    // Shows "gameBg/<id>" unless that number is already shown. A missing picture is logged and the shown
    // one stays.
    void ChangeBackground(int backgroundId);

    // The uniform scale that makes a 1080 x 1920 picture cover a canvas of the given size.
    static float FitScale(float canvasWidth, float canvasHeight);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    QIV_FIELDS(Background, m_URImg_Background)
};
