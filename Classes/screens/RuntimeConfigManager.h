#pragma once

#include <string>
#include <utility>

#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/CustomControlCreateFuncParameters.h"
#include "orvelCore/ui/UIManager.h"

namespace orvel {

// Tells the framework, once in the loading scene's step 2, which classes
// stand behind the form data names and which scenes behind the scene ids.
class RuntimeConfigManager {
public:
    // The default control creators and tutorial step types, then the game's form classes in the
    // order of the form table. Runs after the form and control data are
    // read and before the action factories are installed.
    void registerUI();
    // Room for the game's own control types; there are none.
    void registerCustomizeUI();
    // The title scene (GameStateId::Cover) and the play scene
    // (GameStateId::Game); every request builds a new scene.
    void registerScenes();

    // Builds T from the creator's parameters for the data name, used as both
    // form and element name; null when T's init fails.
    template <class T>
    void registUIFormCreate(const std::string& dataName) {
        kx::SingletonT<kx::UIManager>::getInstance()->registUICustomControlCreateFunc(
            dataName, dataName, [](kx::CustomControlCreateFuncParameters&& parameters) -> kx::UIBase* {
                return kx::createZeroedAndInit<T>(std::move(parameters));
            });
    }
};

}  // namespace orvel
