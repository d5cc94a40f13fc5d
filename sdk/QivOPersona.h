#pragma once
// The SDK's view of the player, built on the SDK profile: the one-time take-over from the host's plugin
// storage, the day and open counters of every start, the common user fields of analytics events, the
// operations tags, the condition values and the per-node show counters of the strategy.
#include <string>
#include <unordered_map>

#include "sdk/QivUtil.h"

// Show counters of one placement node; kept in memory for the run only.
class QivOCalculationModel {
  public:
    int showTimes = 0;
    int lastShowTime = 0;  // millisecond tick of the last hit, 0 for none
    int hitTimes = 0;      // starts from the node's initTimes; never reset
};

class QivOPersona {
  public:
    // The persona of this run. Lives on the engine, so Engine::Reset starts with empty counters.
    static QivOPersona& Instance();

    std::unordered_map<std::string, QivOCalculationModel> m_QivOCalculationDic;

    // Start-up.
    void MigrateData();
    void InitData();

    // Adds the common user fields to an analytics event's table and returns it. Keys the event already has
    // are left as they are.
    QivHashtable InsertUserData(QivHashtable ht);

    // Tags: id + "_" + tagName, once each.
    void SetOPSTAG(const std::string& id, const std::string& tagName);
    bool IsContainsTag(const std::string& opsTag) const;

    void SetGapNgs();
    void SetGapVideo();

    // Plugin-storage readers (code 12288): an empty answer, or one that does not read as the asked kind,
    // gives the default.
    std::string GetStrData(const std::string& name, const std::string& defualtV);
    int GetIntData(const std::string& name, int defualtV);
    float GetFloatData(const std::string& name, float defualtV);

    // Conditions: "(name op value),(name op value)"; every term must hold. Empty passes.
    bool AnalyzingCondition(const std::string& condition);
    int GetUserConditionValue(const std::string& conditionName);
    float GetUserConditionValueByFloat(const std::string& conditionName);
    int GetGapNgs();
    int GetGapVideo();

    // Node counters. The calculation is "{maxTimes=..},{cdSeconds=..},{hitGapTimes=..},{initTimes=..}".
    bool AnalyzingCalculation(const std::string& nodeName, const std::string& calculation);
    // The node's record, created when missing (hitTimes from "initTimes" of dics, when given).
    QivOCalculationModel& GetCalculationModel(const std::string& node, const QivUtil::StrDic* dics);
    void SetHitByNode(const std::string& node);
};
