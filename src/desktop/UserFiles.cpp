// The user's files: XDG folders, files written whole under a temporary name, Ostaril's marks.
#include "UserFiles.h"

#include "Utf8.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The length of the well-formed UTF-8 character at the start of `text` that is no C1 control
// (U+0080..U+009F, which some terminals obey), or 0.
std::size_t PrintableUtf8Length(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4                                  ? 4 : 0;
    if (length == 0 || text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if (!IsContinuationByte(text[i]))
            return 0;
    const bool overlong = (lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xF0 && byte(1) < 0x90);
    const bool surrogate = lead == 0xED && byte(1) >= 0xA0;
    const bool beyondUnicode = lead == 0xF4 && byte(1) >= 0x90;
    const bool c1Control = lead == 0xC2 && byte(1) < 0xA0;
    return overlong || surrogate || beyondUnicode || c1Control ? 0 : length;
}

}  // namespace

// A text as a message shows it: in «», on one line, with control characters and bytes that
// are not UTF-8 written as \n, \t or \xHH, so that it never drives the terminal.
std::string Quoted(std::string_view text) { return "«" + Escaped(text) + "»"; }

bool IsPrintableUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = static_cast<unsigned char>(text[i]) < 0x80 ? 1 : PrintableUtf8Length(text.substr(i));
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string Escaped(std::string_view text)
{
    std::string shown;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80 ? 1 : PrintableUtf8Length(text.substr(i));
        if (c >= 0x20 && c != 0x7F && length > 0) {
            shown += text.substr(i, length);
            i += length;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
        shown += c == '\n' ? "\\n" : c == '\t' ? "\\t" : escaped;
        ++i;
    }
    return shown;
}

std::optional<std::string> XdgFolder(const char* variable, const char* underHome)
{
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/')
        return std::string(value);
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/')
        return std::nullopt;
    return std::string(home) + "/" + underHome;
}

std::string NoFolderMessage() { return "no se sabe dónde está la carpeta personal: falta HOME"; }

bool PathExists(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

std::optional<std::string> ReadWholeFile(const std::string& path, bool followLinks)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return std::nullopt;
    std::string data;
    char buffer[1 << 14];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        data.append(buffer, n > 0 ? std::size_t(n) : 0);
    const int error = errno;
    close(fd);
    errno = error;
    if (n < 0)
        return std::nullopt;
    return data;
}

bool IsFileMarked(const std::string& path, std::string_view mark)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    char head[4096];
    const ssize_t n = read(fd, head, sizeof head);
    close(fd);
    return n > 0 && std::string_view(head, std::size_t(n)).find(mark) != std::string_view::npos;
}

std::string MakeFolders(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return "no se pudo crear la carpeta " + Quoted(folder) + ": " + std::strerror(errno);
        if (slash == std::string::npos)
            break;
    }
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return Quoted(path) + " no es una carpeta";
    return {};
}

std::string WriteFileWhole(const std::string& path, std::string_view data)
{
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return "no se pudo escribir " + Quoted(path) + ": " + std::strerror(errno);
    const mode_t mask = umask(0);
    umask(mask);
    bool ok = fchmod(fd, 0666 & ~mask) == 0;
    for (std::size_t done = 0; ok && done < data.size();) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        ok = n > 0 || (n < 0 && errno == EINTR);
        done += n > 0 ? std::size_t(n) : 0;
    }
    const int error = errno;
    ok = close(fd) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int cause = ok ? errno : error;
        unlink(temporary.c_str());
        return "no se pudo escribir " + Quoted(path) + ": " + std::strerror(cause);
    }
    return {};
}

std::string RemoveFile(const std::string& path)
{
    if (unlink(path.c_str()) != 0 && errno != ENOENT)
        return "no se pudo quitar " + Quoted(path) + ": " + std::strerror(errno);
    return {};
}

std::string FileUri(const std::string& path)
{
    std::string uri = "file://";
    for (const char c : path) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 && byte < 0x80)
            uri += c;
        else if (std::strchr("/-._~", c) != nullptr && c != '\0')
            uri += c;
        else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            uri += escaped;
        }
    }
    return uri;
}

namespace {

// The folder of the running program.
std::string ProgramFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    const std::string program(path, std::size_t(length));
    return program.substr(0, program.rfind('/'));
}

}  // namespace

void* LoadModuleFunction(const char* module, const char* function)
{
    const std::string folder = ProgramFolder();
    for (const std::string& path : {folder + "/" + module, folder + "/" FESTIVOS_MODULES_FROM_BIN "/" + module,
                                    std::string(OSTARIL_BUILD_MODULES_DIR "/") + module})
        if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
            if (void* found = dlsym(handle, function))
                return found;
    return nullptr;
}
