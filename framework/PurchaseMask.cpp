#include "framework/PurchaseMask.h"

#include "engine/core/Log.h"
#include "engine/motion/Routine.h"
#include "framework/Canvas_Mask.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Tool.h"

namespace {

// Each raise is one wait; a time-out lifts only the wait that is still the latest and unanswered.
std::uint64_t g_Wait = 0;
bool g_Waiting = false;

}  // namespace

void PurchaseMask::Raise() {
    Tool::SetCanClick(Canvas_Mask::E_MaskType::SDK, false);
    const std::uint64_t wait = ++g_Wait;
    g_Waiting = true;
    Qiv_FrameManager* fm = Qiv_FrameManager::GetInstance();
    if (!fm) return;
    qiv::Routines().Delay(
        fm->gameObject(), TIMEOUT_SECONDS,
        [wait] {
            if (!g_Waiting || wait != g_Wait) return;
            g_Waiting = false;
            qiv::LogWarning("PurchaseMask: the store has not answered for 60 s; input is released, the purchase "
                            "stays pending");
            Tool::SetCanClick(Canvas_Mask::E_MaskType::SDK, true);
        },
        true);
}

void PurchaseMask::Lift() {
    g_Waiting = false;
    Tool::SetCanClick(Canvas_Mask::E_MaskType::SDK, true);
}
