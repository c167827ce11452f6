#pragma once

#include <memory>
#include <vector>

#include "foundation/RDDelegate.h"
#include "orvelCore/core/SingletonT.h"

namespace kx {
class EditorDataManager;
}

namespace orvel {

// Owns the run-data tables, built once at start from the designer tables.
// Reached through kx::SingletonT<orvel::RunDataManager>.
class RunDataManager {
public:
    RunDataManager() = default;
    ~RunDataManager() = default;
    RunDataManager(const RunDataManager&) = delete;
    RunDataManager& operator=(const RunDataManager&) = delete;

    // Creates and fills every table in a fixed order: strategies, score
    // awards, tutorials, score history, gem animations, daily plans, daily
    // control. Always true.
    bool initDatas();
    // The same from designer tables other than the process-wide ones.
    bool initDatas(const kx::EditorDataManager& data);

    // The first table of the class, or null.
    template <class T>
    T* findData() const {
        for (const auto& table : _tables) {
            if (auto* t = dynamic_cast<T*>(table.get())) return t;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<RDDelegate>>& getTables() const { return _tables; }

private:
    std::vector<std::unique_ptr<RDDelegate>> _tables;
};

}  // namespace orvel
