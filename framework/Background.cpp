/*
 * Puts numbered pictures on one raw image and lets the rest of the program reach the component
 * that owns it. Awake stores the component in an engine slot and fills an empty image, Start
 * scales the object to the canvas, and OnDestroy clears the slot. Awake and ChangeBackground both
 * load through Show.
 */
#include "framework/Background.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/template/Registry.h"

QIV_REGISTER_COMPONENT(Background)

namespace {

// Engine systems are told apart by their type name: the name is unique in the program.
struct BackgroundSlot : qiv::EngineSystem {
    qiv::WeakRef<Background> instance;
};

// The packaged picture "gameBg/<id>" on the raw image; false (logged) when there is none.
bool Show(qiv::RawImage* image, int id) {
    const std::string path = "gameBg/" + std::to_string(id);
    auto file = qiv::Assets::ResolveSprite(path);
    // Resolved before the image is touched, so a missing file leaves the current texture in place.
    if (!file) {
        qiv::LogError("Background: no picture " + path);
        return false;
    }
    auto texture = std::make_shared<qiv::Texture>();
    texture->path = *file;
    if (image) image->SetTexture(std::move(texture));
    return true;
}


}  // namespace

Background* Background::GetInstance() {
    qiv::Engine* engine = qiv::Engine::Live();
    auto* slot = engine ? engine->FindSystem<BackgroundSlot>() : nullptr;
    return slot ? slot->instance.get() : nullptr;
}

void Background::Awake() {
    qiv::Engine::Instance().System<BackgroundSlot>().instance = this;
    // The scene's own picture is background 0.
    qiv::RawImage* image = m_URImg_Background.get();
    // m_BackgroundId also starts at 0, so ChangeBackground(0) returns early until another number
    // has been chosen.
    if (image && !image->texture()) Show(image, 0);
}

void Background::OnDestroy() {
    qiv::Engine* engine = qiv::Engine::Live();
    auto* slot = engine ? engine->FindSystem<BackgroundSlot>() : nullptr;
    // Only the current holder clears the slot: if another Background woke later and took it, that
    // entry survives.
    if (slot && slot->instance.get() == this) slot->instance.reset();
}


void Background::ChangeBackground(int backgroundId) {
    if (backgroundId == m_BackgroundId) return;
    m_BackgroundId = backgroundId;
    Show(m_URImg_Background.get(), backgroundId);
}

// The larger ratio wins so that neither side falls short: a 1080 x 2400 canvas gives w = 1 and h =
// 1.25, so the scale is 1.25.
float Background::FitScale(float canvasWidth, float canvasHeight) {
    float h = canvasHeight / 1920.0f;
    float w = canvasWidth / 1080.0f;
    if (h < 1 && h < w) {
        w = w / h;
        h = 1;
    } else if (w < 1 && w < h) {
        h = h / w;
        w = 1;
    }
    return std::max(w, h);
}

void Background::Start() {
    // The canvas that holds the screens.
    qiv::GameObject* canvas = qiv::Engine::Instance().Find("Canvas_UIs");
    if (!canvas) {
        qiv::LogWarning("Background: no Canvas_UIs to fit to");
        return;
    }
    qiv::Rect r = canvas->transform().rect();
    float s = FitScale(r.width, r.height);
    transform().SetLocalScale({s, s, 1});
}
