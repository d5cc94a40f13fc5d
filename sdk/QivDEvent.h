#pragma once
// The analytics event sender. Every event is a flat JSON object of its own members, the caller's extras and
// the common user fields, sent to the host as GA_EVENT; after each one (on the players) the attribution
// tokens of the strategy whose conditions hold are sent. Also keeps the level timer, net of time in the
// background and in rewarded videos, and the last reported balance of each resource kind ("res_" + kind).
//
//   QivHashtable extras;
//   extras.Set("text_2", "main");
//   QivDEvent::Instance().lvStart(12, extras);
//   QivDEvent::Instance().resGet(QivCResGetFrom::daily, QivCResType::coin, 50, 320);
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "sdk/QivCCanvasType.h"
#include "sdk/QivCResGetFrom.h"
#include "sdk/QivCResType.h"
#include "sdk/QivCResUseTo.h"
#include "sdk/QivUtil.h"

class QivDEvent : public qiv::EngineSystem {
  public:
    // Prefix of the balance preference keys.
    static constexpr const char* USER_I_RES_ = "res_";

    // The sender of the running engine, created on first use.
    static QivDEvent& Instance();

    // Level timer, in milliseconds of the process tick (a signed 32-bit counter, widened).
    std::int64_t m_StartLevelTime = 0;  // tick at the last level start
    std::int64_t m_HomeTime = 0;        // tick of the last trip to the background; 0 = none pending
    std::int64_t m_VideoTime = 0;       // tick of the last rewarded-video start; 0 = none pending
    std::int64_t m_GapTime = 0;         // time away since the last level start

    // Subscribes the away-time handler to the bridge multicast (once; later calls do nothing).
    void Init();
    // The away-time handler: 256 and 257 the background, 273 and 274 a rewarded video.
    void CallBack(int type, const std::string& msg);

    // Level events: "lv" and the extras. lvStart restarts the level timer; lvComplete adds "cost_time"
    // (whole seconds in the level) and counts a play in the profile.
    void lvStart(int lv, const QivHashtable& extraSets = QivHashtable());
    void lvRestart(int lv, const QivHashtable& extraSets = QivHashtable());
    void lvQuit(int lv, const QivHashtable& extraSets = QivHashtable());
    void lvFailed(int lv, const QivHashtable& extraSets = QivHashtable());
    void lvRevive(int lv, const QivHashtable& extraSets = QivHashtable());
    void lvComplete(int lv, const QivHashtable& extraSets = QivHashtable());

    // A step event: the id is the step's name, "node" the step.
    void processOn(const std::string& EventName, const std::string& EventProcess,
                   const QivHashtable& extraSets = QivHashtable());

    // Resource events; Count is the amount, LastCount the balance after it, both sent as absolute values.
    // The absolute balance is then kept under "res_" + the kind's name.
    void resGet(QivCResGetFrom ResGetFrom, QivCResType ResType, int Count, int LastCount,
                const QivHashtable& extraSets = QivHashtable());
    void resUse(QivCResUseTo ResUseTo, QivCResType ResType, int Count, int LastCount,
                const QivHashtable& extraSets = QivHashtable());
    // One "resReport" event per name of the comma-separated list, one per frame on the bridge object,
    // starting one frame after the call. Nothing for the empty list.
    void resReport(const std::string& resNames);

    // Screen view: "event_id" = "canvasShow", "CanvasType" = the screen's name.
    void canvasShow(QivCCanvasType CanvasType, const QivHashtable& extraSets = QivHashtable());

    // Operations events of the strategy ("GUIDE", "VIDEO" or "NGS"; item id; placement node).
    void OPSShow(const std::string& opsType, const std::string& opsId, const std::string& node);
    void OPSClick(const std::string& opsType, const std::string& opsId, const std::string& node);
    void OPSClickSuc(const std::string& opsType, const std::string& opsId, const std::string& node);

    // Completes one event with the extras and the common user fields and sends it; on the players the
    // attribution pass follows. An extra whose key the event already holds is logged and left out.
    void postEvent(QivHashtable ht, const QivHashtable& extraSets = QivHashtable());
    // Sends the strategy's attribution tokens whose conditions hold; a token marked ONCE "YES" at most once
    // per installation.
    void AutoPostEvent();

    static void SaveResLastCount(const std::string& resName, int value);
    // The last reported balance of a resource kind; 0 when none is kept.
    static int GetResLastCount(const std::string& resName);

  private:
    void LevelEvent(const char* eventId, int lv, const QivHashtable& extraSets);
    void ResEvent(const char* eventId, const std::string& node, QivCResType ResType, int Count, int LastCount,
                  const QivHashtable& extraSets);
    void OPSEvent(const char* eventId, const std::string& opsType, const std::string& opsId,
                  const std::string& node);

    bool joined_ = false;
};
