// Person: the play record of the backend telemetry: one is made at launch (levelId -2 and
// -1) and at each level entry (the level's index); the level result sends the entry's
// record again with the result set. Fields are sent in declared order, keyed by name
// (the authors' spellings "winOrflase", "winflase", "tttt" included); timePoint is not sent.
#pragma once

#include <string>

class Person {
  public:
    // Sets userId, gameName, version, regions, channel and timePoint; the rest is zero.
    Person();

    std::string userId;
    int levelId = 0;
    bool winOrflase = false;
    int winflase = 0;
    int gameTime = 0;  // milliseconds, in the level-result update
    int showVideoStep = 0;
    int showVideoItem = 0;
    int useItem1 = 0, useItem2 = 0, useItem3 = 0, useItem4 = 0, useItem5 = 0;
    int buyStep = 0;
    int buyItem1 = 0, buyItem2 = 0, buyItem3 = 0, buyItem4 = 0, buyItem5 = 0;
    int shopBuyNum = 0;
    std::string version;
    int surplusStep = 0;
    int surplusTarget = 0;
    int surplusTargetTotal = 0;
    std::string channel;
    std::string gameName;
    std::string regions;
    int target1 = 0, target2 = 0, target3 = 0;
    int tStar = 0;
    int tttt = 0;
    int avgScore = 0;
    int bclick = 0;
    int passPeo = 0;  // the first-run flag, in the launch record
    int passTime = 0;
    int passNum = 0;

    // Real milliseconds since the record was made (unscaled clock, single precision,
    // truncated toward zero): game speed does not change it.
    int useTime() const;
    float timePointForTests() const { return timePoint; }

    // The platform tag sent in `channel`.
    static std::string Channel();

    template <class W>
    void Fields(W& w) const {
        w("userId", userId);
        w("levelId", levelId);
        w("winOrflase", winOrflase);
        w("winflase", winflase);
        w("gameTime", gameTime);
        w("showVideoStep", showVideoStep);
        w("showVideoItem", showVideoItem);
        w("useItem1", useItem1);
        w("useItem2", useItem2);
        w("useItem3", useItem3);
        w("useItem4", useItem4);
        w("useItem5", useItem5);
        w("buyStep", buyStep);
        w("buyItem1", buyItem1);
        w("buyItem2", buyItem2);
        w("buyItem3", buyItem3);
        w("buyItem4", buyItem4);
        w("buyItem5", buyItem5);
        w("shopBuyNum", shopBuyNum);
        w("version", version);
        w("surplusStep", surplusStep);
        w("surplusTarget", surplusTarget);
        w("surplusTargetTotal", surplusTargetTotal);
        w("channel", channel);
        w("gameName", gameName);
        w("regions", regions);
        w("target1", target1);
        w("target2", target2);
        w("target3", target3);
        w("tStar", tStar);
        w("tttt", tttt);
        w("avgScore", avgScore);
        w("bclick", bclick);
        w("passPeo", passPeo);
        w("passTime", passTime);
        w("passNum", passNum);
    }

  private:
    float timePoint = 0.0f;  // unscaled seconds since start when made
};
