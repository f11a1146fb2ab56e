#include "output/files/TemporaryFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <random>
#include <system_error>
#include <utility>

#include "output/files/WriteTarget.h"

namespace {

// Leaves room for the dot and the suffix within the 255 bytes a file name may have.
constexpr std::size_t maxStemLength = 200;
constexpr int creationAttempts = 100;

// Every signal whose default action ends the process and that is no fault of the program's own;
// SIGXFSZ only where it is not ignored, as the program ignores it to see the write fail.
constexpr std::array<int, 12> endingSignals{SIGHUP,  SIGINT,  SIGQUIT, SIGPIPE, SIGALRM,   SIGTERM,
                                            SIGUSR1, SIGUSR2, SIGPROF, SIGXCPU, SIGVTALRM, SIGXFSZ};

// What the signal handler removes, kept where the handler may read it.
char nameToRemove[PATH_MAX];
volatile std::sig_atomic_t haveNameToRemove = 0;
std::array<struct sigaction, endingSignals.size()> savedActions{};
std::array<bool, endingSignals.size()> handled{};

std::mutex oneAtATime;

Result systemFailure(int error) {
    return Result::failure(std::generic_category().message(error));
}

// A folder that refuses a new file is what refuses the write, even where the old file is writable.
Result creationFailure(int error, const std::string& target) {
    if (error != EACCES && error != EPERM && error != EROFS)
        return systemFailure(error);
    return Result::failure("cannot create a file in '" + folderOf(target) +
                           "': " + std::generic_category().message(error));
}

// Only calls that are safe in a handler: remove the file, then end with the default action.
void removeAndEnd(int signal) {
    if (haveNameToRemove)
        ::unlink(nameToRemove);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    // Blocked while the handler runs, so it ends the process as the handler returns.
    ::raise(signal);
}

sigset_t endingSet() {
    sigset_t set;
    ::sigemptyset(&set);
    for (const int signal : endingSignals)
        ::sigaddset(&set, signal);
    return set;
}

// A signal that one asked to ignore, or that its own handler takes, is left as it is.
void setHandlers() {
    struct sigaction ours {};
    ours.sa_handler = removeAndEnd;
    ours.sa_mask = endingSet();
    for (std::size_t i = 0; i < endingSignals.size(); ++i) {
        struct sigaction& saved = savedActions[i];
        handled[i] = ::sigaction(endingSignals[i], nullptr, &saved) == 0 &&
                     (saved.sa_flags & SA_SIGINFO) == 0 && saved.sa_handler == SIG_DFL &&
                     ::sigaction(endingSignals[i], &ours, nullptr) == 0;
    }
}

void restoreHandlers() {
    for (std::size_t i = 0; i < endingSignals.size(); ++i) {
        if (handled[i])
            ::sigaction(endingSignals[i], &savedActions[i], nullptr);
    }
}

void rememberName(const std::string& name) {
    std::memcpy(nameToRemove, name.c_str(), name.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    haveNameToRemove = 1;
}

void forgetName() {
    haveNameToRemove = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

// The ending signals wait while a name is made or given up, so the handler knows of every
// name there is.
class SignalsHeld {
public:
    SignalsHeld() {
        const sigset_t set = endingSet();
        ::pthread_sigmask(SIG_BLOCK, &set, &saved_);
    }
    ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t saved_{};
};

// Tries hidden names beside target, ".table.inc.Ab3xYz", until make takes one; make returns a
// negative number with errno set when it fails, and EEXIST tries the next name.
template <class Make>
int withHiddenName(const std::string& target, std::string& name, Make make) {
    static constexpr std::string_view letters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::minstd_rand random(static_cast<std::minstd_rand::result_type>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^ ::getpid()));
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);

    const std::size_t slash = target.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::string stem =
        target.substr(0, start) + "." + target.substr(start, maxStemLength) + ".";
    if (stem.size() + 6 >= sizeof nameToRemove) {
        errno = ENAMETOOLONG;
        return -1;
    }
    for (int attempt = 0; attempt < creationAttempts; ++attempt) {
        name = stem;
        for (int i = 0; i < 6; ++i)
            name += letters[pick(random)];
        const int made = make(name);
        if (made >= 0 || errno != EEXIST)
            return made;
    }
    return -1;
}

// A file without a name is linked by its descriptor where the kernel lets this process, which
// spares a new process the making of its /proc entries, and else through its entry in /proc.
int linkDescriptor(int fd, const std::string& name) {
    if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)
        return 0;
    if (errno != ENOENT && errno != EPERM)
        return -1;
    const std::string entry = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
}

}  // namespace

TemporaryFile::~TemporaryFile() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!name_.empty()) {
        const SignalsHeld held;
        ::unlink(name_.c_str());
        forgetName();
    }
    if (handlersSet_)
        restoreHandlers();
}

void TemporaryFile::takeSignals() {
    onlyOne_ = std::unique_lock(oneAtATime);
    setHandlers();
    handlersSet_ = true;
}

Result TemporaryFile::create(const std::string& target, mode_t mode) {
    takeSignals();
    target_ = target;
    fd_ = ::open(folderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd_ >= 0)
        return Result::success();
    // These say the file system or the kernel has no files without a name.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return creationFailure(errno, target);

    const SignalsHeld held;
    // O_EXCL never opens a file or a link that is already there.
    fd_ = withHiddenName(target, name_, [mode](const std::string& name) {
        return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    });
    if (fd_ < 0) {
        const int error = errno;
        name_.clear();
        return creationFailure(error, target);
    }
    rememberName(name_);
    return Result::success();
}

Result TemporaryFile::createThroughLink(const std::string& link) {
    takeSignals();
    const SignalsHeld held;
    fd_ = ::open(link.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd_ < 0)
        return systemFailure(errno);
    // A file written there by another since the link was looked at is not this one's to write.
    struct stat made {};
    if (::fstat(fd_, &made) != 0 || made.st_size != 0)
        return systemFailure(EEXIST);
    // The kernel's name of the file it made, which is its name to remove until it is whole.
    std::array<char, PATH_MAX> path{};
    const std::string entry = "/proc/self/fd/" + std::to_string(fd_);
    const ssize_t length = ::readlink(entry.c_str(), path.data(), path.size() - 1);
    if (length <= 0 || path[0] != '/')
        return systemFailure(length < 0 ? errno : ENOENT);
    name_.assign(path.data(), static_cast<std::size_t>(length));
    target_ = name_;
    rememberName(name_);
    return Result::success();
}

Result TemporaryFile::place() {
    if (::fsync(fd_) != 0)
        return systemFailure(errno);
    if (name_.empty())
        return placeUnnamed();
    if (::close(std::exchange(fd_, -1)) != 0)
        return systemFailure(errno);
    const SignalsHeld held;
    if (name_ != target_ && ::rename(name_.c_str(), target_.c_str()) != 0)
        return systemFailure(errno);
    forgetName();
    name_.clear();
    return Result::success();
}

// A new target takes the file's first name at once. An old one is replaced by a rename, so the
// file has a hidden name for the moment between the two calls; the ending signals wait for it.
Result TemporaryFile::placeUnnamed() {
    // A close reports a late write failure; a copy of the descriptor keeps the file to link.
    const int linkable = ::dup(fd_);
    if (linkable < 0)
        return systemFailure(errno);
    if (::close(std::exchange(fd_, linkable)) != 0)
        return systemFailure(errno);
    const SignalsHeld held;
    if (linkDescriptor(fd_, target_) == 0)
        return Result::success();
    if (errno != EEXIST)
        return systemFailure(errno);
    if (withHiddenName(target_, name_,
                       [this](const std::string& name) { return linkDescriptor(fd_, name); }) < 0) {
        const int error = errno;
        name_.clear();
        return systemFailure(error);
    }
    rememberName(name_);
    if (::rename(name_.c_str(), target_.c_str()) != 0)
        return systemFailure(errno);
    forgetName();
    name_.clear();
    return Result::success();
}
