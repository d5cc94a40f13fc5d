#pragma once
// A host for tests: records every call, answers per code or through a function, posts callbacks.
//
//   auto host = ScriptedHost::Install();
//   host->Answer(790, "1700000000");
//   host->AnswerWith(1284, [&](const std::string&) { host->Post(1284, "success"); return ""; });
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Host.h"

namespace qiv {

class ScriptedHost : public HostApp {
  public:
    struct Call {
        int code;
        std::string text;
        bool operator==(const Call&) const = default;
    };
    using Responder = std::function<std::string(const std::string& text)>;

    // Creates one, makes it the host and returns it.
    static std::shared_ptr<ScriptedHost> Install();

    std::string Invoke(int code, const std::string& text) override;

    void Answer(int code, std::string answer);
    void AnswerWith(int code, Responder responder);
    // Answer for codes with no rule (default "").
    void AnswerOthers(std::string answer) { fallback_ = std::move(answer); }
    void Forget(int code);

    // Posts "code,message" through Host::PostCallback (delivered at the next frame).
    void Post(int code, const std::string& message);
    void PostRaw(std::string text);

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<int> Codes() const;
    int Count(int code) const;
    bool Called(int code) const { return Count(code) > 0; }
    // Texts sent with a code, in order.
    std::vector<std::string> TextsOf(int code) const;
    // The last call with a code, or null.
    const Call* Last(int code) const;
    void ClearCalls() { calls_.clear(); }

  private:
    std::vector<Call> calls_;
    std::map<int, Responder> rules_;
    std::string fallback_;
};

}  // namespace qiv
