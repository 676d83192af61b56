// One loaded copy of a plug-in library. It is never unloaded on its own: the Java VM may point into
// it. freeLibrary tries anyway, for hosts that do.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/ASTypes.h"

namespace qmhost {

class PluginModule {
public:
    using EntryPoint = ASErr (*)(const char* caller, const char* selector, void* message);

    // Reads and checks the plug-in's property list, then loads the library and finds its entry point.
    static std::unique_ptr<PluginModule> load(const std::string& path, std::string* error);

    ASErr call(const char* caller, const char* selector, void* message) const;
    const std::string& path() const { return path_; }
    // dlclose; whether the library really leaves the process is the library's own affair. The entry
    // point must not be called afterwards. False with dlerror's reason in `error`.
    bool freeLibrary(std::string* error);

private:
    PluginModule(std::string path, void* library, EntryPoint entryPoint)
        : path_(std::move(path)), library_(library), entryPoint_(entryPoint)
    {
    }

    std::string path_;
    void* library_;
    EntryPoint entryPoint_;
};

// The entry point's name from the library's property list, or an empty text with the reason in `error`.
std::string readPluginEntryPoint(const std::string& path, std::string* error);
// The data of the library's resource of that type and id; false when the file or the resource is
// missing or the resources are malformed.
bool readPluginResource(const std::string& path, const char (&type)[5], int32_t id, std::vector<char>* data);

}  // namespace qmhost
