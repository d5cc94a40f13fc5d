#pragma once
// The player's demo screen ("Demo/Canvas_Demo"): an image, a grey image, a filled image, rich text, a light
// sweep and a dissolving card, a button that runs a tween, a toggle and a scroll view. It shows what the
// back end draws while the game has no screens of its own, and the pixel tests and the benchmark use it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/template/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qiv::player {

class DemoScreen : public Component {
    QIV_COMPONENT(DemoScreen)
  public:
    WeakRef<Image> pulseTarget;
    WeakRef<Text> clicksLabel;
    WeakRef<Image> sweepCard;
    WeakRef<Image> dissolveCard;
    QIV_FIELDS(DemoScreen, pulseTarget, clicksLabel, sweepCard, dissolveCard)

    // Bound in the template.
    void OnClick_Pulse();
    void OnSweep(bool on);
    QIV_HANDLERS(DemoScreen, OnClick_Pulse, OnSweep)

    int clicks() const { return clicks_; }
    bool sweeping() const { return sweeping_; }

    void Awake() override;
    void Update() override;

    static constexpr const char* kTemplate = "Demo/Canvas_Demo";
    // Light sweep cycle (wait, then sweep) and dissolve cycle, in seconds.
    static constexpr float kSweepWait = 2, kSweepTime = 1, kDissolveTime = 2.5f;

  private:
    int clicks_ = 0;
    bool sweeping_ = true;
    float sweepClock_ = 0, dissolveClock_ = 0;
};

// Instantiates the demo screen as a scene root; null (logged) when its template is missing.
GameObject* OpenDemoScreen();

}  // namespace qiv::player
