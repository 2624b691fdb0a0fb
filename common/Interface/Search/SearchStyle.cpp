#include "common/Interface/Search/SearchStyle.h"

#include <string>

#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"

namespace Morvane::Interface::SearchStyle {

namespace {

Engine::Color ColorOf(const std::string& key) { return Styles::Instance().ColorByKey(key); }
int FontSizeOf(const std::string& key) { return Styles::Instance().FontSizeByKey(key); }

} // namespace

void Style(Engine::SceneObject* node) { UIUtils::ChangeStyleRecursively(node, ColorOf, FontSizeOf); }

void Colorize(Engine::SceneObject* node) { UIUtils::ColorizeRecursively(node, ColorOf); }

} // namespace Morvane::Interface::SearchStyle
