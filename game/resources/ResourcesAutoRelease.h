// ResourcesAutoRelease: counts the live marked instances of each id; the last one to go
// removes the id from the loader, so the next request loads it again.
#pragma once

#include <map>
#include <string>

class ResourcesAutoRelease {
public:
    static void Static_AddInstance(const std::string& path);
    static void Static_RemoveInstance(const std::string& path);
    static int Count(const std::string& path);

    static inline std::map<std::string, int> m_dicInfo;
};
