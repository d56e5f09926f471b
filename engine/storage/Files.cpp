/*
 * Reads and writes whole files, with names resolved against the data folder of the current runtime
 * or with full paths. Failures come back as false or an empty optional, plus a text when the
 * caller passes an error pointer. Writes go to a temporary file that is synced and then renamed
 * over the target, so readers see the old content or the new.
 */
#include "engine/storage/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
// Has to run before another system call can overwrite errno.
std::string ErrnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

// write may take fewer bytes than asked, so the loop goes on from where it stopped: if 4 of 10
// bytes are taken, the next call offers the other 6. A call interrupted by a signal is repeated.
bool WriteAll(int fd, const std::string& text) {
    size_t off = 0;
    while (off < text.size()) {
        ssize_t n = ::write(fd, text.data() + off, text.size() - off);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        off += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

std::filesystem::path Files::DefaultDataDir() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "vellmor";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "vellmor";
    return std::filesystem::current_path() / "vellmor-data";
}

std::filesystem::path Files::PersistentDataPath() { return Runtime::Current().dataDir(); }

bool Files::Exists(const std::string& name) {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing; folders give
    // false too.
    return std::filesystem::is_regular_file(PersistentDataPath() / name, ec);
}

std::optional<std::string> Files::ReadAllText(const std::string& name, std::string* error) {
    return ReadFile(PersistentDataPath() / name, error);
}

bool Files::WriteAllText(const std::string& name, const std::string& text, std::string* error) {
    return WriteFileAtomic(PersistentDataPath() / name, text, error);
}

std::optional<std::string> Files::ReadFile(const std::filesystem::path& path, std::string* error) {
    // A folder opens as a stream and reads as empty text, which callers would take for an
    // empty file.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        if (error) *error = path.string() + " is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = ErrnoText("cannot open " + path.string());
        return std::nullopt;
    }
    std::ostringstream ss;
    // An empty file sets the fail bit on ss and not on in, so it comes back as empty text and not
    // as an error.
    ss << in.rdbuf();
    if (in.bad()) {
        if (error) *error = "read error in " + path.string();
        return std::nullopt;
    }
    return ss.str();
}

bool Files::WriteFileAtomic(const std::filesystem::path& path, const std::string& text, std::string* error) {
    std::error_code ec;
    // A failure here is not reported by itself; the open below then fails and supplies the
    // message.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path tmp = path;
    // The temporary file sits beside the target because rename cannot cross file systems.
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = ErrnoText("cannot create " + tmp.string());
        return false;
    }
    // The data has to reach the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // The text is built before close, which may change errno.
    std::string failure = ok ? "" : ErrnoText("cannot write " + tmp.string());
    // The descriptor is closed in either case, but an earlier failure keeps its own message.
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = ErrnoText("cannot close " + tmp.string());
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        failure = ErrnoText("cannot rename to " + path.string());
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        if (error) *error = failure;
        return false;
    }
    // The rename itself is durable only once the folder is synced.
    int dir = ::open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place by now, so a folder that cannot be opened or synced does
    // not turn the result into a failure.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace engine
