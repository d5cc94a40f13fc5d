/*
 * Raises an event about once a second, sets the frame rate and saves the record when the host
 * reports its home key code. Awake publishes the instance and subscribes to the host callback,
 * Start sets the rate, and Update counts the frame times down.
 */
#include "framework/Qiv_FrameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/template/Registry.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "sdk/QivCode.h"
#include "sdk/QivGameSDK.h"

QIV_REGISTER_COMPONENT(Qiv_FrameManager)

namespace {

// Engine systems are told apart by their type name: the name is unique in the program.
struct FrameManagerSlot : qiv::EngineSystem {
    qiv::WeakRef<Qiv_FrameManager> instance;
};

}  // namespace

Qiv_FrameManager* Qiv_FrameManager::GetInstance() {
    qiv::Engine* engine = qiv::Engine::Live();
    auto* slot = engine ? engine->FindSystem<FrameManagerSlot>() : nullptr;
    return slot ? slot->instance.get() : nullptr;
}

void Qiv_FrameManager::Awake() {
    qiv::Engine::Instance().System<FrameManagerSlot>().instance = this;
    // The listener is static and holds no pointer to this component, so it can still be called
    // after the component is destroyed.
    QivGameSDK::CallBack += QivGameSDK::dgt_callback(&Qiv_FrameManager::SaveOnPause);
}

void Qiv_FrameManager::Start() {
    qiv::Time::SetTargetFrameRate(m_Int_TargetFrameRate);
}

void Qiv_FrameManager::Update() {
    m_Float_RefreshFrequency -= qiv::Time::deltaTime();
    if (m_Float_RefreshFrequency < 0) {
        // Restarts at a full second and drops the overshoot: one frame of three seconds raises one
        // event, not three.
        m_Float_RefreshFrequency = 1;
        Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::SecondUpdate);
    }
}

void Qiv_FrameManager::OnDestroy() {
    qiv::Engine* engine = qiv::Engine::Live();
    auto* slot = engine ? engine->FindSystem<FrameManagerSlot>() : nullptr;
    if (slot && slot->instance.get() == this) slot->instance.reset();
}

void Qiv_FrameManager::SaveOnPause(int type, const std::string&) {
    if (type == QivCode::EV_KEY_HOME) Qiv_LocalData::GetInstance().Save();
}
