// The user's files: XDG folders, files read and written whole under a temporary name, Ostaril's marks.
#include "UserFiles.h"

#include "Quoting.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

namespace {

// The whole of an open regular file, up to `limit` bytes; nothing when it is larger or unreadable.
std::optional<std::string> ReadUpTo(int fd, std::size_t limit)
{
    std::string data;
    char buffer[1 << 14];
    ssize_t n = 0;
    while (data.size() <= limit && ((n = read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)))
        data.append(buffer, n > 0 ? std::size_t(n) : 0);
    return n < 0 || data.size() > limit ? std::nullopt : std::optional(std::move(data));
}

// Writes all of `data` to an open descriptor; false with errno set when a write fails.
bool WriteAll(int fd, std::string_view data)
{
    for (std::size_t done = 0; done < data.size();) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno != EINTR)
            return false;
        done += n > 0 ? std::size_t(n) : 0;
    }
    return true;
}

}  // namespace

Result<std::string> ReadUserFile(const std::string& path, std::size_t limit, const std::string& what)
{
    using Read = Result<std::string>;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);  // a FIFO's open does not wait
    if (fd < 0)
        return Read::Failed("no se pudo leer " + what + ": " + std::strerror(errno));
    struct stat info {};
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const bool small = regular && std::size_t(info.st_size) <= limit;
    errno = 0;
    std::optional<std::string> data = small ? ReadUpTo(fd, limit) : std::nullopt;
    const int error = errno;
    close(fd);
    if (!regular)
        return Read::Failed(what + " no es un archivo regular");
    if (!data && small && error != 0)
        return Read::Failed("no se pudo leer " + what + ": " + std::strerror(error));
    if (!data)
        return Read::Failed(what + " pasa de " + std::to_string(limit >> 20) + " MiB");
    return Read::Of(std::move(*data));
}

Result<std::string> ReadStandardInput(std::size_t limit, const std::string& what)
{
    errno = 0;
    std::optional<std::string> data = ReadUpTo(STDIN_FILENO, limit);
    if (!data && errno != 0)
        return Result<std::string>::Failed("no se pudo leer " + what + ": " + std::strerror(errno));
    if (!data)
        return Result<std::string>::Failed(what + " pasa de " + std::to_string(limit >> 20) + " MiB");
    return Result<std::string>::Of(std::move(*data));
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

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

Outcome MakeFolders(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return Outcome::Failed("no se pudo crear la carpeta " + Quoted(folder) + ": " + std::strerror(errno));
        if (slash == std::string::npos)
            break;
    }
    if (!IsFolder(path))
        return Outcome::Failed(Quoted(path) + " no es una carpeta");
    return Outcome::Done();
}

Outcome WriteFileWhole(const std::string& path, std::string_view data)
{
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return Outcome::Failed("no se pudo escribir " + Quoted(path) + ": " + std::strerror(errno));
    const mode_t mask = umask(0);
    umask(mask);
    bool ok = fchmod(fd, 0666 & ~mask) == 0 && WriteAll(fd, data);
    const int error = errno;
    ok = close(fd) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int cause = ok ? errno : error;
        unlink(temporary.c_str());
        return Outcome::Failed("no se pudo escribir " + Quoted(path) + ": " + std::strerror(cause));
    }
    return Outcome::Done();
}

namespace {

// Writes to a name that stays what it is (a FIFO, a device, a file the shell opened): opened
// without creating anything, refused when it is a terminal.
Outcome WriteStream(const std::string& path, std::string_view data, const std::string& what)
{
    const auto failed = [&path](int error) {
        return Outcome::Failed("no se pudo escribir " + Quoted(path) + ": " + std::strerror(error));
    };
    const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failed(errno);
    struct stat info {};
    const bool terminal = isatty(fd);
    if (terminal || fstat(fd, &info) != 0 || S_ISBLK(info.st_mode) || S_ISDIR(info.st_mode)) {
        close(fd);
        return Outcome::Failed(Quoted(path) + (terminal ? " es una terminal: " + what + " es un archivo PDF"
                                                        : " no es un archivo ni una tubería"));
    }
    if (S_ISREG(info.st_mode) && ftruncate(fd, 0) != 0) {
        const int error = errno;
        close(fd);
        return failed(error);
    }
    const bool ok = WriteAll(fd, data);
    const int error = errno;
    if (close(fd) != 0 || !ok)
        return failed(ok ? errno : error);
    return Outcome::Done();
}

bool UnderSystemFolders(const std::string& path) { return path.starts_with("/dev/") || path.starts_with("/proc/"); }

// Whether a name, or a link on the way from it to a file, is under /dev or /proc: a file named
// there (/dev/stdout, /proc/self/fd/1) is one a program already holds open, never to be replaced.
bool ReachesSystemFolders(std::string path)
{
    for (int links = 0; links < 40; ++links) {
        if (UnderSystemFolders(path))
            return true;
        char target[4096];
        const ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
        if (n < 0)
            return false;
        const std::string named(target, std::size_t(n));
        path = named.starts_with('/') ? named : path.substr(0, path.rfind('/') + 1) + named;
    }
    return true;  // a loop of links: never written over
}

}  // namespace

Outcome WriteNamedOutput(const std::string& path, std::string_view data, const std::string& what)
{
    struct stat link {}, target {};
    if (lstat(path.c_str(), &link) != 0)
        return WriteFileWhole(path, data);
    if (stat(path.c_str(), &target) != 0)
        return Outcome::Failed("no se pudo escribir " + Quoted(path) + ": " + std::strerror(errno));
    if (S_ISDIR(target.st_mode))
        return Outcome::Failed("no se pudo escribir " + Quoted(path) + ": es una carpeta");
    if (!S_ISREG(target.st_mode) || ReachesSystemFolders(path))
        return WriteStream(path, data, what);
    if (!S_ISLNK(link.st_mode))
        return WriteFileWhole(path, data);
    char* named = realpath(path.c_str(), nullptr);
    if (named == nullptr)
        return Outcome::Failed("no se pudo escribir " + Quoted(path) + ": " + std::strerror(errno));
    const std::string file = named;
    std::free(named);
    return WriteFileWhole(file, data);
}

Outcome WriteFileInFolders(const std::string& path, std::string_view data)
{
    if (Outcome made = MakeFolders(path.substr(0, path.rfind('/'))); !made.ok)
        return made;
    return WriteFileWhole(path, data);
}

Outcome RemoveFile(const std::string& path)
{
    if (unlink(path.c_str()) != 0 && errno != ENOENT)
        return Outcome::Failed("no se pudo quitar " + Quoted(path) + ": " + std::strerror(errno));
    return Outcome::Done();
}

