// `--preview trophy:COUNT`: the month's trophy progress after the COUNT-th finished day of the
// current month (1 to 31), animated as the daily win popup shows it, on the pack's popup
// "trophy_progress": the bar fills from COUNT - 1 to COUNT, and at 5, 15 or 25 the trophy
// unlocks, its effect bursts and the trophy collection opens half a second later (about 150
// frames in all). COUNT 0 or above 25 shows the progress without animation. The four months
// before have 25, 15, 3 and 8 finished days, so the collection lists five months.
#include <cstdlib>
#include <string>

#include "desktop/preview/PreviewRegistry.h"
#include "engine/render/NodeGrid.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/CollectProgressManager.h"

namespace {

constexpr int kMaxDays = 31;

// Keeps the progress display alive as long as the popup it drives.
class ProgressHolder : public engine::Node {
public:
    static ProgressHolder* create() {
        auto* holder = new ProgressHolder();
        if (!holder->init()) {
            holder->release();
            return nullptr;
        }
        holder->autorelease();
        return holder;
    }
    CollectProgressManager progress;
};

desktop::Preview makeTrophy(const desktop::PreviewContext& ctx) {
    char* end = nullptr;
    const long count = std::strtol(ctx.name.c_str(), &end, 10);
    if (ctx.name.empty() || *end != '\0' || count < 0 || count > kMaxDays)
        return desktop::Preview::failure("trophy: needs a number of finished days from 0 to 31");
    const GameDate date = kx::SingletonT<uiData>::getInstance()->getCurrentGameDate();
    Tools::DateMap& finished = ChallengeGameMode::UserData.finishData;
    finished.clear();
    for (int day = 1; day <= count; ++day) finished[date.year][date.month][day] = 1;
    // The months before, for the collection: a complete trophy, three stages and one.
    const int earlier[] = {25, 15, 3, 8};
    for (int back = 1; back <= 4; ++back) {
        const int months = date.year * 12 + date.month - back;
        for (int day = 1; day <= earlier[back - 1]; ++day) finished[months / 12][months % 12][day] = 1;
    }

    auto* ui = kx::SingletonT<kx::UIManager>::getInstance();
    ui->initUISystem(ctx.scene);
    kx::UIBase* under = kx::UIBase::create();
    if (!under || !ui->getMainFormLayer()) return desktop::Preview::failure("the form system could not be set up");
    ui->getMainFormLayer()->addChild(under);
    kx::UIBase* popUp = ui->popUpFormByName("trophy_progress", false);
    ProgressHolder* holder = ProgressHolder::create();
    if (!popUp || !holder) return desktop::Preview::failure("no form named 'trophy_progress' in the pack");
    popUp->addChild(holder);
    holder->progress.init(popUp, "tb1", "tb7", "tb9", "or4", true);
    return desktop::Preview::of(nullptr);
}

const desktop::PreviewKind kTrophy("trophy", "COUNT: the month's trophy after the COUNT-th finished day, animated",
                                   makeTrophy);

}  // namespace
