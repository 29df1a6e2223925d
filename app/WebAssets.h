#pragma once
#include <optional>
#include <string_view>

namespace app {

// A file of the browser page (app/web/), compiled in, by its name ("index.html"). The
// server serves these and nothing else from disk but three.js.
std::optional<std::string_view> WebAsset(std::string_view name);

}  // namespace app
