#pragma once
// The loading screen of the start scene and the boot of the game. Before its first frame it loads the save
// record, starts the SDK and, on the iPhone player for a signed-in player, listens for the host's automatic
// cloud-conflict answer (code 272). Then it fades in, starts the sound player, loads every screen template
// behind the progress bar, makes each screen once into the screen manager's registry (the tutorial excepted)
// and opens the start screen with the menu music one second after the bar is full. A signed-in player waits
// for the conflict answer at most two seconds after the bar is full.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/template/Fields.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/CanvasGroup.h"

class Sign : public qiv::Component {
    QIV_COMPONENT(Sign)

  public:
    // Largest step of the bar per frame, as a fraction of its full width.
    static constexpr float PROGRESS_MAX_STEP = 0.02f;
    // The bar's full width and height in canvas units, and the width at which it counts as full.
    static constexpr float PROGRESS_WIDTH = 580;
    static constexpr float PROGRESS_HEIGHT = 25;
    static constexpr float PROGRESS_DONE_WIDTH = 579;
    // The screen types whose templates are loaded: 1 to 39.
    static constexpr int SCREEN_COUNT = 39;

    // Scene values: the loading screen's group (faded to 1) and the bar's fill (its width is the progress).
    qiv::WeakRef<qiv::CanvasGroup> canvasGroup;
    qiv::WeakRef<qiv::GameObject> loadPregressRTrans;

    bool m_Bool_LoadResSuccess = false;
    bool m_Bool_LoginSuccess = false;
    // One request per screen type, in type order; empty while nothing is loading.
    std::vector<std::shared_ptr<qiv::TemplateRequest>> resourceRequests;

    // Opens the start screen once the screens are made and no sign-in wait is pending.
    void CheckLoadingSuccess();
    // The host-callback listener for the automatic cloud-conflict answer (code 272; other codes ignored).
    void AUTO_STORAGE_CONFLICT(int type, const std::string& msg);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The host call the boot uses for the conflict exchange (tests replace it; null restores the bridge).
    using HostInvoke = std::string (*)(int type, const std::string& msg);
    static void SetHostInvoke(HostInvoke invoke);

    QIV_FIELDS(Sign, canvasGroup, loadPregressRTrans)

  private:
    void StartLoading();
    void InstantiateScreens();
    void SignInTimeout();
    void StopListening();
    bool listening_ = false;
};
