/*
 * Boots the menu scene, puts a scripted host behind the SDK and turns what happens next into short
 * strings a test can compare. Pop-up events gather in a list through registered listeners, while
 * grants and spends are read back from the analytics calls the host recorded. Both readers empty
 * what they read, so each result covers the time since the previous read.
 */
#pragma once
// The start scene with the reward pop-ups mounted from their shipped templates and the SDK started on a
// scripted Android phone with the shipped strategy (every rewarded-video node has a video item; a test may
// change the strategy). Logs the events the pop-ups fire and the grants and spends reported to analytics.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Assets.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Canvas_Mask.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_Manager_Event.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivInternalCode.h"
#include "sdk/QivOPStrategy.h"
#include "support/MenuHarness.h"

namespace qiv::test {

struct RewardHarness {
    using E_EventId = Qiv_EventHelper::E_EventId;

    // Members initialize in declaration order: the engine is reset and the scene loaded here
    // before the host below is installed.
    MenuHarness h;
    std::shared_ptr<ScriptedHost> host = ScriptedHost::Install();
    std::vector<std::string> events;

    explicit RewardHarness(Qiv_LocalData record = MenuHarness::NewRecord())
        : h(RuntimePlatform::Android, std::move(record)) {
        // Set before Init, so the video answer is already in place when the SDK starts.
        host->Answer(QivInternalCode::AD_V_HAS, "true");
        GameObject* sdk = Engine::Instance().Find("QivGameSDK");
        if (!sdk->GetComponent<QivGameSDK>()) sdk->AddComponent<QivGameSDK>();
        QivGameSDK::Init("a0", "");
        GameObject* listener = GameObject::Create("EventLog");
        const std::pair<E_EventId, const char*> logged[] = {
            {E_EventId::FlyCoin, "FlyCoin"},
            {E_EventId::FlyHint, "FlyHint"},
            {E_EventId::FlyLuckyLetter, "FlyLuckyLetter"},
            {E_EventId::ReceiveLevelChest, "ReceiveLevelChest"},
            {E_EventId::ReceiveWordLevel, "ReceiveWordLevel"},
            {E_EventId::ReceiveLevelBagRewards, "ReceiveLevelBagRewards"},
            {E_EventId::ReceiveWordSearchChest, "ReceiveWordSearchChest"},
            {E_EventId::UseAimer, "UseAimer"}};
        // The name is copied into each listener, as the loop's binding ends with its iteration.
        for (auto [id, name] : logged)
            Qiv_Manager_Event::GetInstance().Register(id, listener, [this, name = std::string(name)](const ValueList& a) {
                std::string text = name;
                for (const Value& v : a) text += " " + v.Describe();
                events.push_back(text);
            });
        // Drops the calls made during startup, so the first TakeGrants reports only what the test
        // caused.
        host->ClearCalls();
    }

    // The strategy with the node's item restyled ("" removes the node's rules): no video there.
    static void RestyleNode(const std::string& node, const std::string& style) {
        // Starts from the packaged text each time, so a second call discards the first one's
        // change.
        nlohmann::json doc = nlohmann::json::parse(Assets::LoadText(QivOPStrategy::PACKAGED_PATH).value_or("{}"));
        if (style.empty()) {
            auto& nodes = doc["OPSNODE"];
            // No increment in the header: erase already returns the following row, and adding one
            // there would skip it.
            for (auto it = nodes.begin(); it != nodes.end();)
                it = (*it)["NODE"] == node ? nodes.erase(it) : it + 1;
        } else {
            // An item matches by its own NODE or by ID: for node "v_abc", substr(2) gives "abc",
            // so "video_abc" is restyled.
            for (auto& item : doc["OPSITEMLIST"])
                if (item.value("NODE", "") == node || item.value("ID", "") == "video_" + node.substr(2))
                    item["STYLE"] = style;
        }
        QivOPStrategy::Instance().Load(doc.dump());
    }

    // "resGet <reason> <kind> <count>" / "resUse ..." of each resource report since the last call.
    std::string TakeGrants() {
        std::string out;
        for (const auto& text : host->TextsOf(QivInternalCode::GA_EVENT)) {
            auto j = nlohmann::json::parse(text);
            const std::string id = j.value("event_id", "");
            if (id != "resGet" && id != "resUse") continue;
            out += (out.empty() ? "" : ", ") + id + " " + j.value("node", "") + " " + j.value("type", "") + " " +
                   j.value("value", "");
        }
        // Events skipped above are dropped too, so a derived harness reading the same GA_EVENT
        // calls must do so before this.
        host->ClearCalls();
        return out;
    }
    // Entries keep firing order, including those a derived harness pushes into the same list.
    std::string TakeEvents() {
        std::string out;
        for (auto& e : events) out += (out.empty() ? "" : ", ") + e;
        events.clear();
        return out;
    }
    // Answers the rewarded video now showing.
    void AnswerVideo(const char* answer) {
        host->Post(QivInternalCode::AD_V_SHOW, answer);
        h.Frames(2);
    }
    static bool Mask(Canvas_Mask::E_MaskType reason) {
        return Qiv_FrameManager::GetInstance()->m_Script_Mask->IsSet(reason);
    }
    static std::string TextAt(GameObject* root, const std::string& path) {
        GameObject* g = root ? root->Find(path) : nullptr;
        Text* t = g ? g->GetComponent<Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    static std::string SpriteAt(GameObject* root, const std::string& path) {
        GameObject* g = root ? root->Find(path) : nullptr;
        Image* i = g ? g->GetComponent<Image>() : nullptr;
        return i ? i->sprite() : "<none>";
    }
    // False also when the path is missing or only a parent is inactive.
    static bool ActiveAt(GameObject* root, const std::string& path) {
        GameObject* g = root ? root->Find(path) : nullptr;
        return g && g->activeInHierarchy();
    }
};

}  // namespace qiv::test
