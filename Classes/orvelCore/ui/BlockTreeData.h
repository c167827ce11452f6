#pragma once

#include <map>
#include <string>
#include <utility>

namespace kx {

// One node of a form's element tree: the element's name, its parent's name
// and its children by name. Children are ordered by byte-wise ascending name,
// which is the order in which they are built ("bt10" before "bt2"). The nodes
// are owned by the form system; the child pointers never own.
class BlockTreeData {
public:
    BlockTreeData(std::string name, std::string parentName)
        : name(std::move(name)), parentName(std::move(parentName)) {}

    std::string name;
    std::string parentName;
    std::map<std::string, BlockTreeData*> children;
};

}  // namespace kx
