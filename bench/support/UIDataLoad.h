#pragma once
// Loads form layouts and control definitions built with the UI data writers
// into the form system. Header-only: each benchmark is one program.

#include "datawriter/UIControlWriter.h"
#include "datawriter/UIFormWriter.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UIManager.h"

namespace benchui {

inline void loadUIData(const datawriter::UIFormWriter& forms, const datawriter::UIControlWriter& controls) {
    auto* ui = kx::SingletonT<kx::UIManager>::getInstance();
    const auto formBytes = forms.build();
    kx::InputStream f(formBytes.data(), formBytes.size());
    ui->initUIData(f);
    const auto controlBytes = controls.build();
    kx::InputStream c(controlBytes.data(), controlBytes.size());
    ui->initUIControlData(c);
}

}  // namespace benchui
