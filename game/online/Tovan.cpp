// Telemetry: the records of the game's moments and the request routine.
#include "game/online/Tovan.h"

#include <deque>

#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "game/battle/Data.h"
#include "game/framework/MyDebug.h"
#include "game/online/ConfigTovan.h"
#include "game/online/RecordJson.h"

namespace {

// The reports not yet finished, oldest first; each routine's own mark is set when it ends,
// however it ends (a routine whose component went is destroyed, and its guard with it).
std::deque<std::shared_ptr<bool>>& Line() {
    // One queue for the whole process, made on first use. It belongs to no Tovan object, so
    // ResetForTests has to clear it separately.
    static std::deque<std::shared_ptr<bool>> line;
    return line;
}

// The mark is shared because the queue entry can outlive the coroutine that made it: the coroutine
// sets it and goes, and a waiting request pops it later. Without the guard, a request destroyed
// while waiting would block those behind it.
struct Finished {
    std::shared_ptr<bool> mark;
    ~Finished() { *mark = true; }
};

}  // namespace

void Tovan::ResetForTests() {
    Instance = nullptr;
    m_playerInfo.reset();
    LoadingStartTime = 0.0f;
    timeoutSeconds = 10.0f;
    Line().clear();
}

// The common gate for POST and PUT records. Without a config, with isNeed off or without a backend
// the record is dropped with no log line; without a component it is dropped with a warning.
// Nothing is kept for a later try. The caller has already made the JSON, so later changes to
// m_playerInfo do not alter a record that is waiting.
void Tovan::Send(WebRequestType type, const std::string& url, const std::string& json,
                 VoidDelegateObj succeed) {
    const ConfigTovan* config = ConfigTovan::i();
    if (!config || !config->isNeed || !ConfigTovan::HasBackend()) return;
    Tovan* host = Instance.get();
    if (!host) {
        MyDebug::LogWarning("Tovan: no telemetry component in the scene; not sent: " + url);
        return;
    }
    host->StartRoutine(host->SendWebRequest(type, url, json, succeed, {}));
}

void Tovan::CreateUesd() {
    if (!ConfigTovan::HasBackend()) return;
    PostCreateUsed(std::make_shared<TovanUse>());
}

// Calls Send directly instead of PostPerson because this record needs a success callback: the
// first-launch flag is cleared only after the request succeeds, so a failed launch report leaves
// it as it was.
void Tovan::GameStart() {
    if (!ConfigTovan::HasBackend()) return;
    m_playerInfo = std::make_shared<Person>();
    m_playerInfo->levelId = -2;
    m_playerInfo->passPeo = Data::Instance().isFristTovan() ? 1 : 0;
    MyDebug::LogGreen("Tovan GameStart");
    const ConfigTovan* config = ConfigTovan::i();
    if (config)
        Send(WebRequestType::POST, config->urlLevelData(), RecordJson::ToJson(*m_playerInfo),
             VoidDelegateObj(&Tovan::OnLaunchRecordTaken));
}

void Tovan::OnLaunchRecordTaken(const std::any&) {
    // The backend has counted this install's first launch; later launches are not first.
    Data::Instance().SetIsFristTovan(false);
}

// Opens the loading record with a POST and notes the start time. GameLoadingEnd completes whatever
// record m_playerInfo then holds, so no other record should be begun between the two.
void Tovan::GameLoading() {
    if (!ConfigTovan::HasBackend()) return;
    m_playerInfo = std::make_shared<Person>();
    m_playerInfo->levelId = -1;
    MyDebug::LogGreen("Tovan GameLoading");
    PostPerson(m_playerInfo);
    LoadingStartTime = engine::Time::time();
    MyDebug::LogCyan("Tovan LoadingStartTime " + std::to_string(LoadingStartTime));
}

// The fresh record also sets the moment useTime() counts from, so PutLevelResult, which completes
// this same object, gets the time since level entry.
void Tovan::EntryLevel(int index) {
    if (!ConfigTovan::HasBackend()) return;
    m_playerInfo = std::make_shared<Person>();
    m_playerInfo->levelId = index;
    MyDebug::LogGreen("Tovan EntryLevel " + std::to_string(index));
    PostPerson(m_playerInfo);
}

void Tovan::PutLevelResult() {
    if (!m_playerInfo) return;
    // A lost level reports as a won one: the record does not tell them apart.
    m_playerInfo->winflase = 1;
    m_playerInfo->winOrflase = true;
    m_playerInfo->gameTime = m_playerInfo->useTime();
    PutPerson(m_playerInfo);
}

void Tovan::EnteyGame() {
    if (!ConfigTovan::HasBackend()) return;
    m_playerInfo = std::make_shared<Person>();
    m_playerInfo->levelId = 0;
    MyDebug::LogGreen("Tovan EnteyGame");
    PostPerson(m_playerInfo);
}

void Tovan::GameLoadingEnd() {
    if (!m_playerInfo) return;
    m_playerInfo->levelId = -1;
    m_playerInfo->winflase = 1;
    m_playerInfo->winOrflase = true;
    // Seconds become whole milliseconds with the fraction dropped: a start at 1.5 and an end at
    // 4.0 give 2500. Both ends are read from engine::Time::time(), whereas useTime() runs on the
    // unscaled clock.
    const int loading = static_cast<int>((engine::Time::time() - LoadingStartTime) * 1000.0f);
    m_playerInfo->gameTime = loading;
    m_playerInfo->passTime = loading;
    // Read again rather than carried over: a successful launch record may have cleared the flag
    // meanwhile, so this can be 0 although GameStart sent 1.
    m_playerInfo->passPeo = Data::Instance().isFristTovan() ? 1 : 0;
    MyDebug::LogGreen("Tovan GameLoadingEnd " + std::to_string(loading));
    PutPerson(m_playerInfo);
}

// Asks the backend about a user's level and has one of the two callbacks run on the answer. With
// null data, telemetry off or no component neither is called, so a caller must not depend on one
// of them coming.
void Tovan::GetLevelData(const std::shared_ptr<TovinLevelData>& levelData, VoidDelegate already,
                         VoidDelegate firstAdd) {
    const ConfigTovan* config = ConfigTovan::i();
    if (!levelData || !config || !config->isNeed || !ConfigTovan::HasBackend()) return;
    Tovan* host = Instance.get();
    if (!host) {
        MyDebug::LogWarning("Tovan: no telemetry component in the scene; not asked: " +
                            config->urlGetLevelData());
        return;
    }
    // Query values escaped: a user id is the player's, not ours to trust in an address.
    const std::string url = config->urlGetLevelData() + "?userId=" +
                            ConfigTovan::EscapeQuery(levelData->userId) +
                            "&levleId=" + std::to_string(levelData->levelId);
    host->StartRoutine(host->AskLevelData(url, already, firstAdd));
}

// Does not join the queue used by SendWebRequest, so this question may reach the backend before
// records that are still waiting there.
engine::Routine Tovan::AskLevelData(std::string url, VoidDelegate already,
                                    VoidDelegate firstAdd) {
    MyDebug::LogOrange("GET " + url);
    engine::HttpRequest request;
    request.url = url;
    request.headers = {{"Content-Type", kContentType}};
    request.timeoutSeconds = timeoutSeconds;
    const engine::HttpResponse response = co_await engine::HttpClient::Shared().Fetch(request);
    MyDebug::LogCyan("Tovan " + url + " status " + std::to_string(response.status));
    if (!response.ok())
        MyDebug::LogWarning("Tovan " + url + ": " + response.Describe());
    // The body must be exactly "true": "True", a trailing newline or a failed request all lead to
    // firstAdd.
    if (response.ok() && response.body == "true")
        already();
    else
        firstAdd();
}

void Tovan::PostCreateUsed(const std::shared_ptr<TovanUse>& use) {
    const ConfigTovan* config = ConfigTovan::i();
    if (use && config) Send(WebRequestType::POST, config->urlUser(), RecordJson::ToJson(*use));
}

void Tovan::PostPerson(const std::shared_ptr<Person>& p) {
    const ConfigTovan* config = ConfigTovan::i();
    if (p && config) Send(WebRequestType::POST, config->urlLevelData(), RecordJson::ToJson(*p));
}

void Tovan::PutPerson(const std::shared_ptr<Person>& p) {
    const ConfigTovan* config = ConfigTovan::i();
    if (p && config) Send(WebRequestType::PUT, config->urlLevelData(), RecordJson::ToJson(*p));
}

// Sends one report at a time, in the order the routines start: each joins the back of the queue
// and waits until its mark is in front. This keeps the PUT of a result from overtaking the POST
// that opened its record. The strings are taken by value because the caller's may be gone by the
// time the routine resumes.
engine::Routine Tovan::SendWebRequest(WebRequestType type, std::string url, std::string jsondata,
                                      VoidDelegateObj succeed, VoidDelegateObj fail) {
    const auto mine = std::make_shared<bool>(false);
    Line().push_back(mine);
    const Finished finished{mine};
    // A named awaiter: g++ 12 destroys non-trivial temporaries of a co_await twice.
    engine::Until turn{[mine] {
        // Finished only sets the mark, so waiting requests do the popping: with A done and B next,
        // B's check removes A and finds B in front.
        auto& line = Line();
        while (!line.empty() && *line.front()) line.pop_front();
        // An empty queue also lets the request go, since ResetForTests may have removed its entry
        // and it would otherwise wait for ever.
        return line.empty() || line.front() == mine;
    }};
    co_await turn;
    MyDebug::LogOrange(std::string(WebRequestTypeName(type)) + " " + url);
    MyDebug::LogOrange(jsondata);
    engine::HttpRequest request;
    request.method = ToHttpMethod(type);
    request.url = url;
    request.headers = {{"Content-Type", kContentType}};
    request.body = std::move(jsondata);
    request.timeoutSeconds = timeoutSeconds;
    const engine::HttpResponse response = co_await engine::HttpClient::Shared().Fetch(request);
    MyDebug::LogCyan("Tovan " + url + " status " + std::to_string(response.status));
    const std::string flags = std::string("isNetworkError ") +
                              (response.isNetworkError ? "true" : "false") + ", isHttpError " +
                              (response.isHttpError ? "true" : "false");
    if (!response.ok()) {
        MyDebug::LogGreen(response.body);
        // Failures are always written: a backend that stops answering is worth one line.
        MyDebug::LogWarning("Tovan " + url + ": " + response.Describe() + " (" + flags + ")");
        fail(std::any(response.body));
        co_return;
    }
    MyDebug::LogGreen(response.body + " (" + flags + ")");
    // Runs while this report still holds the front of the queue, because the guard goes only when
    // the coroutine ends; a report sent from the callback waits its turn behind the others.
    succeed(std::any(response.body));
}
