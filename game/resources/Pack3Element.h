// Pack3Element: an item request waiting for a pack that is still in transit.
#pragma once

#include <string>

class Pack3Element {
public:
    Pack3Element() = default;
    Pack3Element(std::string name, std::string folder, std::string packName)
        : name(std::move(name)), folder(std::move(folder)), packName(std::move(packName)) {}
    std::string name;
    std::string folder;
    std::string packName;
};
