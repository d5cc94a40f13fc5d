/*
 * Runs the demo screen's moving parts. At start each effect card gets a private material, and
 * every update then writes shader values into those materials from two independent clocks. The
 * toggle handler only changes the flag and clock that the next update reads, while the button
 * handler hands its animation to the tween system. A reference that is null simply turns its part
 * off.
 */
#include "app/player/DemoScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/motion/Tween.h"
#include "engine/template/Registry.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/Material.h"

namespace qiv::player {

QIV_REGISTER_COMPONENT(DemoScreen)

namespace {

// Each card drives its own copy of its material.
void OwnMaterial(Image* image, const char* fallback) {
    if (!image) return;
    image->SetMaterial(image->material() ? image->material()->Clone() : Material::Create(fallback));
}

}  // namespace

void DemoScreen::Awake() {
    OwnMaterial(sweepCard.get(), "WipesLight");
    OwnMaterial(dissolveCard.get(), "Dissolve");
}

void DemoScreen::OnClick_Pulse() {
    ++clicks_;
    if (Text* t = clicksLabel.get()) t->SetText("Clicks: <b>" + std::to_string(clicks_) + "</b>");
    if (Image* img = pulseTarget.get()) {
        GameObject* g = img->gameObject();
        // A click during a running pulse must drop the old tweens before the scale is reset, or
        // they would go on writing the scale alongside the new sequence.
        KillTweens(g, false);
        g->transform().SetLocalScale({1, 1, 1});
        NewSequence(g)
            .Append(DoScale(g, 1.25f, 0.15f).SetEase(Ease::OutQuad))
            .Append(DoScale(g, 1.0f, 0.25f).SetEase(Ease::OutBack));
    }
}

void DemoScreen::OnSweep(bool on) {
    sweeping_ = on;
    sweepClock_ = 0;
}

void DemoScreen::Update() {
    float dt = Time::deltaTime();
    if (Image* card = sweepCard.get(); card && card->material()) {
        sweepClock_ += dt;
        if (sweepClock_ > kSweepWait + kSweepTime) sweepClock_ = 0;
        // Negative during the wait, so the clamp holds t at 0. At clock 2.25, t is 0.25 and the
        // offset is 1.57.
        float t = Clamp01((sweepClock_ - kSweepWait) / kSweepTime);
        const std::shared_ptr<Material>& m = card->material();
        m->SetFloat("_OffsetX", sweeping_ ? Lerp(3.14f, -3.14f, t) : 3.14f);
        m->SetFloat("_Width", 5);
        m->SetFloat("_Brightness", 0.6f);
        m->SetFloat("_Angle", 0.3f);
        m->SetColor("_ChangeColor", Color::White());
    }
    if (Image* card = dissolveCard.get(); card && card->material()) {
        dissolveClock_ += dt;
        // With the 2.5 s cycle, clock 1.875 gives t = 0.5 and an amount of 0.6.
        if (dissolveClock_ > kDissolveTime) dissolveClock_ = 0;
        // Whole for the first half of the cycle, then dissolving away.
        float t = Clamp01((dissolveClock_ - kDissolveTime / 2) / (kDissolveTime / 2));
        card->material()->SetFloat("_DissolveAmount", Lerp(-0.3f, 1.5f, t));
    }
}

GameObject* OpenDemoScreen() {
    GameObject* g = TemplateCache::Get().Instantiate(DemoScreen::kTemplate);
    if (!g) LogError(std::string("demo: the screen template ") + DemoScreen::kTemplate + " is missing");
    return g;
}

}  // namespace qiv::player
