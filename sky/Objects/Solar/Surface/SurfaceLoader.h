#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Template;
}

namespace Morvane::Sky {

// The one table from a surface name to the template that makes it, and from a
// surface mode to the surfaces it shows ("Main" stands for a body's main
// surfaces). Lookups are cached, failed ones too. Main thread only.
class SurfaceLoader {
public:
    static SurfaceLoader& Instance();
    // Forgets the instance (and its cache); for tests.
    static void ResetForTests();

    // The template of a surface, or none with the debug line "NULL is <name>".
    std::shared_ptr<const Engine::Template> GetSurfaceTemplate(const std::string& name);
    // The surfaces of a mode; an unknown mode (the empty one included) gives "BaseMode"'s.
    const std::vector<std::string>& SurfacesOfMode(const std::string& mode) const;

    const std::map<std::string, std::string>& resourcePaths() const { return resourcePaths_; }
    const std::map<std::string, std::vector<std::string>>& surfaceModes() const { return surfaceModes_; }
    void surfaceModes(std::map<std::string, std::vector<std::string>> value) { surfaceModes_ = std::move(value); }

private:
    SurfaceLoader();

    std::map<std::string, std::string> resourcePaths_;
    std::map<std::string, std::shared_ptr<const Engine::Template>> templates_;
    std::map<std::string, std::vector<std::string>> surfaceModes_;
};

} // namespace Morvane::Sky
