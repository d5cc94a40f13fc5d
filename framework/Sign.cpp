/*
 * Runs the boot: it starts the SDK, fades in, loads the screen templates behind a progress bar,
 * registers an instance of each, and opens the start screen. Start leads to StartLoading, Update
 * follows the requests, and InstantiateScreens ends the loading. Opening waits for two flags,
 * screens made and sign-in settled, which can be set in either order; CheckLoadingSuccess is
 * called after each and acts once both are true.
 */
#include "framework/Sign.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/template/Registry.h"
#include "engine/ui/TweenUI.h"
#include "framework/Qiv_Component_UI.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Qiv_UIHelper.h"
#include "framework/Tool.h"
#include "sdk/QivCode.h"
#include "sdk/QivGameSDK.h"

QIV_REGISTER_COMPONENT(Sign)

using E_UIType = Qiv_UIHelper::E_UIType;

namespace {

// The boot's host call, owned by the running engine so a test's script ends with it.
struct SignHost : qiv::EngineSystem {
    Sign::HostInvoke invoke = nullptr;
};

// A function set through SetHostInvoke takes the place of the SDK call; null goes back to the SDK.
std::string CallHost(int type, const std::string& msg) {
    Sign::HostInvoke invoke = qiv::Engine::Instance().System<SignHost>().invoke;
    return invoke ? invoke(type, msg) : QivGameSDK::Invoke(type, msg);
}

// Adding and removing both build the delegate here, so the removal names the same method and
// object.
QivGameSDK::dgt_callback ConflictListener(Sign* sign) {
    return QivGameSDK::dgt_callback::Bind<&Sign::AUTO_STORAGE_CONFLICT>(sign);
}

}  // namespace

void Sign::SetHostInvoke(HostInvoke invoke) {
    qiv::Engine::Instance().System<SignHost>().invoke = invoke;
}

void Sign::Start() {
    const qiv::RuntimePlatform platform = qiv::Platform::Current();
    // The record is always loaded before the SDK starts.
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    // With a stored sign-in the flag starts false, and the conflict callback or the timeout sets
    // it later.
    m_Bool_LoginSuccess = !data.m_Bool_IosIsLogin;
    QivGameSDK::Init(Qiv_LocalData::STR_SAVE_KEY, "");
    if (data.m_Bool_IosIsLogin && platform == qiv::RuntimePlatform::IPhonePlayer) {
        QivGameSDK::CallBack += ConflictListener(this);
        listening_ = true;
    }
    // Android never waits for the cloud answer.
    if (platform == qiv::RuntimePlatform::Android) m_Bool_LoginSuccess = true;

    Tool::IE_WaitFrameFunc(this, [this] {
        qiv::CanvasGroup* group = canvasGroup.get();
        if (!group) {
            qiv::LogError("Sign: no canvas group; loading without the fade");
            StartLoading();
            return;
        }
        // The callback holds this object weakly, because the fade may complete after it is gone.
        qiv::DoFade(group, 1, 0.5f).OnComplete([self = qiv::WeakRef<Sign>(this)] {
            if (Sign* sign = self.get()) Tool::IE_WaitFrameFunc(sign, [sign] { sign->StartLoading(); });
        });
    });
}

void Sign::StartLoading() {
    if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance())
        sound->Init();
    else
        qiv::LogError("Sign: no sound player in the scene");
    resourceRequests.clear();
    for (int type = 1; type <= SCREEN_COUNT; ++type)
        resourceRequests.push_back(
            qiv::TemplateCache::Get().LoadAsync(Qiv_UIHelper::GetTemplatePath(static_cast<E_UIType>(type))));
}

void Sign::Update() {
    // The list is empty before StartLoading and again after InstantiateScreens, so the screens are
    // made once.
    if (resourceRequests.empty()) return;
    const float n = static_cast<float>(resourceRequests.size());
    float sum = 0;
    bool allDone = true;
    for (const auto& request : resourceRequests) {
        if (request->isDone()) {
            sum += 1 / n;
        } else {
            // With four requests, two done, one halfway and one at zero, the sum is 0.25 + 0.25 +
            // 0.125 = 0.625.
            sum += request->progress() / n;
            allDone = false;
        }
    }
    // Adding 1/n repeatedly can end slightly below 1, so finished loads use the full width
    // directly.
    const float target = allDone ? PROGRESS_WIDTH : sum * PROGRESS_WIDTH;
    qiv::GameObject* bar = loadPregressRTrans.get();
    if (!bar) {
        qiv::LogError("Sign: no progress bar; the screens are made at once");
        InstantiateScreens();
        return;
    }
    const float width = bar->transform().sizeDelta().x;
    const float maxStep = PROGRESS_MAX_STEP * PROGRESS_WIDTH;
    // Limits the bar's change per frame in both directions, so it runs up gradually even when the
    // loads finish at once.
    const float next = width + std::clamp(target - width, -maxStep, maxStep);
    bar->transform().SetSizeDelta({next, PROGRESS_HEIGHT});
    if (next >= PROGRESS_DONE_WIDTH) InstantiateScreens();
}

void Sign::InstantiateScreens() {
    Qiv_Manager_UI& manager = Qiv_Manager_UI::GetInstance();
    for (std::size_t i = 0; i < resourceRequests.size(); ++i) {
        // The requests were queued from type 1 upwards, so index 0 is type 1.
        const auto type = static_cast<E_UIType>(i + 1);
        qiv::GameObject* prototype = resourceRequests[i]->Get();
        // The tutorial is made anew at each of its openings; its template is ready for the first.
        if (type == E_UIType::GameGuide) continue;
        qiv::GameObject* screen =
            prototype ? qiv::GameObject::Instantiate(prototype, manager.m_Canvas_UIs.get()) : nullptr;
        Qiv_Component_UI* component = screen ? screen->GetComponent<Qiv_Component_UI>() : nullptr;
        if (!component) {
            qiv::LogError("Sign: the template \"" + resourceRequests[i]->path() +
                          (screen ? "\" has no Qiv_Component_UI" : "\" is missing"));
            // A screen that can't be made is logged and left unregistered; the boot goes on with
            // the others.
            continue;
        }
        manager.Register(type, component);
    }
    resourceRequests.clear();
    m_Bool_LoadResSuccess = true;
    // When no sign-in is pending, the first check opens the start screen after 1 s. Otherwise the
    // second call stops waiting at 2 s.
    Tool::IE_DelayTimeFunc(this, 1, [this] { CheckLoadingSuccess(); });
    Tool::IE_DelayTimeFunc(this, 2, [this] { SignInTimeout(); });
}

void Sign::SignInTimeout() {
    if (m_Bool_LoginSuccess) return;
    m_Bool_LoginSuccess = true;
    StopListening();
    CheckLoadingSuccess();
}

void Sign::CheckLoadingSuccess() {
    // An answer that arrives during loading returns here, and the check 1 s after the screens are
    // made picks it up.
    if (!m_Bool_LoadResSuccess || !m_Bool_LoginSuccess) return;
    // Its pending routines end with it, so the start screen opens once.
    gameObject()->SetActive(false);
    Qiv_FrameManager* frame = Qiv_FrameManager::GetInstance();
    // Without a frame manager to name the start screen, the login screen opens.
    const E_UIType start = frame ? frame->E_StartUIType : E_UIType::Login;
    Qiv_Manager_UI::GetInstance().OpenUI(start, Qiv_Manager_UI::E_UIKinds::UI, {});
    if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayBGaudio("BGM_Menu");
    char line[160];
    std::snprintf(line, sizeof line, "Sign: start screen %s open at frame %d, %.3f s",
                  Qiv_UIHelper::GetName(start).c_str(), qiv::Time::frameCount(), qiv::Time::time());
    qiv::LogInfo(line);
}

void Sign::AUTO_STORAGE_CONFLICT(int type, const std::string& msg) {
    if (type != QivCode::EV_AUTO_STORAGE_CONFLICT) return;
    m_Bool_LoginSuccess = true;
    // Removed before the host calls below, so an event they raise can't enter this method again.
    StopListening();
    if (msg == "true" || msg.empty()) {
        const std::string cloud = CallHost(QivCode::ACCOUNT_GET_CONFLICT_DATA, Qiv_LocalData::STR_SAVE_KEY);
        // The cloud copy is considered before the save, and the host gets its answer only after
        // the record is saved.
        Qiv_LocalData::TakeCloudCopyIfNewer(cloud);
        Qiv_LocalData::GetInstance().Save();
        CallHost(QivCode::ACCOUNT_CHOOSE_DATA, "true");
    }
    CheckLoadingSuccess();
}

void Sign::StopListening() {
    // The conflict answer, the timeout and the destruction all call this; the flag makes the later
    // calls do nothing.
    if (!listening_) return;
    listening_ = false;
    QivGameSDK::CallBack -= ConflictListener(this);
}

void Sign::OnDestroy() {
    // The SDK's callback list is static and outlives this object, so a listener left in it would
    // point to a destroyed one.
    StopListening();
}
