#include "framework/PurchaseMask.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/motion/Routine.h"
#include "framework/Canvas_Mask.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Tool.h"

namespace {

// The purchase in flight, kept with the running engine (a reset forgets it).
struct PurchaseWait : qiv::EngineSystem {
    std::uint64_t wait = 0;  // each raise is one wait; a time-out acts only on the latest
    bool answerDue = false;  // requested, not answered
    bool holding = false;    // the SDK reason is still this purchase's (not timed out)
};

PurchaseWait& Wait() {
    return qiv::Engine::Instance().System<PurchaseWait>();
}

}  // namespace

bool PurchaseMask::Raise() {
    PurchaseWait& w = Wait();
    if (w.answerDue) {
        qiv::LogWarning("PurchaseMask: an earlier purchase has not been answered; this one is not started");
        return false;
    }
    Tool::SetCanClick(Canvas_Mask::E_MaskType::SDK, false);
    const std::uint64_t wait = ++w.wait;
    w.answerDue = true;
    w.holding = true;
    Qiv_FrameManager* fm = Qiv_FrameManager::GetInstance();
    if (!fm) return true;
    qiv::Routines().Delay(
        fm->gameObject(), TIMEOUT_SECONDS,
        [wait] {
            PurchaseWait& w = Wait();
            if (!w.holding || wait != w.wait) return;
            w.holding = false;
            qiv::LogWarning("PurchaseMask: the store has not answered for 60 s; input is released, the purchase "
                            "stays pending");
            Tool::SetCanClick(Canvas_Mask::E_MaskType::SDK, true);
        },
        true);
    return true;
}

void PurchaseMask::Lift() {
    PurchaseWait& w = Wait();
    w.answerDue = false;
    if (!w.holding) return;
    w.holding = false;
    Tool::SetCanClick(Canvas_Mask::E_MaskType::SDK, true);
}

bool PurchaseMask::Waiting() {
    return Wait().answerDue;
}
