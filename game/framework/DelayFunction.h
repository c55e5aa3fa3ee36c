// DelayFunction: the one host of every delayed, repeated and per-frame call of the game.
// Components hand a callback and an owning scene object to a static operation; a call
// whose owner has been destroyed is dropped instead of being made. Each frame the host
// walks five tables in a fixed order (time loops, per-frame entries, unscaled one-shots,
// game-time one-shots, indexed loops), each over a snapshot of its entries: entries added
// during a walk first run next frame, entries removed earlier in the walk are skipped.
// One-shots, and counted loops on their last call, are taken out of their table before
// the call, so a callback may schedule an equal callback again. A cool-down is recorded
// before its call, so a callback asking for its own cool-down is dropped. A callback's exception is not caught: the rest of that frame's
// pass is skipped and the remaining entries run on the next frame.
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/OrderedMap.h"
#include "engine/loop/Routine.h"
#include "game/framework/InfiniteDelayFunction.h"
#include "game/framework/LoopFunction.h"
#include "game/framework/MyBehaviour.h"

class DelayFunction : public MyBehaviour {
public:
    using VoidDelegate = engine::Delegate<>;
    using IntDelegate = engine::Delegate<int>;
    using ObjectDelegate = engine::Delegate<const std::any&>;
    using GameObject = engine::GameObject;

    // The live host, or nullptr.
    static DelayFunction* getInstance() { return s_instance.get(); }

    // --- static operations: each does nothing without a live host unless noted ---------
    static void Static_RunFunctionForSeconds(VoidDelegate f, GameObject* owner, float seconds = 1.0f);
    static void Static_RunIntFunctionForSeconds(IntDelegate f, int number, GameObject* owner, float seconds = 1.0f);
    static void Static_RunFunctionForFixed(VoidDelegate f, GameObject* owner, int steps = 1);
    static void Static_RunFunctionForSecondsUnscaledTime(VoidDelegate f, GameObject* owner, float seconds = 0.0f);
    static void Static_RunFunctionInfiniteDelay(VoidDelegate f, GameObject* owner, float seconds = 1.0f);
    static void Static_RunFunctionLoop(VoidDelegate f, GameObject* owner, float interval = 1.0f, float firstDelay = 0.0f);
    // Without a host, or with count <= 0, calls `end` at once.
    static void Static_RunFunctionLoopCallBack(VoidDelegate f, GameObject* owner, int count, float interval,
                                               float firstDelay, VoidDelegate end);
    static void Static_RunFunctionLoopCallBackParameter(VoidDelegate f, GameObject* owner, int count, float interval,
                                                        float firstDelay, ObjectDelegate end, std::any parameter);
    // With interval <= 0 calls f(0..count-1) and `end` at once; without a host or with
    // count <= 0 calls only `end`.
    static void Static_RunFunctionLoopCallBackIndex(IntDelegate f, GameObject* owner, int count, float interval,
                                                    float firstDelay, VoidDelegate end);
    static void Static_RemoveFunctionLoopCallBackIndex(IntDelegate f);
    static void Static_RemoveRunFunctionLoop(VoidDelegate f);
    static void Static_RunFunctionLoopUpdate(VoidDelegate f, GameObject* owner, int frames = -1);
    static void Static_RunFunctionLoopUpdate2(VoidDelegate f, GameObject* owner, int frames = -1);
    static void Static_RemoveRunFunctionLoopUpdate(VoidDelegate f);
    static bool Static_IsRunFunctionLoopUpdate(VoidDelegate f);
    // With 0 seconds calls at once (host or not).
    static void Static_CoolDownFun(VoidDelegate f, float seconds = 0.0f);

    // --- the same work on this host ------------------------------------------------------
    void RunFunctionForSeconds(VoidDelegate f, GameObject* owner, float seconds = 1.0f);
    void RunIntFunctionForSeconds(IntDelegate f, int number, GameObject* owner, float seconds = 1.0f);
    void RunFunctionForFixed(VoidDelegate f, GameObject* owner, int steps = 1);
    void RunFunctionForSecondsUnscaledTime(VoidDelegate f, GameObject* owner, float seconds = 0.0f);
    void RunFunctionInfiniteDelay(VoidDelegate f, GameObject* owner, float seconds = 1.0f);
    void RunFunctionLoop(VoidDelegate f, GameObject* owner, float interval = 1.0f, float firstDelay = 0.0f);
    void RunFunctionLoopCallBack(VoidDelegate f, GameObject* owner, int count, float interval, float firstDelay,
                                 VoidDelegate end);
    void RunFunctionLoopCallBackParameter(VoidDelegate f, GameObject* owner, int count, float interval,
                                          float firstDelay, ObjectDelegate end, std::any parameter);
    void RunFunctionLoopCallBackIndex(IntDelegate f, GameObject* owner, int count, float interval, float firstDelay,
                                      VoidDelegate end);
    void RemoveFunctionLoopCallBackIndex(IntDelegate f);
    void RemoveRunFunctionLoop(VoidDelegate f);
    void RunFunctionLoopUpdate(VoidDelegate f, GameObject* owner, int frames = -1);
    void RunFunctionLoopUpdate2(VoidDelegate f, GameObject* owner, int frames = -1);
    void RemoveRunFunctionLoopUpdate(VoidDelegate f);
    bool IsRunFunctionLoopUpdate(VoidDelegate f) const;
    void CoolDownFun(VoidDelegate f, float seconds = 0.0f);

    // One pass over the five tables; the engine calls it once per frame through Update.
    void Tick();

    // Table sizes, for tests and the developer overlay.
    std::size_t TimeLoopCount() const { return m_LoopFun.size(); }
    std::size_t UpdateEntryCount() const { return m_LoopFunUpdate.size(); }
    std::size_t UnscaledCount() const { return m_LoopFunUnscaledTime.size(); }
    std::size_t InfiniteDelayCount() const { return m_InfiniteDelayFunction.size(); }
    std::size_t IndexLoopCount() const { return m_LoopFunIndex.size(); }
    bool IsCoolingDown(VoidDelegate f) const;

protected:
    void OnCreated() override;
    void Update() override { Tick(); }
    void Destroy() override;

private:
    // Values are shared so that a call that replaces or removes its own entry leaves the
    // record being worked on intact until the walk is done with it.
    using LoopTable = engine::OrderedMap<VoidDelegate, std::shared_ptr<LoopFunction>>;
    using IndexTable = engine::OrderedMap<IntDelegate, std::shared_ptr<LoopFunction>>;
    using InfiniteTable = engine::OrderedMap<VoidDelegate, std::shared_ptr<InfiniteDelayFunction>>;

    engine::Routine WaitSeconds(VoidDelegate f, engine::Ref<GameObject> owner, float seconds);
    engine::Routine WaitSecondsInt(IntDelegate f, int number, engine::Ref<GameObject> owner, float seconds);
    engine::Routine WaitFixed(VoidDelegate f, engine::Ref<GameObject> owner, int steps);
    engine::Routine CoolDown(VoidDelegate f, float seconds);

    // A cursor list for one walk, lent from the host's spares and given back after it, so
    // the walks of a frame allocate nothing once warm (and a walk inside a walk gets its own).
    class LentCursors {
    public:
        explicit LentCursors(DelayFunction& host);
        ~LentCursors();
        LentCursors(const LentCursors&) = delete;
        LentCursors& operator=(const LentCursors&) = delete;
        std::vector<engine::OrderedMapCursor>& list() { return list_; }

    private:
        DelayFunction& host_;
        std::vector<engine::OrderedMapCursor> list_;
    };

    void TickTimeLoops(float dt);
    void TickUpdates();
    void TickUnscaled(float dt);
    void TickInfinite(float now);
    void TickIndexLoops(float dt);

    std::vector<VoidDelegate> m_funList;
    LoopTable m_LoopFun;
    LoopTable m_LoopFunUpdate;
    LoopTable m_LoopFunUnscaledTime;
    InfiniteTable m_InfiniteDelayFunction;
    IndexTable m_LoopFunIndex;
    std::vector<std::vector<engine::OrderedMapCursor>> m_spareCursors;

    static inline engine::Ref<DelayFunction> s_instance;
};
