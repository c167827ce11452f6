/*
 * Rebuilds the list of run-data tables from one set of designer tables, which is handed by pointer
 * to each constructor.
 */
#include "foundation/RunDataManager.h"

#include "foundation/RDDailyControl.h"
#include "foundation/RDDailyShowPlan.h"
#include "foundation/RDGemAnimation.h"
#include "foundation/RDGuideModel.h"
#include "foundation/RDHistoryScore.h"
#include "foundation/RDScoreAward.h"
#include "foundation/RDStrategy.h"
#include "orvelCore/core/EditorDataManager.h"

namespace orvel {

bool RunDataManager::initDatas() { return initDatas(*kx::EditorDataManager::getInstance()); }

bool RunDataManager::initDatas(const kx::EditorDataManager& data) {
    // Built again, the tables replace the earlier ones (findData gives the first).
    _tables.clear();
    // A table is filled before it joins the list, so while its init runs findData can reach the
    // tables added earlier but not the table itself. Changing the order of the calls below changes
    // what each init can find.
    auto add = [this](std::unique_ptr<RDDelegate> table) {
        table->init();
        _tables.push_back(std::move(table));
    };
    add(std::make_unique<RDStrategy>(&data));
    add(std::make_unique<RDScoreAward>(&data));
    add(std::make_unique<RDGuideModel>(&data));
    add(std::make_unique<RDHistoryScore>(&data));
    add(std::make_unique<RDGemAnimation>(&data));
    add(std::make_unique<RDDailyShowPlan>(&data));
    add(std::make_unique<RDDailyControl>(&data));
    return true;
}

}  // namespace orvel
