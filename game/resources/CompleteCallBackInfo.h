// CompleteCallBackInfo: a folder-completion request: the ids still awaited and the
// callback to run once they are all loaded.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CompleteCallBackInfo {
public:
    using AllLoadComplete = std::function<void()>;

    CompleteCallBackInfo(std::vector<std::string> ids, AllLoadComplete f) : keyList(std::move(ids)), function(std::move(f)) {}

    // Counts `item` as loaded; when it was the last awaited id, runs every callback of the folder key.
    void Call(const std::string& item, const std::string& folder);

    std::vector<std::string> keyList;
    AllLoadComplete function;
};
