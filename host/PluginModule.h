// One loaded copy of a plug-in library. It is never unloaded: the Java VM may point into it.
#pragma once

#include <memory>
#include <string>

#include "sdk/ASTypes.h"

namespace qmhost {

class PluginModule {
public:
    using EntryPoint = ASErr (*)(const char* caller, const char* selector, void* message);

    // Reads and checks the plug-in's property list, then loads the library and finds its entry point.
    static std::unique_ptr<PluginModule> load(const std::string& path, std::string* error);

    ASErr call(const char* caller, const char* selector, void* message) const;
    const std::string& path() const { return path_; }

private:
    PluginModule(std::string path, EntryPoint entryPoint) : path_(std::move(path)), entryPoint_(entryPoint) {}

    std::string path_;
    EntryPoint entryPoint_;
};

// The entry point's name from the library's property list, or an empty text with the reason in `error`.
std::string readPluginEntryPoint(const std::string& path, std::string* error);

}  // namespace qmhost
