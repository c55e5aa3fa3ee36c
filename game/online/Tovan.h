// Tovan: the backend telemetry client, a scene component the game's scene carries. The
// launch sends a user record and two play records, a level entry a play record, a level
// result that record again with the result. Reports are fire-and-forget routines on the
// component: nothing waits for them, nothing retries them, answers are only logged. They
// leave one after another in the order they were made, so the backend sees a user before
// its records and a level's entry before its result. Every request has a time-out, so a
// slow or dead backend ends the request (and delays the next report), never the game.
// Without a backend (ConfigTovan::HasBackend) the moments make no record and send nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/loop/Routine.h"
#include "game/framework/MyBehaviour.h"
#include "game/framework/MyDelegate.h"
#include "game/online/Person.h"
#include "game/online/TovanUse.h"
#include "game/online/TovinLevelData.h"
#include "game/online/WebRequestType.h"

class Tovan : public MyBehaviour {
  public:
    using VoidDelegateObj = MyDelegate::VoidDelegateObj;
    using VoidDelegate = MyDelegate::VoidDelegate;
    // Every request's time-out (tests shorten it).
    static inline float timeoutSeconds = 10.0f;
    static constexpr const char* kContentType = "application/json;charset=utf-8";

    // The component every request routine runs on (set when it is created).
    static inline engine::Ref<Tovan> Instance;
    // The current play record: replaced at each launch report and level entry.
    static inline std::shared_ptr<Person> m_playerInfo;
    // Game time in seconds when loading started (GameLoading).
    static inline float LoadingStartTime = 0.0f;

    // Launch, first of three: POST urlUser, a new user record.
    static void CreateUesd();
    // Launch, second: POST urlLevelData, levelId -2 and the first-run flag. The flag is
    // cleared once the backend has taken the record.
    static void GameStart();
    // Launch, third: POST urlLevelData, levelId -1.
    static void GameLoading();
    // A level has been loaded: POST urlLevelData, levelId = index.
    static void EntryLevel(int index);
    // The level-result update of the win and loss panels: the current record with
    // winflase 1, winOrflase true and gameTime its real milliseconds, sent again by PUT.
    static void PutLevelResult();

    // Carried by the client though no moment of the game triggers them:
    // a new record with levelId 0, POST urlLevelData.
    static void EnteyGame();
    // The end of loading on the current record: levelId -1, winflase 1, winOrflase true,
    // gameTime and passTime the game milliseconds since GameLoading, passPeo the first-run
    // flag; PUT urlLevelData.
    static void GameLoadingEnd();
    // Asks the backend whether the record's player has a result of its level: an answer of
    // exactly "true" calls `already`, any other answer (an error included) `firstAdd`.
    // Nothing without a record, with telemetry off or without a backend.
    static void GetLevelData(const std::shared_ptr<TovinLevelData>& levelData,
                             VoidDelegate already, VoidDelegate firstAdd);

    static void PostCreateUsed(const std::shared_ptr<TovanUse>& use);
    static void PostPerson(const std::shared_ptr<Person>& p);
    static void PutPerson(const std::shared_ptr<Person>& p);

    // Sends one request and logs its answer; `succeed` or `fail` gets the response text.
    engine::Routine SendWebRequest(WebRequestType type, std::string url, std::string jsondata,
                                   VoidDelegateObj succeed, VoidDelegateObj fail);

    static void ResetForTests();

  protected:
    void OnCreated() override { Instance = this; }

  private:
    // Starts SendWebRequest on Instance unless telemetry is off or unconfigured.
    static void Send(WebRequestType type, const std::string& url, const std::string& json,
                     VoidDelegateObj succeed = {});
    static void OnLaunchRecordTaken(const std::any& response);
    engine::Routine AskLevelData(std::string url, VoidDelegate already, VoidDelegate firstAdd);
};
