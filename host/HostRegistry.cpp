// The host's registry, library loading and dictionary keys.
#include <dlfcn.h>

#include <cstring>

#include "host/Host.h"
#include "host/HostHandles.h"

namespace qmhost {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Keeps an in-memory registry, the libraries opened so far and the interned dictionary keys, and
// hands them out as ids from newHandleId. Registry keys are full backslash-separated paths in one
// flat map; opening a key records its path under a fresh id, and queries, child opens and the
// close look that id up again. Libraries follow the same pattern, with the dlopen pointer kept
// behind the id. The shared maps are touched only under mutex_, which is recursive because one
// method calls another while holding it.
constexpr char kJavaRuntimeKey[] = "Software\\JavaSoft\\Java Runtime Environment";
constexpr char kJavaVersion[] = "17";

}  // namespace

void Host::createRegistryKey(const std::string& key)
{
    Lock lock(mutex_);
    // Creating a key creates the keys above it.
    for (size_t at = key.find('\\'); at != std::string::npos; at = key.find('\\', at + 1)) registry_[key.substr(0, at)];
    registry_[key];
}

void Host::setRegistryValue(const std::string& key, const std::string& name, DWORD type, const std::string& data)
{
    Lock lock(mutex_);
    // Locks mutex_ a second time on this thread, which only a recursive mutex allows.
    createRegistryKey(key);
    registry_[key][name] = {type, data};
}

void Host::setRegistryString(const std::string& key, const std::string& name, const std::string& value)
{
    // The stored data includes the terminating NUL, so a query for "17" reports 3 bytes.
    setRegistryValue(key, name, REG_SZ, value + std::string(1, '\0'));
}

void Host::removeRegistryValue(const std::string& key, const std::string& name)
{
    Lock lock(mutex_);
    auto found = registry_.find(key);
    if (found != registry_.end()) found->second.erase(name);
}

void Host::clearRegistry()
{
    Lock lock(mutex_);
    registry_.clear();
}

void Host::fillJavaRegistry(const std::string& javaHome)
{
    setRegistryString(kJavaRuntimeKey, "CurrentVersion", kJavaVersion);
    setRegistryString(std::string(kJavaRuntimeKey) + "\\" + kJavaVersion, "JavaHome", javaHome);
}

int Host::registryKeysOpened() const
{
    Lock lock(mutex_);
    return registryKeysOpened_;
}

int Host::registryKeysOpenNow() const
{
    Lock lock(mutex_);
    return static_cast<int>(openRegistryKeys_.size());
}

LONG Host::openRegistryKey(HKEY parent, const char* subKey, HKEY* result)
{
    Lock lock(mutex_);
    std::string path;
    if (parent == HKEY_LOCAL_MACHINE) {
        path = subKey;
    } else {
        auto open = openRegistryKeys_.find(idFromHandle(parent));
        if (open == openRegistryKeys_.end()) return ERROR_INVALID_HANDLE;
        // A child is found by its joined path, so it opens only if that whole path is in
        // registry_.
        path = open->second + "\\" + subKey;
    }
    if (registry_.find(path) == registry_.end()) return ERROR_FILE_NOT_FOUND;
    uint32_t id = newHandleId();
    openRegistryKeys_[id] = path;
    // Counts successful opens and is not lowered by a close, unlike the size of openRegistryKeys_.
    ++registryKeysOpened_;
    *result = handleFromId<HKEY>(id);
    return ERROR_SUCCESS;
}

LONG Host::queryRegistryValue(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size)
{
    Lock lock(mutex_);
    auto open = openRegistryKeys_.find(idFromHandle(key));
    if (open == openRegistryKeys_.end()) return ERROR_INVALID_HANDLE;
    const auto& values = registry_[open->second];
    auto value = values.find(name ? name : "");
    if (value == values.end()) return ERROR_FILE_NOT_FOUND;
    if (type) *type = value->second.type;
    DWORD needed = static_cast<DWORD>(value->second.data.size());
    // Without a size the caller can only ask whether the value exists; a buffer of unknown
    // capacity is refused.
    if (!size) return data ? ERROR_INVALID_HANDLE : ERROR_SUCCESS;
    // A short buffer gets the needed size and no data. A null buffer with a size succeeds, so a
    // caller can ask for the size first and the data second.
    if (data && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (data) std::memcpy(data, value->second.data.data(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

LONG Host::closeRegistryKey(HKEY key)
{
    Lock lock(mutex_);
    return openRegistryKeys_.erase(idFromHandle(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

HMODULE Host::loadLibrary(const char* path)
{
    Lock lock(mutex_);
    // Never closed: the VM and its threads live as long as the process.
    void* library = dlopen(path, RTLD_NOW | RTLD_GLOBAL);
    if (!library) return nullptr;
    uint32_t id = newHandleId();
    libraries_[id] = library;
    libraryPaths_.push_back(path);
    return handleFromId<HMODULE>(id);
}

// An unknown module and a missing symbol both answer null.
FARPROC Host::procAddress(HMODULE module, const char* name)
{
    Lock lock(mutex_);
    auto library = libraries_.find(idFromHandle(module));
    if (library == libraries_.end()) return nullptr;
    return reinterpret_cast<FARPROC>(dlsym(library->second, name));
}

std::vector<std::string> Host::loadedLibraries() const
{
    Lock lock(mutex_);
    return libraryPaths_;
}

AIDictKey Host::dictionaryKey(const char* text)
{
    Lock lock(mutex_);
    auto found = dictionaryKeys_.find(text);
    // The first request for a text makes its id and later ones find it, so equal texts give equal
    // handles.
    if (found == dictionaryKeys_.end()) found = dictionaryKeys_.emplace(text, newHandleId()).first;
    return handleFromId<AIDictKey>(found->second);
}

std::string Host::dictionaryKeyText(AIDictKey key) const
{
    Lock lock(mutex_);
    // The map is ordered by text, so finding an id takes a walk over the entries; an unknown key
    // gives an empty string.
    for (const auto& entry : dictionaryKeys_)
        if (entry.second == idFromHandle(key)) return entry.first;
    return std::string();
}

}  // namespace qmhost
