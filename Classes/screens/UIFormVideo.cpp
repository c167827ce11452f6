/*
 * Only passes the creation parameters to initWith and binds no button.
 */
#include "screens/UIFormVideo.h"

UIFormVideo::UIFormVideo(kx::CustomControlCreateFuncParameters&& parameters) { initWith(std::move(parameters)); }

UIFormVideo::~UIFormVideo() = default;
