/*
 * Turns shader descriptions into linked GL programs and render state, with three caches: passes by
 * shader, GLSL text by file, and programs by file and keywords. Program() leads through them:
 * PassOf finds the pass, LoadSource reads its file with includes pasted in, the keyword groups
 * choose the defines, and Compile builds the variant on first request. Failures are cached too, so
 * a broken variant is not compiled and logged again until Clear. Clear empties all three together,
 * since passes point into the text cache. Compiling and deleting programs need a current GL
 * context.
 */
#include "platform/Rendering/OpenGL/GLShaderLibrary.h"

#include "platform/Core/Debug.h"
#include "platform/Rendering/Shader.h"
#include "platform/Resources/Resources.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

// Shader files. A shader is described by "Shaders/<name>.shader.json" (see
// Shader.h); each entry of its "passes" may say
//   "program": GLSL file under Shaders/ without ".glsl" (default: the shader's name)
//   "blend":   "Off" | "<src> <dst>" | "<src> <dst>, <srcAlpha> <dstAlpha>"
//              factors Zero One SrcColor OneMinusSrcColor SrcAlpha OneMinusSrcAlpha
//              DstColor OneMinusDstColor DstAlpha OneMinusDstAlpha
//   "zwrite":  "On" | "Off" (or true/false)     "ztest": Less LEqual Equal GEqual
//   Greater NotEqual Always Never               "cull": Back | Front | Off
// The GLSL file holds both stages: the code inside "#ifdef VERTEX" is the vertex
// stage, "#ifdef FRAGMENT" the fragment stage; "#version 450 core" is supplied.
// "#pragma multi_compile _ A_ON B_ON" declares a keyword group: the variant
// defines the first keyword of each group that the material or the global state
// enables ("_" = none; without one, the group's first keyword). Vertex inputs use
// fixed locations: 0 position, 1 normal, 2 tangent, 3 colour, 4..6 uv0..uv2.
// Uniforms are matched by name with material, renderer and global values
// ("_Color", "_MainTex", "_MainTex_ST", ...); built in are u_Model, u_View,
// u_Projection and u_MVP (mat4); front faces wind clockwise on screen.
// `#include "Folder/Name"` pastes Shaders/Folder/Name.glsl (once per program,
// its #pragma lines count as the includer's).

namespace Engine {

namespace {

// ok is only ever set to false here, so a caller can make several calls and test it once at the
// end.
unsigned Factor(const std::string& name, bool& ok) {
    static const std::map<std::string, unsigned> f = {
        {"zero", GL_ZERO},          {"one", GL_ONE},
        {"srccolor", GL_SRC_COLOR}, {"oneminussrccolor", GL_ONE_MINUS_SRC_COLOR},
        {"srcalpha", GL_SRC_ALPHA}, {"oneminussrcalpha", GL_ONE_MINUS_SRC_ALPHA},
        {"dstcolor", GL_DST_COLOR}, {"oneminusdstcolor", GL_ONE_MINUS_DST_COLOR},
        {"dstalpha", GL_DST_ALPHA}, {"oneminusdstalpha", GL_ONE_MINUS_DST_ALPHA}};
    std::string lower;
    // The cast matters: tolower is undefined for the negative values a plain char may hold.
    for (char c : name) lower += char(std::tolower(static_cast<unsigned char>(c)));
    auto it = f.find(lower);
    if (it == f.end()) {
        ok = false;
        return GL_ONE;
    }
    return it->second;
}

// A value that is not a string becomes empty text, which equals none of the names the callers
// compare with.
std::string Lower(const nlohmann::json& v) {
    std::string s = v.is_string() ? v.get<std::string>() : std::string();
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string StageLog(unsigned object, bool program) {
    GLint length = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminator and is 0 when there is no log; one zero character
    // is kept even then, so the strlen below has an end to find.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    if (program) glGetProgramInfoLog(object, length, nullptr, log.data());
    else glGetShaderInfoLog(object, length, nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    return log;
}

// Digits at `at`, moving past them; -1 when there are none.
long Number(const std::string& s, size_t& at) {
    size_t start = at;
    while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]))) ++at;
    // At most nine digits are converted, so stol cannot overflow even a 32-bit long, while `at`
    // still moves past all of them.
    return at > start ? std::stol(s.substr(start, std::min<size_t>(at - start, 9))) : -1;
}

// Mesa reports "0:12(5): error: message"; other drivers "ERROR: 0:12: message".
std::string FirstError(const std::string& log) {
    std::istringstream in(log);
    std::string line, first;
    while (std::getline(in, line)) {
        size_t at = line.find_first_not_of(' ');
        if (at == std::string::npos) continue;
        if (line.compare(at, 6, "ERROR:") == 0) at = line.find_first_not_of(' ', at + 6);
        long source = at == std::string::npos ? -1 : Number(line, at);
        long number = -1;
        if (source >= 0 && at < line.size() && line[at] == ':') number = Number(line, ++at);
        if (number >= 0 && at < line.size() && line[at] == '(') {
            while (at < line.size() && line[at] != ')') ++at;
            ++at;
        }
        if (number >= 0 && at < line.size() && line[at] == ':') {
            // When nothing follows the colon, the line's size stands in for npos, so substr gives
            // empty text instead of throwing.
            std::string message = line.substr(line.find_first_not_of(' ', at + 1) == std::string::npos
                                                  ? line.size()
                                                  : line.find_first_not_of(' ', at + 1));
            // Warnings can have the same shape as errors, so a line counts only if its message
            // says "error" or it opens with "ERROR:".
            if (message.find("error") != std::string::npos || line.compare(0, 6, "ERROR:") == 0)
                return "line " + std::to_string(number) + ": " + message;
        }
        // The first line that is not blank is kept as the answer in case no line can be read as an
        // error.
        if (first.empty()) first = line;
    }
    return first.empty() ? "unknown error" : first;
}

} // namespace

// Deletes the GL programs, so a context that owns them must still be current when the library
// goes.
GLShaderLibrary::~GLShaderLibrary() { Clear(); }

// Pointers handed out by Program() are invalid after this.
void GLShaderLibrary::Clear() {
    // A failed compile is stored as null, hence the test.
    for (auto& [key, p] : programs_)
        if (p && p->id) glDeleteProgram(p->id);
    programs_.clear();
    sources_.clear();
    shaderPasses_.clear();
}

GLShaderLibrary::Pass* GLShaderLibrary::PassOf(const std::shared_ptr<Shader>& shader, int pass) {
    // The key is a bare address, which a new shader can get after an old one is freed. The owner
    // tells them apart: once the old shader is gone, lock() gives null, which differs from the new
    // pointer, and the passes are built afresh. A null shader equals the empty owner and ends up
    // with no passes.
    ShaderPasses& entry = shaderPasses_[shader.get()];
    if (entry.owner.lock() != shader) {
        entry.owner = shader;
        entry.passes.clear();
        for (int p = 0; p < shader->passCount(); ++p) {
            Pass info;
            info.state = PassState(*shader, p);
            info.program = shader->name();
            const nlohmann::json& json = shader->pass(p);
            if (auto it = json.find("program"); it != json.end() && it->is_string())
                info.program = it->get<std::string>();
            entry.passes.push_back(std::move(info));
        }
    }
    // A pass number out of range gives null, which both callers test for.
    return pass >= 0 && pass < static_cast<int>(entry.passes.size()) ? &entry.passes[static_cast<size_t>(pass)]
                                                                     : nullptr;
}

const GLPassState& GLShaderLibrary::CachedPassState(const std::shared_ptr<Shader>& shader, int pass) {
    // Static, so that a reference can still be returned when the pass does not exist.
    static const GLPassState none;
    const Pass* p = PassOf(shader, pass);
    return p ? p->state : none;
}

void GLShaderLibrary::Sweep() {
    // Only the passes of freed shaders go. Texts and programs are keyed by file and keywords, so
    // another shader may still be using them.
    std::erase_if(shaderPasses_, [](auto& e) { return e.second.owner.expired(); });
}

// Each key is read on its own; one that is absent, or a pass that is no object, leaves the
// defaults of GLPassState.
GLPassState GLShaderLibrary::PassState(const Shader& shader, int pass) {
    GLPassState s;
    const nlohmann::json& p = shader.pass(pass);
    if (!p.is_object()) return s;
    if (auto b = p.find("blend"); b != p.end() && b->is_string() && Lower(*b) != "off") {
        std::string text = b->get<std::string>();
        // With commas as spaces, "SrcAlpha One, Zero One" splits into four plain words.
        std::replace(text.begin(), text.end(), ',', ' ');
        std::istringstream in(text);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        bool ok = words.size() == 2 || words.size() == 4;
        if (ok) {
            // Two words serve colour and alpha alike; with four, the last two replace the alpha
            // pair.
            s.srcColor = s.srcAlpha = Factor(words[0], ok);
            s.dstColor = s.dstAlpha = Factor(words[1], ok);
            if (words.size() == 4) {
                s.srcAlpha = Factor(words[2], ok);
                s.dstAlpha = Factor(words[3], ok);
            }
        }
        // A wrong word count or one unknown factor leaves blending as it was, with a warning.
        if (ok) s.blend = true;
        else
            Debug::LogWarning("Shader.Pass: " + shader.name() + ": blend '" + b->get<std::string>() +
                              "' not understood");
    }
    // Takes a JSON boolean or text; text other than "off" turns depth writes on.
    if (auto z = p.find("zwrite"); z != p.end()) s.zWrite = z->is_boolean() ? z->get<bool>() : Lower(*z) != "off";
    if (auto z = p.find("ztest"); z != p.end()) {
        static const std::map<std::string, unsigned> tests = {
            {"less", GL_LESS},       {"lequal", GL_LEQUAL},     {"equal", GL_EQUAL},   {"gequal", GL_GEQUAL},
            {"greater", GL_GREATER}, {"notequal", GL_NOTEQUAL}, {"always", GL_ALWAYS}, {"never", GL_NEVER}};
        // An unknown test name keeps the default comparison.
        if (auto it = tests.find(Lower(*z)); it != tests.end()) s.zTest = it->second;
    }
    if (auto c = p.find("cull"); c != p.end()) {
        std::string v = Lower(*c);
        // 0 culls nothing, 1 back faces, 2 front faces; a value that is neither "off" nor "front"
        // counts as back.
        s.cull = v == "off" ? 0 : v == "front" ? 2 : 1;
    }
    return s;
}

namespace {

// The text of Shaders/<program>.glsl; none when there is no such file.
std::optional<std::string> ReadGlsl(const std::string& program) {
    for (const ResourceEntry& e : Resources::Find("Shaders/" + program)) {
        // The lookup names no extension, so entries of other kinds under the same path are
        // skipped.
        if (e.extension != "glsl") continue;
        std::ifstream file(e.absolutePath, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        // A file that is listed but cannot be opened is treated like a missing one.
        if (!file) return std::nullopt;
        return text.str();
    }
    return std::nullopt;
}

// The name inside `#include "Name"`, or none when the line is no include.
std::optional<std::string> IncludeName(const std::string& line) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line.compare(at, 8, "#include") != 0) return std::nullopt;
    size_t open = line.find('"', at + 8), close = open == std::string::npos ? open : line.find('"', open + 1);
    // An include without a quoted name gives empty text rather than none, so that ExpandIncludes
    // reports it instead of passing the line on to the compiler.
    if (close == std::string::npos) return std::string();
    std::string name = line.substr(open + 1, close - open - 1);
    // Dropping the ending makes "Noise" and "Noise.glsl" the same name, both for ReadGlsl and for
    // the once-per-program check.
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".glsl") == 0) name.resize(name.size() - 5);
    return name;
}

// Replaces each `#include "Name"` line by Shaders/Name.glsl, once per file (so a
// file shared by shaders that include each other is not pasted twice); a "#line"
// after it keeps the compiler's line numbers those of the including file.
bool ExpandIncludes(const std::string& program, const std::string& text, std::set<std::string>& included,
                    std::string& out) {
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::optional<std::string> name = IncludeName(line);
        if (!name) {
            out += line + "\n";
            continue;
        }
        std::optional<std::string> body = name->empty() ? std::nullopt : ReadGlsl(*name);
        if (!body) {
            Debug::LogError("Shader.Include: " + program + " line " + std::to_string(number) +
                            ": no GLSL file Shaders/" + (name->empty() ? std::string("(unnamed)") : *name) + ".glsl");
            // The false passes up through every level of nesting, and LoadSource then drops the
            // whole text.
            return false;
        }
        // The name is entered before its body is expanded, so files that include each other come
        // to an end. The set is shared by all levels and starts with the program itself.
        if (included.insert(*name).second) {
            out += "#line 1\n";
            if (!ExpandIncludes(*name, *body, included, out)) return false;
        }
        out += "#line " + std::to_string(number + 1) + "\n";
    }
    return true;
}

} // namespace

const GLShaderLibrary::Source& GLShaderLibrary::LoadSource(const std::string& program) {
    auto it = sources_.find(program);
    if (it != sources_.end()) return it->second;
    Source src;
    if (std::optional<std::string> text = ReadGlsl(program)) {
        std::set<std::string> included{program};
        src.found = ExpandIncludes(program, *text, included, src.text);
        // A partly expanded text is dropped, so no keyword groups are taken from it.
        if (!src.found) src.text.clear();
    }
    std::istringstream in(src.text);
    // Scans the text after expansion, so keyword groups from included files are found as well.
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string hash, kind;
        words >> hash >> kind;
        if (hash != "#pragma" || (kind != "multi_compile" && kind != "shader_feature")) continue;
        std::vector<std::string> group;
        for (std::string w; words >> w;) group.push_back(w);
        // A lone shader_feature keyword needs an "off" choice: "A_ON" becomes "_ A_ON". Otherwise
        // Program() would fall back on the group's first entry and define the keyword at all
        // times.
        if (kind == "shader_feature" && group.size() == 1) group.insert(group.begin(), "_");
        if (!group.empty()) src.groups.push_back(std::move(group));
    }
    // Passes keep a pointer to this entry, so it must not move or be erased before Clear.
    return sources_.emplace(program, std::move(src)).first->second;
}

std::unique_ptr<GLProgram> GLShaderLibrary::Compile(const std::string& name, const std::string& source,
                                                    const std::vector<std::string>& defines) {
    // GLSL wants #version ahead of everything else, so the defines follow it.
    std::string head = "#version 450 core\n";
    for (const std::string& d : defines) head += "#define " + d + " 1\n";
    unsigned stages[2] = {0, 0};
    const char* stageNames[2] = {"vertex", "fragment"};
    const unsigned kinds[2] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
    bool ok = true;
    for (int i = 0; i < 2 && ok; ++i) {
        std::string text = head + (i == 0 ? "#define VERTEX 1\n" : "#define FRAGMENT 1\n") + "#line 1\n" + source;
        const char* p = text.c_str();
        stages[i] = glCreateShader(kinds[i]);
        glShaderSource(stages[i], 1, &p, nullptr);
        glCompileShader(stages[i]);
        GLint status = 0;
        glGetShaderiv(stages[i], GL_COMPILE_STATUS, &status);
        if (!status) {
            Debug::LogError("Shader.Compile: " + name + " (" + stageNames[i] + ") " +
                            FirstError(StageLog(stages[i], false)));
            ok = false;
        }
    }
    auto program = std::make_unique<GLProgram>();
    if (ok) {
        program->id = glCreateProgram();
        glAttachShader(program->id, stages[0]);
        glAttachShader(program->id, stages[1]);
        glLinkProgram(program->id);
        GLint status = 0;
        glGetProgramiv(program->id, GL_LINK_STATUS, &status);
        if (!status) {
            Debug::LogError("Shader.Compile: " + name + " (link) " + FirstError(StageLog(program->id, true)));
            glDeleteProgram(program->id);
            ok = false;
        }
    }
    // Once linked, the program no longer needs its shaders: GL frees them when the program that
    // holds them goes. This also tidies up after a failed stage.
    for (unsigned s : stages)
        if (s) glDeleteShader(s);
    if (!ok) return nullptr;

    GLint count = 0;
    glGetProgramiv(program->id, GL_ACTIVE_UNIFORMS, &count);
    int unit = 0;
    // glUniform1i below acts on the program in use. It stays in use after the return, so the
    // caller's earlier binding is lost.
    glUseProgram(program->id);
    for (GLint i = 0; i < count; ++i) {
        char buffer[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program->id, static_cast<GLuint>(i), sizeof buffer, &length, &size, &type, buffer);
        GLProgram::Uniform u;
        u.name.assign(buffer, static_cast<size_t>(length));
        // GL names an array "name[0]"; the bracket is cut so that the plain name matches a
        // property, while the location is asked for with the full name.
        if (auto b = u.name.find('['); b != std::string::npos) u.name.resize(b);
        u.location = glGetUniformLocation(program->id, buffer);
        u.type = type;
        // Members of uniform blocks have no location and cannot be set one by one.
        if (u.location < 0) continue;
        // The four built-in matrices are marked by role; the rest get a property id to be matched
        // with material, renderer and global values.
        if (u.name == "u_Model") u.role = GLProgram::Role::Model;
        else if (u.name == "u_View") u.role = GLProgram::Role::View;
        else if (u.name == "u_Projection") u.role = GLProgram::Role::Projection;
        else if (u.name == "u_MVP") u.role = GLProgram::Role::MVP;
        else {
            u.id = Shader::PropertyToID(u.name);
            // "_MainTex_ST" is linked to its texture "_MainTex"; the length test keeps a bare
            // "_ST" from giving an empty name.
            if (u.name.size() > 3 && u.name.compare(u.name.size() - 3, 3, "_ST") == 0) {
                u.st = u.name.substr(0, u.name.size() - 3);
                u.stId = Shader::PropertyToID(u.st);
            }
        }
        // Units are dealt out 0, 1, 2 in the order GL lists the samplers. The value is part of the
        // program's state, so setting it once is enough.
        if (type == GL_SAMPLER_2D) {
            u.unit = unit++;
            glUniform1i(u.location, u.unit);
        }
        program->uniforms.push_back(std::move(u));
    }
    return program;
}

const GLProgram* GLShaderLibrary::Program(const std::shared_ptr<Shader>& shader, int pass,
                                          const std::set<std::string>& enabled) {
    Pass* info = PassOf(shader, pass);
    if (!info) return nullptr;
    // Kept in the pass, so later calls skip the lookup by name.
    if (!info->source) info->source = &LoadSource(info->program);
    const std::string& program = info->program;
    const Source& src = *info->source;

    std::vector<std::string> defines;
    for (const auto& group : src.groups) {
        // The order within the group decides, not the enabled set: with "_ A_ON B_ON" and both
        // enabled, A_ON is picked; with neither, "_" is picked and nothing is defined.
        auto hit =
            std::find_if(group.begin(), group.end(), [&](const std::string& k) { return enabled.count(k) != 0; });
        const std::string& pick = hit != group.end() ? *hit : group.front();
        // Two groups may pick the same keyword, which must be defined only once.
        if (pick != "_" && !pick.empty() && std::find(defines.begin(), defines.end(), pick) == defines.end())
            defines.push_back(pick);
    }
    // Sorting gives the same set of defines the same key, whichever groups they came from.
    std::sort(defines.begin(), defines.end());
    // Built on the GLSL file, not the shader's name, so shaders that share a file share its
    // variants, e.g. "Name|A_ON|B_ON".
    std::string key = program;
    for (const std::string& d : defines) key += "|" + d;
    auto found = programs_.find(key);
    if (found != programs_.end()) return found->second.get();

    std::unique_ptr<GLProgram> compiled;
    // The text can be lacking because the file or one of its includes is missing; reading the file
    // again tells which, so the fault is logged once.
    if (!src.found) {
        // A missing include was logged where it was found.
        if (!ReadGlsl(program))
            Debug::LogError("Shader.Compile: " + shader->name() + ": no GLSL file Shaders/" + program + ".glsl");
    } else compiled = Compile(shader->name(), src.text, defines);
    // Null is stored as well, so the next request for this variant ends at the lookup above. The
    // cache keeps ownership of the program.
    return programs_.emplace(key, std::move(compiled)).first->second.get();
}

} // namespace Engine
