#pragma once
// SIGTERM and SIGINT as a request to stop: once installed, either signal only sets a flag that a frame loop
// reads, so the run ends through its usual pause, quit and final save.
namespace qiv {

class StopSignals {
  public:
    // Installs the handlers (once per process).
    static void Install();
    // A stop signal arrived since Install.
    static bool Raised();
};

}  // namespace qiv
