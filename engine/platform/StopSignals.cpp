/*
 * Turns SIGTERM and SIGINT into a flag that Raised polls; once set, it stays set.
 */
#include "engine/platform/StopSignals.h"

#include <signal.h>

namespace qiv {
namespace {

// Written in a signal handler, so volatile makes each poll read it afresh.
volatile sig_atomic_t raised = 0;

void OnStop(int) {
    raised = 1;
}

}  // namespace

void StopSignals::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    struct sigaction action {};
    action.sa_handler = OnStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool StopSignals::Raised() {
    return raised != 0;
}

}  // namespace qiv
