#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UICustomBase.h"

// The trophy collection, the popup "collect": one row for every month with a
// finished daily level, newest first, each with its year and month and the
// trophy pieces of the stage reached. The list "tb1" reuses a pool of rows
// while it scrolls. The opener calls initUI right after popping it up.
class UIFormCollect : public kx::CreateSimpleT<UIFormCollect, kx::UICustomBase> {
public:
    // One row of the collection: the control "or6" of "collect" (the label
    // "tb2" and the trophy piece boxes "or7" to "or16"). The list binds a
    // pooled row again and again while it scrolls; each bind replaces the
    // pieces of the earlier one. The entrance flag stays with the row node.
    class UIFormCollectItem : public engine::Node {
    public:
        // One month: years since 1900, month 0 to 11, finished days in it.
        struct Data {
            int year = 0;
            int month = 0;
            int count = 0;
            bool operator==(const Data&) const = default;
        };

        static constexpr const char* kRowControl = "or6";
        static constexpr const char* kLabel = "tb2";
        static constexpr float kPieceScale = 0.55f;
        static constexpr int kEnterAction = 121;
        static constexpr int kPulseAction = 160;

        // Stage (1 to 4) to the boxes of its trophy pieces, in order.
        static const std::map<int, std::vector<std::string>> GemShowNodeNames;

        // Null when the node cannot be initialised.
        static UIFormCollectItem* Create();

        ~UIFormCollectItem() override;
        bool init() override;

        // Shows the month: "YYYY-M" and the pieces of its stage, each a
        // "daily_unlock" skeleton in the month's skin playing "stand<k>";
        // animated, the last piece also pulses.
        void setData(const Data& data, bool animated);
        // The row's one-time entrance: hidden, then after the delay shown
        // with game action 121. Nothing once the row is inited.
        void runEnterAction(float delay);
        bool isInited() const { return _inited; }
        void setInited(bool inited) { _inited = inited; }

        kx::UIBase* getRowControl() const { return _row; }
        // The stage for a number of finished days: 0 to 4.
        static int stageFor(int count);

    protected:
        UIFormCollectItem() = default;

    private:
        kx::UIBase* findPiece(const std::string& name) const;

        kx::UIBase* _row = nullptr;  // a child
        bool _inited = false;
    };

    static constexpr const char* kFormName = "collect";
    static constexpr const char* kListName = "tb1";
    // Rows made up front for the list's pool.
    static constexpr int kPooledRows = 12;
    // Rows 0 to kEnteringRows - 1 come in one after another, this far apart.
    static constexpr int kEnteringRows = 3;
    static constexpr float kEnterStagger = 0.1f;

    explicit UIFormCollect(kx::CustomControlCreateFuncParameters&& parameters);
    ~UIFormCollect() override;

    // Binds the close button and fills the list from the finished days;
    // animated, the newest month's last trophy piece pulses.
    void initUI(bool animated);

    // The months with finished days, newest first (year, then month). A
    // stored month outside 0 to 11 makes no row.
    static std::vector<UIFormCollectItem::Data> buildData();
    // The list's binder: fills a pooled row node (other nodes are ignored)
    // with record `index` and runs or skips its entrance.
    static void bindRow(engine::Node* node, int index, const std::vector<UIFormCollectItem::Data>& rows,
                        bool animated);
};
