#pragma once

#include <unistd.h>

#include <utility>

/// Owns a file descriptor and closes it.
class UniqueFd {
public:
    static constexpr int kNone = -1;

    UniqueFd() = default;
    explicit UniqueFd(int fd) : mFd(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : mFd(other.release()) {}
    ~UniqueFd() { reset(); }

    UniqueFd& operator=(UniqueFd&& other) noexcept {
        reset(other.release());
        return *this;
    }

    int get() const { return mFd; }
    bool isOpen() const { return mFd >= 0; }

    /// Gives the descriptor up without closing it.
    int release() { return std::exchange(mFd, kNone); }

    void reset(int fd = kNone) {
        if (isOpen()) {
            close(mFd);
        }
        mFd = fd;
    }

private:
    int mFd = kNone;
};
