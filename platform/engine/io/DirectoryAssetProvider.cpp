#include "engine/io/DirectoryAssetProvider.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace engine {

DirectoryAssetProvider::DirectoryAssetProvider(const std::string& root) {
    std::error_code ec;
    std::filesystem::path p = root.empty() ? std::filesystem::path(".") : std::filesystem::path(root);
    auto abs = std::filesystem::absolute(p, ec);
    if (ec) abs = p;
    _root = abs.lexically_normal().string();
    if (_root.empty() || _root.back() != '/') _root += '/';
}

bool DirectoryAssetProvider::isFile(const std::string& path) const {
    struct stat st {};
    if (::stat((_root + path).c_str(), &st) != 0) return false;
    return S_ISREG(st.st_mode);
}

bool DirectoryAssetProvider::isDirectory(const std::string& path) const {
    struct stat st {};
    if (::stat((_root + path).c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode);
}

bool DirectoryAssetProvider::read(const std::string& path, std::string& out) const {
    out.clear();
    // O_NONBLOCK so that a fifo in the asset folder cannot stall the open; the
    // fstat below refuses anything but a regular file.
    int fd = ::open((_root + path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
        static_cast<unsigned long long>(st.st_size) > kMaxFileSize) {
        ::close(fd);
        return false;
    }
    std::string data;
    data.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < data.size()) {
        ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    // A file that shrank while being read keeps what was there.
    data.resize(got);
    out.swap(data);
    return true;
}

}  // namespace engine
