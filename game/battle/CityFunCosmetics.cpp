// CityFun's cosmetics: which row of the Head table is given away next, which rows are
// offered for a video, and the persisted ownership every row widget reads afresh.
#include <string>

#include "game/battle/BattleHooks.h"
#include "game/battle/CityFun.h"
#include "game/framework/LocalData.h"
#include "game/resources/tables/HeadInfo.h"

namespace {

constexpr int kGiftRanks = 20;   // gifts walk ranks 1 to 20
constexpr int kVideoRanks = 5;   // a kind offers a video row up to rank 5

// The first row of `sheet`, in sheet order, of rank `rank` that is not owned.
const HeadInfo* FirstLocked(const std::vector<HeadInfo>& sheet, int rank) {
    for (const HeadInfo& row : sheet)
        if (row.m_lock == rank && !CityFun::IsHeadOwned(row)) return &row;
    return nullptr;
}

}  // namespace

std::string CityFun::HeadLocalKey(const HeadInfo& info) { return info.m_type + std::to_string(info.m_Id); }

bool CityFun::IsHeadOwned(const HeadInfo& info) { return LocalData::GetBool(HeadLocalKey(info), info.m_Islock); }

void CityFun::SetHeadOwned(const HeadInfo& info) { LocalData::SetBool(HeadLocalKey(info), true); }

std::optional<HeadInfo> CityFun::GetNeedUnlockInfo() {
    const std::vector<HeadInfo> sheets[] = {HeadInfo::GetAllInfo(1), HeadInfo::GetAllInfo(2),
                                            HeadInfo::GetAllInfo(3)};
    for (int rank = 1; rank <= kGiftRanks; ++rank)
        for (const auto& sheet : sheets)
            if (const HeadInfo* row = FirstLocked(sheet, rank)) return *row;
    return std::nullopt;
}

std::vector<HeadInfo> CityFun::GetNewAdInfo() {
    std::vector<HeadInfo> offered;
    for (int index = 1; index <= 3; ++index) {
        const std::vector<HeadInfo> sheet = HeadInfo::GetAllInfo(index);
        for (int rank = 1; rank <= kVideoRanks; ++rank)
            if (const HeadInfo* row = FirstLocked(sheet, rank)) {
                offered.push_back(*row);
                break;
            }
    }
    return offered;
}

void CityFun::UnlockFBX() {
    if (const std::optional<HeadInfo> row = GetNeedUnlockInfo()) UnlockFBX(*row);
}

void CityFun::UnlockFBX(const HeadInfo& row) {
    // The announcement stores the row as owned too; storing it here first keeps the gift
    // when no announcement can be shown (no front end, a template that fails to load).
    SetHeadOwned(row);
    BattleHooks::Call(BattleHooks::OpenUnlockPanel, row);
}
