/*
 * Builds a desktop entry from Options, installs it for the current user and can take it out again.
 * Register needs both the text and a folder before it touches the disk, and it runs xdg-mime only
 * once the file stands under its final name. Unregister works from the same fileName and scheme,
 * so it must get the values Register was given, or it will not find what to remove. Folders come
 * from the environment on each call; nothing is cached between calls.
 */
#include "platform/Host/DesktopEntry.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Core/Debug.h"

extern char** environ;

namespace Engine {
namespace {

namespace fs = std::filesystem;

// An unset variable and an empty one both come back as "", so callers need a single test; it also
// avoids building a string from a null pointer.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// A relative XDG_CONFIG_HOME is ignored, as the base directory specification asks, and HOME is
// used instead. Empty means that neither gave a folder.
std::string ConfigFolder() {
    std::string config = Env("XDG_CONFIG_HOME");
    if (!config.empty() && config[0] == '/') return config;
    std::string home = Env("HOME");
    return home.empty() ? std::string() : home + "/.config";
}

std::string MimeType(const DesktopEntry::Options& o) { return "x-scheme-handler/" + o.scheme; }

// A line break inside a value would end its line and let the rest be read as another key. The
// bytes are taken as unsigned so that UTF-8 bytes from 0x80 up pass; as signed chars they would be
// negative and fail the test against 0x20.
bool SafeInEntry(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

} // namespace

std::string DesktopEntry::ApplicationsFolder() {
    std::string data = Env("XDG_DATA_HOME");
    if (!data.empty() && data[0] == '/') return data + "/applications";
    std::string home = Env("HOME");
    return home.empty() ? std::string() : home + "/.local/share/applications";
}

std::string DesktopEntry::QuoteExecArgument(const std::string& argument) {
    static const std::string reserved = " \t\"'\\><~|&;$*?#()`=%";
    // A "%" must always be doubled, quoted or not, or it reads as a field code.
    std::string body;
    // An empty argument has to become "" in quotes, or it would vanish from the command line.
    bool needsQuotes = argument.empty();
    // Two layers of escaping, this loop being the inner one. For a$b the body is a\$b, the quotes
    // make it "a\$b", and the second loop turns that into "a\\$b". A single backslash therefore
    // ends up as four.
    for (char c : argument) {
        if (reserved.find(c) != std::string::npos) needsQuotes = true;
        if (c == '"' || c == '`' || c == '$' || c == '\\') body += '\\';
        if (c == '%') body += '%';
        body += c;
    }
    std::string quoted = needsQuotes ? "\"" + body + "\"" : body;
    // The entry's own string escapes apply on top: each backslash is doubled.
    std::string out;
    for (char c : quoted) {
        if (c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// The empty result doubles as the error value: Register stops on it before writing.
std::string DesktopEntry::Text(const Options& o) {
    if (o.binary.empty() || o.binary[0] != '/' || !SafeInEntry(o.binary) || !SafeInEntry(o.name)) {
        Debug::LogError("DesktopEntry.Text: the program needs an absolute path without control characters");
        return {};
    }
    const std::string exec = QuoteExecArgument(o.binary);
    std::ostringstream t;
    // The %u stays outside QuoteExecArgument because it must remain a field code, which the
    // launcher replaces with the opened link; quoting would double its percent sign.
    t << "[Desktop Entry]\n"
      << "Type=Application\n"
      << "Name=" << o.name << "\n"
      << "Exec=" << exec << " %u\n"
      << "Terminal=false\n"
      << "Categories=Education;Science;Astronomy;\n"
      << "MimeType=" << MimeType(o) << ";\n";
    if (!o.actions.empty()) {
        t << "Actions=";
        for (auto& a : o.actions) t << a.id << ";";
        t << "\n";
    }
    for (auto& a : o.actions) {
        t << "\n[Desktop Action " << a.id << "]\n"
          << "Name=" << a.name << "\n"
          << "Exec=" << exec << " --shortcut " << QuoteExecArgument(a.id) << "\n";
    }
    return t.str();
}

int DesktopEntry::RunAndWait(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
    std::vector<char*> args;
    // The pointers refer to the strings in argv, which outlive the call, and the list must end
    // with a null pointer.
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns an error number rather than -1, hence the test against 0.
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR only means waiting
    // again.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // A child ended by a signal has no exit status and also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool DesktopEntry::Register(const Options& o) {
    const std::string text = Text(o);
    const std::string folder = ApplicationsFolder();
    if (text.empty() || folder.empty()) {
        if (folder.empty()) Debug::LogError("DesktopEntry.Register: no XDG_DATA_HOME or HOME");
        return false;
    }
    std::error_code ec;
    // The error is not tested here: without the folder the stream below fails to open, and that is
    // reported.
    fs::create_directories(folder, ec);
    const fs::path file = fs::path(folder) / o.fileName;
    // The new text goes to a neighbour in the same folder, so the rename stays within one file
    // system and replaces an older entry in one step. The inner block closes the stream before
    // that rename.
    const fs::path temporary = fs::path(folder) / (o.fileName + ".new");
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << text;
        if (!out) {
            Debug::LogError("DesktopEntry.Register: cannot write " + temporary.string());
            return false;
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        Debug::LogError("DesktopEntry.Register: cannot write " + file.string() + ": " + ec.message());
        return false;
    }
    int status = RunAndWait({"xdg-mime", "default", o.fileName, MimeType(o)});
    // On this failure the entry file stays in place although the result is false.
    if (status != 0) {
        Debug::LogError("DesktopEntry.Register: xdg-mime did not take the scheme (status " + std::to_string(status) +
                        ")");
        return false;
    }
    Debug::Log("DesktopEntry.Register: " + file.string() + " handles " + MimeType(o));
    return true;
}

bool DesktopEntry::Unregister(const Options& o) {
    bool ok = true;
    const std::string folder = ApplicationsFolder();
    std::error_code ec;
    // A file that is already gone sets no error, so unregistering twice still succeeds.
    if (!folder.empty()) fs::remove(fs::path(folder) / o.fileName, ec);
    if (ec) {
        Debug::LogError("DesktopEntry.Unregister: " + ec.message());
        ok = false;
    }
    // xdg-mime can set a default but not unset one: drop our line from the
    // user's list of defaults, keeping every other line as it was.
    const std::string config = ConfigFolder();
    if (config.empty()) return ok;
    const fs::path list = fs::path(config) / "mimeapps.list";
    std::ifstream in(list);
    if (!in) return ok;
    std::ostringstream kept;
    std::string line;
    // With the default options this is "x-scheme-handler/noctilo2=noctilo.desktop". The whole line
    // must match, so a line that lists further handlers is kept.
    const std::string ours = MimeType(o) + "=" + o.fileName;
    bool changed = false;
    while (std::getline(in, line)) {
        if (line == ours || line == ours + ";") {
            changed = true;
            continue;
        }
        kept << line << "\n";
    }
    in.close();
    // Without a match the user's list is not rewritten.
    if (!changed) return ok;
    std::ofstream out(list, std::ios::trunc);
    out << kept.str();
    if (!out) {
        Debug::LogError("DesktopEntry.Unregister: cannot write " + list.string());
        return false;
    }
    Debug::Log("DesktopEntry.Unregister: " + MimeType(o) + " no longer opens " + o.fileName);
    return ok;
}

} // namespace Engine
