#pragma once
#include <string>

namespace desktop {

// Why `path` cannot serve as the game's asset folder ("asset folder <path> not found", "... is
// not a folder", "... is empty", "... cannot be read (...)"), or "" when it can. A symbolic link
// is followed; one that leads nowhere (or round in a loop) is not found.
std::string assetFolderProblem(const std::string& path);

}  // namespace desktop
