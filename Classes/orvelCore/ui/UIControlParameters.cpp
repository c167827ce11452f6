/*
 * Turns a parameter position into a pool index and fetches the value from the form system, which
 * does the lookup for each type.
 */
#include "orvelCore/ui/UIControlParameters.h"

#include "orvelCore/ui/UIManager.h"

namespace kx {

namespace {
const UIManager* ui() { return SingletonT<UIManager>::getInstance(); }
}  // namespace

int UIControlParameters::indexAt(int position) const {
    // With three parameters, position 3 gives -1, which the pools treat as missing. The sign is
    // tested before the unsigned cast.
    if (position < 0 || static_cast<size_t>(position) >= _data.dataIndices.size()) return -1;
    return _data.dataIndices[static_cast<size_t>(position)];
}

int UIControlParameters::intAt(int position) const { return ui()->getControlIntDataByFindIndex(indexAt(position)); }

unsigned int UIControlParameters::uintAt(int position) const {
    return ui()->getControlUIntDataByFindIndex(indexAt(position));
}

float UIControlParameters::floatAt(int position) const {
    return ui()->getControlFloatDataByFindIndex(indexAt(position));
}

const std::string& UIControlParameters::textAt(int position) const {
    return ui()->getControlStringDataByFindIndex(indexAt(position));
}

std::string UIControlParameters::optionalTextAt(int position) const {
    const std::string& text = textAt(position);
    // Only the exact word counts: "empty.png" is returned as it is.
    return text == kNoValue ? std::string() : text;
}

}  // namespace kx
