// Any bytes as the two UI data files (a big-endian 16-bit length, that many
// bytes of "UI/uiform.bin", the rest "UI/uicontrol.bin"), then every form
// they describe built with the default creators, and each form's elements
// built one by one with their children; then the work the widgets queued for
// the engine thread (a check-box group taking its members) runs while they
// exist.
#include <cstddef>
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/ui/BlockTreeData.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIDefaultCreater.h"
#include "orvelCore/ui/UIManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t formSize = (static_cast<size_t>(data[0]) << 8 | data[1]) % (size - 1);
    auto* ui = kx::SingletonT<kx::UIManager>::getInstance();
    static const bool registered = (kx::registerUIDefaultCreater(), true);
    (void)registered;

    kx::InputStream forms(data + 2, formSize);
    ui->initUIData(forms);
    kx::InputStream controls(data + 2 + formSize, size - 2 - formSize);
    ui->initUIControlData(controls);

    int built = 0;
    for (const std::string& name : ui->getFormNames()) {
        if (++built > 16) break;
        if (kx::UIBase* form = ui->createFormByName(name, true)) {
            (void)form->findChildByName(name, "bt1");
            form->runOutAction();
        }
        if (const kx::BlockTreeData* root = ui->getBlockTreeRoot(name)) {
            int elements = 0;
            for (const auto& [element, node] : root->children) {
                if (++elements > 16) break;
                (void)ui->createUIControlByName(name, element, true);
            }
        }
    }
    engine::Director::getInstance()->getScheduler()->runFunctionsFromEngineThread();
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
