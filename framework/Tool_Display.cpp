/*
 * Sets the opacity of a widget tree and runs the coin flight that pays an amount into a counter.
 * Start computes the shares and puts them in a shared Flight, and the routine Fly then spawns the
 * coins and launches them, last spawned first. Launch gives each coin its own tween sequence,
 * which calls Land one move before the end and Arrive at the end. Between them these raise the
 * counter, and for the reserve Finish schedules the completion. Routine and coin callbacks share
 * the Flight, so it outlives a stopped routine while coins are still in the air.
 */
#include "framework/Tool_Display.h"

#include <charconv>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Particles.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/TweenUI.h"
#include "framework/Qiv_Component_UI.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"

namespace {

using qiv::GameObject;
using qiv::WeakRef;

// Number of moves in one coin's path, so a flight lasts kPoints times the move duration: 0.045 s
// per move makes 0.9 s.
constexpr int kPoints = 20;

// One flight's shared state, held by its routine and by the callbacks of its coins.
struct Flight {
    // Selects the reserve variant: drawing order, the "FULL" counter, the pulse of the target and
    // the completion depend on it.
    bool reserve = false;
    // Share times coins plus remainder equals the amount: 250 flies as 20 coins of 12, with 10
    // left over for coin 0.
    int share = 0;
    int remainder = 0;
    int effectOrder = 0;
    float duration = 0;
    qiv::Vec3 target;
    // Target and counter are held weakly because their screen may be destroyed while coins are
    // flying; each use checks them again.
    WeakRef<GameObject> targetImage;
    WeakRef<qiv::Text> counter;
    Tool_Display::Action completion;
    // Spawned coins not launched yet, by spawn index.
    std::vector<WeakRef<GameObject>> waiting;
};

// A decimal integer, the whole text.
std::optional<long long> ParseCounter(const std::string& text) {
    long long v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // The number must span the whole text, so "1,000" is refused rather than read as 1.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

// Adds to the counter's number; "FULL" on the reserve stays, anything else that is not a number stays
// with a warning.
void AddToCounter(const Flight& f, int add) {
    qiv::Text* text = f.counter.get();
    if (!text) return;
    if (f.reserve && text->text() == "FULL") return;
    std::optional<long long> v = ParseCounter(text->text());
    if (!v) {
        qiv::LogWarning("Tool_Display: coin counter \"" + text->text() + "\" is not a number; left as it is");
        return;
    }
    text->SetText(std::to_string(*v + add));
}

// Sorting order of the topmost UI's canvas, or 0 when there is no such UI or its object carries no
// canvas.
int TopCanvasOrder() {
    Qiv_Manager_UI& ui = Qiv_Manager_UI::GetInstance();
    Qiv_Component_UI* top = ui.GetComponentUI(ui.GetTopInUIType());
    qiv::Canvas* canvas = top ? top->gameObject()->GetComponent<qiv::Canvas>() : nullptr;
    return canvas ? canvas->sortingOrder() : 0;
}

// Does nothing when the object is already gone, so several clean-up paths may name the same one.
void Destroy(const WeakRef<GameObject>& g) {
    if (GameObject* o = g.get()) GameObject::Destroy(o);
}

// The "+amount" text at the start, played once and removed on the frame manager.
void ShowAmount(const Flight& f, qiv::Vec3 start, int amount) {
    Qiv_FrameManager* fm = Qiv_FrameManager::GetInstance();
    GameObject* parent = f.targetImage ? f.targetImage->parent() : nullptr;
    if (!fm || !fm->m_Prefab_FlyCoinText || !parent) return;
    GameObject* text = GameObject::Instantiate(fm->m_Prefab_FlyCoinText.get(), parent);
    text->transform().SetPosition(start);
    if (GameObject* label = text->Find("CointText"))
        if (auto* t = label->GetComponent<qiv::Text>()) t->SetText("+" + std::to_string(amount));
    WeakRef<GameObject> ref(text);
    // Passed both as the completion and as the cancel handler, so the text goes away whether the
    // animation finishes or is cut short.
    auto remove = [ref] { Destroy(ref); };
    Tool::PlayAnimarion(fm, text->GetComponent<qiv::Animator>(), "FlyCoinTextIdle", remove, {.onCancel = remove});
}

void Spawn(Flight& f, GameObject* coinTemplate, qiv::Vec3 start, float range) {
    GameObject* target = f.targetImage.get();
    GameObject* parent = target ? target->parent() : nullptr;
    if (!parent || !coinTemplate) {  // gone meanwhile
        // An empty entry keeps the list in step with the spawn index; Launch looks up waiting[k]
        // and skips a slot without a coin.
        f.waiting.emplace_back();
        return;
    }
    GameObject* coin = GameObject::Instantiate(coinTemplate, parent);
    if (!f.reserve) coin->SetSiblingIndex(target->GetSiblingIndex());  // draws below the target
    coin->transform().SetPosition(
        start + qiv::Vec3{qiv::Random::Range(-range, range), qiv::Random::Range(-range, range), 0});
    if (GameObject* img = coin->Find("Img_coin"))
        if (auto* image = img->GetComponent<qiv::Image>()) {
            // The coin starts transparent and at scale zero, then fades in over 0.3 s while
            // growing to 0.8 over 0.5 s.
            image->SetColor({1, 1, 1, 0});
            qiv::DoFade(image, 1, 0.3f).SetRunWhileHidden();
        }
    coin->transform().SetLocalScale({0, 0, 0});
    qiv::DoScale(coin, 0.8f, 0.5f).SetRunWhileHidden();
    f.waiting.emplace_back(coin);
}

// Runs once for each coin that completes its next-to-last move. Sound and counter do not depend on
// the target image, so they still work when it is gone; only the effect and the pulse need it.
void Land(const std::shared_ptr<Flight>& f, int k) {
    GameObject* target = f->targetImage.get();
    Qiv_FrameManager* fm = Qiv_FrameManager::GetInstance();
    if (target && fm && fm->m_Prefab_CoinEffect) {
        GameObject* effect = GameObject::Instantiate(fm->m_Prefab_CoinEffect.get(), target);
        effect->transform().SetLocalPosition({0, 0, 0});
        for (int n = 1; n <= 3; ++n)
            if (GameObject* ps = effect->FindChild("Particle System (" + std::to_string(n) + ")"))
                for (auto& c : ps->components())
                    if (auto* system = dynamic_cast<qiv::ParticleSystem*>(c.get()))
                        system->sortingOrder = f->effectOrder;
        WeakRef<GameObject> ref(effect);
        Tool::IE_DelayTimeFunc(fm, 1.0f, [ref] { Destroy(ref); });
    }
    // Thins out the sound: of 10 coins, those numbered 9, 6, 3 and 0 play it.
    if (k % 3 == 0)
        if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect("pickcoin");
    AddToCounter(*f, f->share);
    if (!target) return;
    // In the plain flight each coin pulses the target, which comes to rest at scale 0.9; in the
    // reserve only every third coin does, and it rests at 1.0.
    if (!f->reserve) {
        qiv::NewSequence(target)
            .SetRunWhileHidden()
            .Append(qiv::DoScale(target, 1.0f, 0.065f))
            .Append(qiv::DoScale(target, 0.9f, 0.065f));
    } else if (k % 3 == 0) {
        qiv::NewSequence(target)
            .SetRunWhileHidden()
            .Append(qiv::DoScale(target, 1.1f, 0.065f))
            .Append(qiv::DoScale(target, 1.0f, 0.065f));
    }
}

// The reserve's completion, 0.5 s later on the frame manager.
void Finish(const Flight& f) {
    // Without a frame manager to run the delay, the completion is called at once instead of being
    // lost.
    if (!f.reserve || !f.completion) return;
    if (Qiv_FrameManager* fm = Qiv_FrameManager::GetInstance())
        Tool::IE_DelayTimeFunc(fm, 0.5f, f.completion);
    else
        f.completion();
}

void Arrive(const std::shared_ptr<Flight>& f, int k, const WeakRef<GameObject>& coin) {
    // Coins leave in descending order and fly equally long, so coin 0 is the last to arrive. That
    // makes it the place for the remainder and the completion.
    if (k == 0) {
        AddToCounter(*f, f->remainder);
        Finish(*f);
    }
    Destroy(coin);
}

void Launch(const std::shared_ptr<Flight>& f, int k) {
    WeakRef<GameObject> ref = f->waiting[static_cast<std::size_t>(k)];
    // The slot is cleared before the flight starts: Leftovers destroys whatever is still listed,
    // and a coin in the air must not be among it.
    f->waiting[static_cast<std::size_t>(k)].reset();
    GameObject* coin = ref.get();
    if (!coin) return;

    // A spinning coin spins whole loops for the flight's length, then stops.
    WeakRef<qiv::Animator> anim(coin->GetComponent<qiv::Animator>());
    float spinFor = 0;
    if (qiv::Animator* a = anim.get()) {
        // With a 0.4 s clip and a 0.9 s flight, two whole loops fit and the spin stops after 0.8
        // s. A clip of length zero gives no loops and avoids the division.
        const float clip = a->GetCurrentStateInfo().length;
        const int loops = clip > 0 ? static_cast<int>(f->duration * kPoints / clip) : 0;
        spinFor = clip * static_cast<float>(loops);
        a->SetEnabled(true);
    }

    const qiv::Vec3 s = coin->transform().position();
    const qiv::Vec3 e = f->target;
    // The random divisor places the control point between halfway (2) and the full horizontal
    // distance (1), so the coins spread over different curves. From x 0 to x 300 it lies between
    // 150 and 300.
    const float q = qiv::Random::Range(1.0f, 2.0f);
    const qiv::Vec3 control{(e.x - s.x) / q + s.x, s.y + (e.y - s.y) * 0.5f, s.z};
    const std::vector<qiv::Vec3> points = Tool::GetBeizerList(s, control, e, kPoints);

    qiv::Sequence seq = qiv::NewSequence(coin);
    seq.SetRunWhileHidden().SetEase(qiv::Ease::InOutQuad);
    for (int i = 0; i < kPoints; ++i) {
        seq.Append(qiv::DoMove(coin, points[static_cast<std::size_t>(i)], f->duration));
        // Lands after move 19 of 20, so effect and counter react one move before the coin is
        // removed.
        if (i == kPoints - 2) seq.AppendCallback([f, k] { Land(f, k); });
    }
    seq.AppendCallback([f, k, ref] { Arrive(f, k, ref); });
    if (anim) {
        // Kept behind a shared pointer because the callback is not mutable and has to add up time
        // across calls.
        auto timer = std::make_shared<float>(0);
        seq.OnUpdate([anim, timer, spinFor] {
            qiv::Animator* a = anim.get();
            if (!a || !a->enabled()) return;
            *timer += qiv::Time::deltaTime();
            if (*timer > spinFor) a->SetEnabled(false);
        });
    }
}

// Removes the coins that were spawned but never launched (the flight stopped with its object).
struct Leftovers {
    std::shared_ptr<Flight> flight;
    // Runs when the routine ends by itself and also when its frame is destroyed early. After a
    // full run Launch has cleared each slot, so nothing is left to remove.
    ~Leftovers() {
        for (auto& c : flight->waiting) Destroy(c);
    }
};

// The parameters are values or weak references because the routine goes on after Start has
// returned, and the template may vanish during any wait.
qiv::Routine Fly(std::shared_ptr<Flight> f, int n, WeakRef<GameObject> coinTemplate, qiv::Vec3 start,
                 float range, int amount) {
    Leftovers leftovers{f};
    ShowAmount(*f, start, amount);
    if (!coinTemplate || !f->targetImage || !f->targetImage->parent()) {
        // Nothing can fly: the counter and the completion still get what the flight would have given.
        qiv::LogWarning("Tool_Display: no coin template or no target image; the amount is shown at once");
        AddToCounter(*f, amount);
        Finish(*f);
        co_return;
    }
    for (int i = 0; i < n; ++i) {
        co_await qiv::Seconds(0.01f);
        Spawn(*f, coinTemplate.get(), start, range);
    }
    co_await qiv::Seconds(0.2f);
    // For 20 coins the waits add up to about 0.2 s of spawning, a pause of 0.2 s and 0.6 s of
    // launching.
    for (int k = n - 1; k >= 0; --k) {
        co_await qiv::Seconds(0.03f);
        Launch(f, k);
    }
}

// An ordinary function rather than a routine, so the shares and the effect order are fixed at the
// call, from the UI that is on top at that moment.
qiv::Routine Start(bool reserve, qiv::GameObject* coinTemplate, qiv::Vec3 startPosition,
                   qiv::Vec3 targetPosition, qiv::Transform* targetCoinImage, qiv::Text* counterText, int amount,
                   Tool_Display::Action completion, float range, float duration) {
    auto f = std::make_shared<Flight>();
    const int n = Tool_Display::FlyCoinCount(amount);
    f->reserve = reserve;
    // FlyCoinCount returns at least 10, so this never divides by zero.
    f->share = amount / n;
    f->remainder = amount % n;
    f->effectOrder = TopCanvasOrder() + 4;
    f->duration = duration;
    f->target = targetPosition;
    f->targetImage = targetCoinImage ? targetCoinImage->gameObject() : nullptr;
    f->counter = counterText;
    f->completion = std::move(completion);
    return Fly(f, n, coinTemplate, startPosition, range, amount);
}

}  // namespace

void Tool_Display::SetOpacity(qiv::GameObject* gameObject, float opacity) {
    if (!gameObject) return;
    std::vector<qiv::Graphic*> graphics;
    gameObject->GetComponentsInChildren<qiv::Graphic>(graphics, false);
    for (qiv::Graphic* g : graphics)
        if (g->isActiveAndEnabled()) g->SetAlpha(opacity);
}

// The limits are inclusive: 100 gives 10 coins and 101 gives 20. Zero and negative amounts also
// give 10, and Start relies on the result being above zero.
int Tool_Display::FlyCoinCount(int amount) {
    if (amount <= 100) return 10;
    if (amount <= 550) return 20;
    if (amount <= 5000) return 30;
    if (amount <= 10000) return 40;
    return 50;
}

qiv::Routine Tool_Display::PlayFlyCoin(int, qiv::GameObject* coinTemplate, qiv::Vec3 startPosition,
                                       qiv::Vec3 targetPosition, qiv::Transform* targetCoinImage,
                                       qiv::Text* counterText, int amount, float range, float duration) {
    // Passes an empty completion, since Finish runs one only for the reserve.
    return Start(false, coinTemplate, startPosition, targetPosition, targetCoinImage, counterText, amount, {},
                 range, duration);
}

qiv::Routine Tool_Display::PlayFlyCoinByCoinsReserve(int, qiv::GameObject* coinTemplate, qiv::Vec3 startPosition,
                                                     qiv::Vec3 targetPosition, qiv::Transform* targetCoinImage,
                                                     qiv::Text* counterText, int amount, Action completion,
                                                     float range, float duration) {
    return Start(true, coinTemplate, startPosition, targetPosition, targetCoinImage, counterText, amount,
                 std::move(completion), range, duration);
}
