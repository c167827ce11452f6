/*
 * Turns the stored finished days into month rows and feeds them to a pooled list. initUI takes one
 * snapshot through buildData and hands it to the list's binder, so days finished afterwards show
 * only after another initUI. bindRow then fills whichever node the list passes for an index and
 * decides whether that node gets an entrance.
 */
#include "screens/UIFormCollect.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "foundation/STools.h"
#include "modes/ChallengeGameMode.h"
#include "orvelCore/ui/UIListView.h"

using Item = UIFormCollect::UIFormCollectItem;

UIFormCollect::UIFormCollect(kx::CustomControlCreateFuncParameters&& parameters) { initWith(std::move(parameters)); }

UIFormCollect::~UIFormCollect() = default;

std::vector<Item::Data> UIFormCollect::buildData() {
    std::vector<Item::Data> rows;
    for (const auto& [year, months] : ChallengeGameMode::UserData.getAllFinishData())
        for (const auto& [month, days] : months) {
            if (month < 0 || month > 11) {
                engine::log("UIFormCollect::buildData month %d of year %d is not a month: no row", month, year);
                continue;
            }
            rows.push_back({year, month, static_cast<int>(days.size())});
        }
    // With years counted from 1900, (124, 0) comes before (123, 11), and that before (123, 10).
    std::sort(rows.begin(), rows.end(), [](const Item::Data& a, const Item::Data& b) {
        return a.year != b.year ? a.year > b.year : a.month > b.month;
    });
    return rows;
}

void UIFormCollect::bindRow(engine::Node* node, int index, const std::vector<Item::Data>& rows, bool animated) {
    auto* row = dynamic_cast<Item*>(node);
    if (!row || index < 0 || index >= static_cast<int>(rows.size())) return;
    row->setData(rows[static_cast<size_t>(index)], animated && index == 0);
    row->setVisible(true);
    // Rows past the entering ones are marked inited, so a node first used there does not play an
    // entrance when it is reused at the top. Rows 0, 1 and 2 start after 0, 0.1 and 0.2 seconds.
    if (index >= kEnteringRows)
        row->setInited(true);
    else
        row->runEnterAction(static_cast<float>(index) * kEnterStagger);
}

void UIFormCollect::initUI(bool animated) {
    STools::ButtonBindCallback(
        this, "bt1",
        [this] {
            engine::log("UIFormCollect::initUI bt1");
            runOutAction();
        },
        1000);
    auto* list = dynamic_cast<kx::UIListView*>(findChildByName(getFormName(), kListName));
    if (!list) return;
    std::vector<Item::Data> rows = buildData();
    // Counted before the call because the capture below moves rows away, and the order in which
    // arguments are evaluated is not fixed.
    const int total = static_cast<int>(rows.size());
    list->setUseItemPoolMode(
        true, true, kPooledRows, total, []() -> engine::Node* { return Item::Create(); },
        [rows = std::move(rows), animated](engine::Node* node, int index) { bindRow(node, index, rows, animated); },
        0);
    list->scrollToPercent(0.f, 0.f, false);
}
