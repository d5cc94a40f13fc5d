#pragma once
// A stand-in for the phone's host application, used by the desktop player on the android platform.
//
// Answers the requests plausibly: ads are ready, show and then succeed after a short delay; purchases
// succeed; UTC and local time from the device clock; the app version; plugin storage and online configuration
// empty; cloud-data requests "#DEFAULT#" (no cloud copy); the game-debug query "true" when the host is
// logged. Sign-in, sharing, rating, mail, links and vibration are logged only: nothing is run or opened.
// Delayed callbacks are timed on the engine's unscaled clock.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Host.h"

namespace qiv {

struct SimulatedPhoneHostOptions {
    bool logHost = false;        // write each request and answer to the log
    float callbackDelay = 0.5f;  // seconds between the steps of an ad or a purchase
};

class SimulatedPhoneHost : public HostApp, public std::enable_shared_from_this<SimulatedPhoneHost> {
  public:
    using Options = SimulatedPhoneHostOptions;

    explicit SimulatedPhoneHost(Options options = {});
    // Creates one, makes it the host and returns it.
    static std::shared_ptr<SimulatedPhoneHost> Install(Options options = {});

    std::string Invoke(int code, const std::string& text) override;

    // Posts the callbacks that are due at the engine's unscaled time (called each frame).
    void Pump(double now);
    std::size_t scheduled() const { return scheduled_.size(); }
    const Options& options() const { return options_; }

  private:
    std::string Answer(int code, const std::string& text);
    void Schedule(double delay, int code, std::string message);
    void Note(std::string_view what, int code, const std::string& text);

    struct Pending {
        double due;
        std::uint64_t order;
        std::string text;
    };
    Options options_;
    std::vector<Pending> scheduled_;
    std::uint64_t order_ = 0;
};

}  // namespace qiv
