/*
 * Records each request in calls_ and answers it from rules_, or with fallback_ when the code has
 * no rule. Codes, Count, TextsOf and Last read that record, while Post and PostRaw go the other
 * way, through Host.
 */
#include "engine/platform/ScriptedHost.h"

namespace qiv {

std::shared_ptr<ScriptedHost> ScriptedHost::Install() {
    auto host = std::make_shared<ScriptedHost>();
    Host::Set(host);
    return host;
}

std::string ScriptedHost::Invoke(int code, const std::string& text) {
    calls_.push_back({code, text});
    auto it = rules_.find(code);
    if (it == rules_.end()) return fallback_;
    // Without the copy, a responder that calls AnswerWith or Forget for its own code would destroy
    // the function while it runs.
    Responder responder = it->second;  // the responder may change the rules
    return responder(text);
}

void ScriptedHost::Answer(int code, std::string answer) {
    rules_[code] = [answer = std::move(answer)](const std::string&) { return answer; };
}

void ScriptedHost::AnswerWith(int code, Responder responder) {
    rules_[code] = std::move(responder);
}

void ScriptedHost::Forget(int code) {
    rules_.erase(code);
}

void ScriptedHost::Post(int code, const std::string& message) {
    Host::PostCallback(std::to_string(code) + "," + message);
}

void ScriptedHost::PostRaw(std::string text) {
    Host::PostCallback(std::move(text));
}

std::vector<int> ScriptedHost::Codes() const {
    std::vector<int> out;
    for (const auto& c : calls_) out.push_back(c.code);
    return out;
}

int ScriptedHost::Count(int code) const {
    int n = 0;
    for (const auto& c : calls_) n += c.code == code;
    return n;
}

std::vector<std::string> ScriptedHost::TextsOf(int code) const {
    std::vector<std::string> out;
    for (const auto& c : calls_)
        if (c.code == code) out.push_back(c.text);
    return out;
}

// The pointer aims into calls_, so use it before the next Invoke or ClearCalls, which can
// invalidate it.
const ScriptedHost::Call* ScriptedHost::Last(int code) const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->code == code) return &*it;
    return nullptr;
}

}  // namespace qiv
