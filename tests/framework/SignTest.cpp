#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Host.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/platform/SimulatedPhoneHost.h"
#include "engine/template/Registry.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "framework/Qiv_CloseButton.h"
#include "framework/Qiv_Component_UI.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Sign.h"
#include "sdk/QivCode.h"
#include "sdk/QivInternalCode.h"
#include "support/TempDir.h"

using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;

namespace {

constexpr int kNoAnswer = INT_MIN;
// An answer while the bar is still moving (at frame 50; the bar needs 50 frames after the loads start).
constexpr int kWhileLoading = INT_MIN + 1;

std::shared_ptr<qiv::ScriptedHost>& Scripted() {
    static std::shared_ptr<qiv::ScriptedHost> host;
    return host;
}

// The boot's and the record's host calls reach the scripted host on every platform (the bridge answers
// nothing off Android), so the cloud exchange can be scripted on the iPhone player too.
std::string ScriptedInvoke(int type, const std::string& msg) {
    return Scripted()->Invoke(type, msg);
}

std::string RecordJson(bool signedIn, int level, int coins) {
    Qiv_LocalData r;
    r.m_Bool_IosIsLogin = signedIn;
    r.m_Int_CurLevel = level;
    r.m_List_ResCount[0] = coins;
    return r.ToJson();
}

// The packaged start scene booting on a scripted host, driven frame by frame.
class Boot {
  public:
    Boot(qiv::RuntimePlatform platform, std::string localRecord) {
        qiv::Engine::Reset();
        qiv::Prefs::OpenInMemory();
        qiv::Platform::Set(platform);
        Scripted() = qiv::ScriptedHost::Install();
        Scripted()->Answer(QivCode::ACCOUNT_GET_DATA, Qiv_LocalData::STR_HOST_NO_DATA);
        Qiv_LocalData::SetHostInvoke(&ScriptedInvoke);
        Sign::SetHostInvoke(&ScriptedInvoke);
        if (!localRecord.empty()) qiv::Prefs::Instance().SetString("a0", localRecord);
        EXPECT_FALSE(qiv::TemplateCache::Get().LoadScene("Scenes/Start").empty());
        sign = qiv::Engine::Instance().Find("Canvas_Sign")->GetComponent<Sign>();
    }
    ~Boot() {
        Scripted().reset();
        qiv::Engine::Reset();
        qiv::Host::Reset();
        qiv::Platform::Reset();
        qiv::Prefs::OpenInMemory();
    }

    void Frame() {
        qiv::Engine::Instance().RunFrames(1);
        ++frame;
        if (!fullAt && sign->m_Bool_LoadResSuccess) fullAt = frame;
        if (!openAt && Qiv_Manager_UI::GetInstance().m_E_TopInUIType != E_UIType::None) openAt = frame;
    }
    // Runs until the bar is full; false when it never fills.
    bool UntilFull(int limit = 600) {
        while (!fullAt && frame < limit) Frame();
        return fullAt.has_value();
    }
    bool UntilOpen(int limit = 900) {
        while (!openAt && frame < limit) Frame();
        return openAt.has_value();
    }

    // The record's and the boot's cloud calls, in order: "2304 2306 2305 2307".
    std::string CloudCalls() const {
        std::string out;
        for (const auto& call : Scripted()->calls())
            if (call.code >= QivCode::ACCOUNT_GET_DATA && call.code <= QivCode::ACCOUNT_CHOOSE_DATA)
                out += (out.empty() ? "" : " ") + std::to_string(call.code) +
                       (call.code == QivCode::ACCOUNT_CHOOSE_DATA ? ":" + call.text : "");
        return out;
    }

    Sign* sign = nullptr;
    int frame = 0;
    std::optional<int> fullAt;
    std::optional<int> openAt;
};

}  // namespace

// The boot on each platform and each answer of the host: when the start screen opens (frames after the bar
// is full, at 60 frames a second), which record is kept, and what goes to the host.
TEST(Sign, BootTable) {
    using P = qiv::RuntimePlatform;
    struct Case {
        const char* name;
        P platform;
        bool signedIn;
        int level, coins;           // the local record
        std::string cloud;          // the host's cloud copy (2306)
        std::optional<std::string> answer;  // the 272 message
        int answerAt;               // frame of the answer, relative to the bar being full
        int openAfter;              // frames from the bar full to the start screen
        int keptLevel, keptCoins;   // the record at the end
        std::string calls;
        bool warns = false;         // the cloud answer is no record
    };
    const std::string ahead = RecordJson(true, 6, 10), same = RecordJson(true, 5, 100),
                      richer = RecordJson(true, 5, 900), behind = RecordJson(true, 4, 5000);
    const Case cases[] = {
        {"android", P::Android, false, 5, 100, ahead, std::nullopt, kNoAnswer, 60, 5, 100, "2304"},
        {"android signed in", P::Android, true, 5, 100, ahead, "true", kWhileLoading, 60, 5, 100, "2304"},
        {"cloud a level ahead", P::IPhonePlayer, true, 5, 100, ahead, "true", kWhileLoading, 60, 6, 10,
         "2304 2306 2305 2307:true"},
        {"equal level and coins", P::IPhonePlayer, true, 5, 100, same, "true", kWhileLoading, 60, 5, 100,
         "2304 2306 2305 2307:true"},
        {"equal level, more cloud coins", P::IPhonePlayer, true, 5, 100, richer, "true", kWhileLoading, 60, 5, 900,
         "2304 2306 2305 2307:true"},
        {"cloud a level behind", P::IPhonePlayer, true, 5, 100, behind, "true", kWhileLoading, 60, 5, 100,
         "2304 2306 2305 2307:true"},
        {"no cloud copy", P::IPhonePlayer, true, 5, 100, "#DEFAULT#", "true", kWhileLoading, 60, 5, 100,
         "2304 2306 2305 2307:true"},
        {"272 false", P::IPhonePlayer, true, 5, 100, ahead, "false", kWhileLoading, 60, 5, 100, "2304"},
        {"272 empty", P::IPhonePlayer, true, 5, 100, ahead, "", kWhileLoading, 60, 6, 10, "2304 2306 2305 2307:true"},
        {"answer 1.5 s after", P::IPhonePlayer, true, 5, 100, ahead, "true", 90, 91, 6, 10,
         "2304 2306 2305 2307:true"},
        {"no answer", P::IPhonePlayer, true, 5, 100, ahead, std::nullopt, kNoAnswer, 120, 5, 100, "2304"},
        {"answer after the timeout", P::IPhonePlayer, true, 5, 100, ahead, "true", 150, 120, 5, 100, "2304"},
        {"not signed in on iPhone", P::IPhonePlayer, false, 5, 100, ahead, "true", kWhileLoading, 60, 5, 100, "2304"},
        {"other platform signed in", P::Other, true, 5, 100, ahead, "true", kWhileLoading, 120, 5, 100, "2304"},
        {"malformed cloud record", P::IPhonePlayer, true, 5, 100, "{\"m_Int_CurLevel\":", "true", kWhileLoading, 60, 5,
         100, "2304 2306 2305 2307:true", true},
        {"cloud object that is no record", P::IPhonePlayer, true, 5, 100, "{\"level\":40}", "true", kWhileLoading, 60, 5,
         100, "2304 2306 2305 2307:true", true},
        // Past the last of the 30 levels the stored levels are compared, so the coins decide at equal ones
        // and a cloud copy at the last level does not outrank a local record past it.
        {"end of the main line, more cloud coins", P::IPhonePlayer, true, 30, 100, RecordJson(true, 30, 900),
         "true", kWhileLoading, 60, 30, 900, "2304 2306 2305 2307:true"},
        {"end of the main line, cloud one behind", P::IPhonePlayer, true, 30, 100, RecordJson(true, 29, 900),
         "true", kWhileLoading, 60, 30, 100, "2304 2306 2305 2307:true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qiv::LogCapture log;
        Boot b(c.platform, RecordJson(c.signedIn, c.level, c.coins));
        Scripted()->Answer(QivCode::ACCOUNT_GET_CONFLICT_DATA, c.cloud);
        while (b.frame < 600 && !(b.fullAt && b.frame >= *b.fullAt + 200)) {
            const bool answerNow = c.answerAt == kWhileLoading ? b.frame == 50
                                                               : b.fullAt && b.frame == *b.fullAt + c.answerAt;
            if (c.answer && answerNow) {
                EXPECT_EQ(b.fullAt.has_value(), c.answerAt != kWhileLoading);
                Scripted()->Post(QivCode::EV_AUTO_STORAGE_CONFLICT, *c.answer);
            }
            b.Frame();
        }
        ASSERT_TRUE(b.fullAt);
        ASSERT_TRUE(b.openAt);
        EXPECT_EQ(*b.openAt - *b.fullAt, c.openAfter);
        EXPECT_EQ(log.Count("Sign: start screen Login open"), 1);
        EXPECT_EQ(Qiv_Manager_UI::GetInstance().m_E_TopInUIType, E_UIType::Login);
        EXPECT_FALSE(b.sign->gameObject()->activeSelf());
        const Qiv_LocalData& data = Qiv_LocalData::GetInstance();
        EXPECT_EQ(data.m_Int_CurLevel, c.keptLevel);
        EXPECT_EQ(data.GetResCount(E_ResType::Gem), c.keptCoins);
        EXPECT_EQ(b.CloudCalls(), c.calls);
        // A save writes the record kept; no save leaves the stored text alone.
        const std::string stored = c.calls.find("2305") != std::string::npos
                                       ? data.ToJson()
                                       : RecordJson(c.signedIn, c.level, c.coins);
        EXPECT_EQ(qiv::Prefs::Instance().GetString("a0"), stored);
        EXPECT_EQ(log.Contains("the cloud copy is not a save record"), c.warns);
    }
}

// Before its first frame the boot reads the record, then starts the SDK; it fades in from two frames on,
// and two frames after the fade it loads every screen template in type order behind a bar that moves at
// most 11.6 units a frame and needs at least 50 frames.
TEST(Sign, SequenceAndBar) {
    Boot b(qiv::RuntimePlatform::Android, "");
    auto* group = qiv::Engine::Instance().Find("Canvas_Sign")->GetComponent<qiv::CanvasGroup>();
    b.Frame();
    const auto& calls = Scripted()->calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].code, QivCode::ACCOUNT_GET_DATA);
    int init = -1;
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].code == QivInternalCode::INIT && init < 0) init = static_cast<int>(i);
    EXPECT_GT(init, 0);
    EXPECT_FLOAT_EQ(group->alpha(), 0);

    int loadsAt = 0;
    while (b.sign->resourceRequests.empty() && b.frame < 100) {
        b.Frame();
        if (b.frame == 4) {
            EXPECT_GT(group->alpha(), 0);  // the fade runs from the third frame
        }
    }
    loadsAt = b.frame;
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_NEAR(loadsAt, 3 + 30 + 2, 1);  // two frames, 0.5 s of fade, two frames
    ASSERT_EQ(b.sign->resourceRequests.size(), 39u);
    EXPECT_EQ(b.sign->resourceRequests[0]->path(), "Canvas_UI/Canvas_GameComplete");
    EXPECT_EQ(b.sign->resourceRequests[16]->path(), "Canvas_UI/Canvas_GameGuide");
    EXPECT_EQ(b.sign->resourceRequests[38]->path(), "Canvas_UI/Canvas_WordSearch");
    EXPECT_TRUE(Qiv_Manager_Sound::GetInstance()->m_Bool_IsInit);

    qiv::GameObject* bar = b.sign->loadPregressRTrans.get();
    float last = bar->transform().sizeDelta().x;
    EXPECT_LT(last, 579);
    while (!b.fullAt && b.frame < 400) {
        b.Frame();
        const qiv::Vec2 size = bar->transform().sizeDelta();
        EXPECT_FLOAT_EQ(size.y, 25);
        EXPECT_GE(size.x, last);
        EXPECT_LE(size.x - last, 11.6f + 1e-3f);
        last = size.x;
    }
    ASSERT_TRUE(b.fullAt);
    EXPECT_GE(*b.fullAt - loadsAt, 50);
    EXPECT_GE(last, 579);
    EXPECT_TRUE(b.sign->resourceRequests.empty());

    ASSERT_TRUE(b.UntilOpen());
    EXPECT_EQ(Qiv_Manager_Sound::GetInstance()->m_Str_OldBgName, "BGM_Menu");
}

// The registry as the boot leaves it: 38 screens, each under its type and on the screens' canvas, the
// tutorial loaded but not made; only the start screen shows.
TEST(Sign, RegistryHoldsEveryScreenButTheTutorial) {
    Boot b(qiv::RuntimePlatform::Android, "");
    ASSERT_TRUE(b.UntilOpen());
    Qiv_Manager_UI& manager = Qiv_Manager_UI::GetInstance();
    int registered = 0;
    for (auto& [type, ref] : manager.m_Dict_UIComponent) {
        if (type == E_UIType::None) continue;
        ++registered;
        Qiv_Component_UI* ui = ref.get();
        ASSERT_NE(ui, nullptr) << Qiv_UIHelper::GetName(type);
        EXPECT_EQ(ui->m_E_UiType, type);
        EXPECT_EQ(ui->gameObject()->parent(), manager.m_Canvas_UIs.get());
        EXPECT_EQ(ui->gameObject()->activeSelf(), type == E_UIType::Login) << Qiv_UIHelper::GetName(type);
    }
    EXPECT_EQ(registered, 38);
    EXPECT_EQ(manager.GetComponentUI(E_UIType::GameGuide), nullptr);
    EXPECT_TRUE(qiv::TemplateCache::Get().IsLoaded("Canvas_UI/Canvas_GameGuide"));
    // The tutorial is made at its first opening.
    manager.OpenUI(E_UIType::GameGuide, E_UIKinds::HelpUI);
    EXPECT_NE(manager.GetComponentUI(E_UIType::GameGuide), nullptr);
}

// Screens built by a higher layer: their templates carry that layer's classes, which this program does not
// link, and their own tests drive them.
bool NamesAnUnlinkedType(const qiv::Json& node) {
    if (node.is_object()) {
        if (auto it = node.find("components"); it != node.end() && it->is_array())
            for (const qiv::Json& c : *it)
                if (c.is_object() && c.contains("type") && c["type"].is_string() &&
                    !qiv::TypeRegistry::Instance().Find(c["type"].get<std::string>()))
                    return true;
        for (const auto& [key, value] : node.items())
            if (NamesAnUnlinkedType(value)) return true;
    } else if (node.is_array()) {
        for (const qiv::Json& v : node)
            if (NamesAnUnlinkedType(v)) return true;
    }
    return false;
}

bool BuiltAbove(E_UIType type) {
    std::ifstream in(std::filesystem::path(QIV_SOURCE_ASSETS) / (Qiv_UIHelper::GetTemplatePath(type) + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    const qiv::Json doc = qiv::Json::parse(text.str(), nullptr, false);
    return !doc.is_discarded() && NamesAnUnlinkedType(doc);
}

// Every screen type has its template: it loads without an error, carries the screen component on its
// root, starts hidden, and names only shipped pictures. Each screen opened over the start screen is
// closed again by its own close button (the start screen has none: it is the bottom of the chain).
TEST(Sign, ShippedTemplatesOpenAndClose) {
    Boot b(qiv::RuntimePlatform::Android, "");
    for (int t = 1; t <= Sign::SCREEN_COUNT; ++t) {
        if (BuiltAbove(static_cast<E_UIType>(t))) continue;
        const std::string path = Qiv_UIHelper::GetTemplatePath(static_cast<E_UIType>(t));
        SCOPED_TRACE(path);
        qiv::LogCapture log;
        qiv::GameObject* prototype = qiv::TemplateCache::Get().Load(path);
        ASSERT_NE(prototype, nullptr);
        EXPECT_EQ(qiv::TemplateCache::Get().ErrorCount(path), 0);
        EXPECT_NE(prototype->GetComponent<Qiv_Component_UI>(), nullptr);
        EXPECT_FALSE(prototype->activeSelf());
        std::vector<qiv::Image*> images;
        prototype->GetComponentsInChildren<qiv::Image>(images, true);
        for (qiv::Image* image : images) {
            if (!image->hasSprite()) continue;
            EXPECT_TRUE(qiv::Assets::ResolveSprite(image->sprite())) << image->sprite();
        }
    }

    ASSERT_TRUE(b.UntilOpen());
    qiv::Engine& e = qiv::Engine::Instance();
    e.RunFor(1);
    Qiv_Manager_UI& manager = Qiv_Manager_UI::GetInstance();
    for (int t = 1; t <= Sign::SCREEN_COUNT; ++t) {
        const auto type = static_cast<E_UIType>(t);
        if (type == E_UIType::Login || BuiltAbove(type)) continue;
        SCOPED_TRACE(Qiv_UIHelper::GetName(type));
        const E_UIKinds kind = type == E_UIType::GameGuide       ? E_UIKinds::HelpUI
                               : type == E_UIType::GameTargetTip ? E_UIKinds::BlurUI
                                                                 : E_UIKinds::PopUi;
        manager.OpenUI(type, kind);
        e.RunFor(1);
        ASSERT_EQ(manager.m_E_TopInUIType, type);
        qiv::GameObject* root = manager.GetComponentUI(type)->gameObject();
        std::vector<Qiv_CloseButton*> closes;
        root->GetComponentsInChildren<Qiv_CloseButton>(closes, false);
        ASSERT_EQ(closes.size(), 1u);
        EXPECT_TRUE(qiv::Input::Tap(closes[0]->gameObject()));
        e.RunFor(1);
        EXPECT_EQ(manager.m_E_TopInUIType, E_UIType::Login);
        EXPECT_FALSE(root->activeSelf());
    }
}

// A restart on the same data folder, against the simulated phone host, keeps the record: the host answers
// "no record" at every start, so the stored one is read.
TEST(Sign, RestartKeepsTheRecord) {
    qiv::test::TempDir dir;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        qiv::Engine::Reset();
        qiv::Platform::Set(qiv::RuntimePlatform::Android);
        qiv::Prefs::Open(dir.path());
        qiv::SimulatedPhoneHost::Install({});
        ASSERT_FALSE(qiv::TemplateCache::Get().LoadScene("Scenes/Start").empty());
        qiv::Engine& e = qiv::Engine::Instance();
        e.RunFor(4);
        ASSERT_EQ(Qiv_Manager_UI::GetInstance().m_E_TopInUIType, E_UIType::Login);
        Qiv_LocalData& data = Qiv_LocalData::GetInstance();
        EXPECT_EQ(data.GetResCount(E_ResType::Gem), run * 70);
        if (run == 0) {
            data.AddResCount(E_ResType::Gem, 70, QivCResGetFrom::init);
            data.m_Int_CurLevel = 3;
        } else {
            EXPECT_EQ(data.m_Int_CurLevel, 3);
        }
        // Going to the background saves the record.
        e.SendApplicationPause(true);
        e.SendApplicationQuit();
        qiv::Prefs::Instance().Save();
    }
    qiv::Engine::Reset();
    qiv::Host::Reset();
    qiv::Platform::Reset();
    qiv::Prefs::OpenInMemory();
}
