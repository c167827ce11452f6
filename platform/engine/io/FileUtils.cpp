/*
 * Turns asset names into provider paths and reads whole files through the shared provider. A name
 * is normalised, tried under each search path and then at the root, and the first regular file
 * found wins; the string, data and plist readers all go through that same lookup. The provider,
 * search paths and writable path belong to the installed instance and pass to its successor. A
 * process-wide counter moves whenever one of the changes that can alter a lookup is made, so
 * holders of resolved names can tell that theirs are stale.
 */
#include "engine/io/FileUtils.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>

#include "engine/io/DirectoryAssetProvider.h"
#include "engine/io/PlistReader.h"

namespace engine {
namespace {

FileUtils* s_instance = nullptr;

std::string withSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::string currentDirectory() {
    std::error_code ec;
    auto cwd = std::filesystem::current_path(ec);
    // When the working directory cannot be read, the relative "./" stands in, which still ends
    // with the slash that callers append names to.
    return ec ? std::string("./") : withSlash(cwd.string());
}

}  // namespace

namespace {
// Kept outside the instance so that the count goes on rising when an instance is replaced or
// destroyed; restarting it could make a stale name look current.
std::uint64_t s_resolutionGeneration = 1;
}  // namespace

std::uint64_t FileUtils::resolutionGeneration() { return s_resolutionGeneration; }

FileUtils* FileUtils::getInstance() {
    if (!s_instance) {
        s_instance = new FileUtils();
        s_instance->init();
    }
    return s_instance;
}

void FileUtils::setDelegate(FileUtils* delegate) {
    // Installing the current instance again must do nothing, since the code below would delete the
    // very object it had just installed.
    if (delegate && delegate == s_instance) return;
    FileUtils* old = s_instance;
    FileUtils* next = delegate;
    if (!next) {
        next = new FileUtils();
        next->init();
    }
    // Settings are copied before the old instance is deleted. With no old instance, the delegate
    // keeps the settings it was constructed with.
    if (old) next->adoptSettings(*old);
    s_instance = next;
    ++s_resolutionGeneration;
    delete old;
}

void FileUtils::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
    ++s_resolutionGeneration;
}

FileUtils::FileUtils()
    : _provider(std::make_shared<DirectoryAssetProvider>(currentDirectory())),
      _writablePath(currentDirectory()) {}

FileUtils::~FileUtils() = default;

bool FileUtils::init() { return true; }

void FileUtils::adoptSettings(const FileUtils& other) {
    // The provider is shared, not duplicated, so it outlives the instance being replaced.
    _provider = other._provider;
    _searchPaths = other._searchPaths;
    _writablePath = other._writablePath;
}

// Splits at each slash and keeps a stack of segments: "a//b/../c" pushes a, skips the empty
// segment, pushes b, pops it at "..", pushes c and gives "a/c". The work is purely textual and
// never asks the file system. On failure the output stays empty.
bool FileUtils::normalizeAssetPath(const std::string& path, std::string& out) {
    out.clear();
    if (!path.empty() && path.front() == '/') return false;
    if (path.find('\0') != std::string::npos) return false;
    std::vector<std::string> parts;
    size_t i = 0;
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        std::string seg = path.substr(i, j - i);
        if (seg == "..") {
            // Depth is checked at every step, not at the end, so "a/../../a/b" is refused at its
            // second ".." although it would finish below the root.
            if (parts.empty()) return false;
            parts.pop_back();
        } else if (!seg.empty() && seg != ".") {
            parts.push_back(std::move(seg));
        }
        i = j + 1;
    }
    for (size_t k = 0; k < parts.size(); ++k) {
        if (k) out += '/';
        out += parts[k];
    }
    return true;
}

bool FileUtils::toRelative(const std::string& path, std::string& rel) const {
    if (!path.empty() && path.front() == '/') {
        // Only full paths that this instance handed out are taken back.
        std::string prefix = _provider->rootPrefix();
        // With the prefix "/data/assets/", the path "/data/assets/img/a.png" becomes "img/a.png",
        // while "/data/assets2/a.png" fails because the prefix ends with a slash. If a provider's
        // prefix is empty, the remainder still starts with a slash and is refused by the
        // normaliser.
        if (path.compare(0, prefix.size(), prefix) != 0) return false;
        return normalizeAssetPath(path.substr(prefix.size()), rel);
    }
    return normalizeAssetPath(path, rel);
}

bool FileUtils::resolve(const std::string& filename, std::string& providerPath) const {
    providerPath.clear();
    if (filename.empty() || !_provider) return false;
    if (!filename.empty() && filename.front() == '/') {
        std::string rel;
        // A full path already names one place, so the search paths are not consulted. An empty
        // result is the root itself, which is no file.
        if (!toRelative(filename, rel) || rel.empty() || !_provider->isFile(rel)) return false;
        providerPath = rel;
        return true;
    }
    std::string rel;
    for (const auto& dir : _searchPaths) {
        // Folder and name are normalised together, so "../b.png" under the search path "img/hd" is
        // looked up as "img/b.png". A combination that climbs too high only skips this folder;
        // later ones still get their turn.
        if (!normalizeAssetPath(dir.empty() ? filename : dir + "/" + filename, rel)) continue;
        if (!rel.empty() && _provider->isFile(rel)) {
            providerPath = rel;
            return true;
        }
    }
    if (normalizeAssetPath(filename, rel) && !rel.empty() && _provider->isFile(rel)) {
        providerPath = rel;
        return true;
    }
    return false;
}

bool FileUtils::readAsset(const std::string& filename, std::string& out) const {
    out.clear();
    std::string rel;
    if (!resolve(filename, rel)) return false;
    return _provider->read(rel, out);
}

std::string FileUtils::getStringFromFile(const std::string& filename) {
    std::string out;
    readAsset(filename, out);
    return out;
}

Data FileUtils::getDataFromFile(const std::string& filename) {
    Data data;
    std::string bytes;
    // A missing file and an empty file both leave the result empty; callers that must tell them
    // apart need isFileExist.
    if (readAsset(filename, bytes) && !bytes.empty()) {
        data.copy(reinterpret_cast<const unsigned char*>(bytes.data()),
                  bytes.size());
    }
    return data;
}

bool FileUtils::isFileExist(const std::string& filename) const {
    std::string rel;
    return resolve(filename, rel);
}

bool FileUtils::isDirectoryExist(const std::string& dirPath) const {
    if (!_provider) return false;
    std::string rel;
    if (!toRelative(dirPath, rel)) return false;
    // The empty path means the root, and a full path names one place, so neither goes through the
    // search paths.
    if (dirPath.empty() || dirPath.front() == '/') return _provider->isDirectory(rel);
    for (const auto& dir : _searchPaths) {
        std::string candidate;
        if (normalizeAssetPath(dir.empty() ? dirPath : dir + "/" + dirPath, candidate) &&
            _provider->isDirectory(candidate))
            return true;
    }
    return _provider->isDirectory(rel);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    std::string rel;
    if (!resolve(filename, rel)) return std::string();
    return _provider->rootPrefix() + rel;
}

std::string FileUtils::getWritablePath() const { return _writablePath; }

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) {
    std::string text;
    ValueMap out;
    if (readAsset(filename, text)) PlistReader::readDictionary(text.data(), text.size(), out);
    return out;
}

ValueMap FileUtils::getValueMapFromData(const char* data, int size) {
    ValueMap out;
    if (data && size > 0) PlistReader::readDictionary(data, static_cast<size_t>(size), out);
    return out;
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) {
    std::string text;
    ValueVector out;
    if (readAsset(filename, text)) PlistReader::readArray(text.data(), text.size(), out);
    return out;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    _searchPaths.clear();
    // Counted here as well as in addSearchPath, because clearing alone changes lookups even when
    // the new list is empty or every entry is dropped.
    ++s_resolutionGeneration;
    for (const auto& p : paths) addSearchPath(p, false);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string rel;
    if (!_provider || !toRelative(path, rel)) return;
    // Duplicates are compared in normalised form, so "img/" matches "img". A folder already listed
    // keeps its position, even when front is asked for.
    if (std::find(_searchPaths.begin(), _searchPaths.end(), rel) != _searchPaths.end()) return;
    if (front)
        _searchPaths.insert(_searchPaths.begin(), rel);
    else
        _searchPaths.push_back(rel);
    ++s_resolutionGeneration;
}

void FileUtils::setAssetRoot(const std::string& dir) {
    setAssetProvider(std::make_shared<DirectoryAssetProvider>(dir));
}

void FileUtils::setAssetProvider(std::shared_ptr<AssetProvider> provider) {
    // Search paths are kept and apply to the new provider. A null provider falls back to the
    // working directory.
    _provider = provider ? std::move(provider)
                         : std::make_shared<DirectoryAssetProvider>(currentDirectory());
    ++s_resolutionGeneration;
}

void FileUtils::setWritablePath(const std::string& dir) {
    if (dir.empty()) {
        _writablePath = currentDirectory();
        return;
    }
    std::error_code ec;
    auto abs = std::filesystem::absolute(std::filesystem::path(dir), ec);
    // Made absolute now, so a later change of working directory does not move the folder; if that
    // fails, the given text is used with a slash added.
    _writablePath = withSlash(ec ? dir : abs.lexically_normal().string());
}

}  // namespace engine
