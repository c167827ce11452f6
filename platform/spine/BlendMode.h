/*
 * Numbers the blend modes from zero, with Normal as the zero value.
 */
#pragma once

namespace spine {

enum BlendMode {
    BlendMode_Normal = 0,
    BlendMode_Additive,
    BlendMode_Multiply,
    BlendMode_Screen,
};

}  // namespace spine
