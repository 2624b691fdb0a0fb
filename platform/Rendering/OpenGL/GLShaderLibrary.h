#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine {

class Shader;

// The render state a pass declares.
struct GLPassState {
    bool blend = false;
    unsigned srcColor = 1, dstColor = 0, srcAlpha = 1, dstAlpha = 0; // GL blend factors
    bool zWrite = true;
    unsigned zTest = 0x0203; // GL_LEQUAL
    int cull = 1;            // 0 off, 1 back, 2 front
};

// One compiled variant of a pass: program and its active uniforms.
struct GLProgram {
    unsigned id = 0;
    // What a uniform is fed from; worked out once when the program is linked.
    enum class Role { Value, Model, View, Projection, MVP };
    struct Uniform {
        std::string name;
        int location = -1;
        unsigned type = 0;
        int unit = -1; // texture unit for samplers
        Role role = Role::Value;
        int id = -1;    // property id of the name (values only)
        std::string st; // for "<texture>_ST": the texture's name, else empty
        int stId = -1;  // and its property id
    };
    std::vector<Uniform> uniforms;
};

// Compiles the GLSL programs of shader passes, one variant per set of enabled
// keywords, on first use. A failed variant logs once and stays failed.
class GLShaderLibrary {
public:
    ~GLShaderLibrary();
    // Null when the pass has no program or it does not compile.
    const GLProgram* Program(const std::shared_ptr<Shader>& shader, int pass,
                             const std::set<std::string>& enabledKeywords);
    static GLPassState PassState(const Shader& shader, int pass);
    // PassState read once per shader and kept while the shader lives.
    const GLPassState& CachedPassState(const std::shared_ptr<Shader>& shader, int pass);
    // Forgets what was read from shaders that no longer exist.
    void Sweep();
    // Compiles a program from one source with VERTEX/FRAGMENT sections; logs under `name`.
    static std::unique_ptr<GLProgram> Compile(const std::string& name, const std::string& source,
                                              const std::vector<std::string>& defines);
    void Clear();

private:
    struct Source {
        bool found = false;
        std::string text;
        std::vector<std::vector<std::string>> groups; // #pragma multi_compile groups
    };
    const Source& LoadSource(const std::string& program);

    std::map<std::string, Source> sources_;
    std::map<std::string, std::unique_ptr<GLProgram>> programs_; // null = failed
    // What each pass of a shader declares, read on its first draw.
    struct Pass {
        GLPassState state;
        std::string program;            // GLSL program name
        const Source* source = nullptr; // loaded on the pass's first Program call
    };
    struct ShaderPasses {
        std::weak_ptr<Shader> owner;
        std::vector<Pass> passes;
    };
    Pass* PassOf(const std::shared_ptr<Shader>& shader, int pass);
    std::map<const Shader*, ShaderPasses> shaderPasses_;
};

} // namespace Engine
