#include "host/PluginModule.h"

#include <dlfcn.h>
#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "sdk/Pipl.h"

namespace qmhost {

namespace {

using Bytes = std::vector<char>;

bool readFile(const std::string& path, Bytes* bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

template <class T>
bool readAt(const Bytes& bytes, size_t offset, T* value)
{
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
    std::memcpy(value, bytes.data() + offset, sizeof(T));
    return true;
}

// The contents of the named section of a 64-bit ELF file.
bool findSection(const Bytes& file, const char* wanted, Bytes* section)
{
    Elf64_Ehdr header;
    if (!readAt(file, 0, &header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr))
        return false;
    Elf64_Shdr names;
    if (!readAt(file, header.e_shoff + size_t{header.e_shstrndx} * sizeof(Elf64_Shdr), &names)) return false;
    for (size_t i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr candidate;
        if (!readAt(file, header.e_shoff + i * sizeof(Elf64_Shdr), &candidate)) return false;
        size_t nameOffset = names.sh_offset + candidate.sh_name;
        if (nameOffset >= file.size()) continue;
        size_t room = file.size() - nameOffset;
        if (strnlen(file.data() + nameOffset, room) == room || std::strcmp(file.data() + nameOffset, wanted) != 0)
            continue;
        if (candidate.sh_offset > file.size() || file.size() - candidate.sh_offset < candidate.sh_size) return false;
        section->assign(file.begin() + candidate.sh_offset, file.begin() + candidate.sh_offset + candidate.sh_size);
        return true;
    }
    return false;
}

bool isCode(const char (&field)[4], const char* code) { return std::memcmp(field, code, 4) == 0; }

size_t paddedToFour(size_t size) { return (size + 3) & ~size_t{3}; }

// The data of the PiPL resource, or false when the section holds none.
bool findPipl(const Bytes& section, Bytes* pipl)
{
    for (size_t offset = 0; offset + sizeof(ResourceHeader) <= section.size();) {
        ResourceHeader resource;
        readAt(section, offset, &resource);
        offset += sizeof(ResourceHeader);
        if (resource.size > section.size() - offset) return false;
        if (isCode(resource.type, "PiPL") && resource.id == kPiplResourceId) {
            pipl->assign(section.begin() + offset, section.begin() + offset + resource.size);
            return true;
        }
        offset += paddedToFour(resource.size);
    }
    return false;
}

struct PiplProperties {
    bool kindIsPlugin = false;
    int32_t interfaceVersion = -1;
    std::string entryPoint;
};

bool readPiplProperties(const Bytes& pipl, PiplProperties* properties)
{
    PiplHeader header;
    if (!readAt(pipl, 0, &header)) return false;
    size_t offset = sizeof(PiplHeader);
    for (uint32_t i = 0; i < header.count; ++i) {
        PiplPropertyHeader property;
        if (!readAt(pipl, offset, &property)) return false;
        offset += sizeof(PiplPropertyHeader);
        if (property.length > pipl.size() - offset) return false;
        const char* data = pipl.data() + offset;
        if (isCode(property.vendor, "ADBE")) {
            if (isCode(property.key, "kind") && property.length == 4) properties->kindIsPlugin = std::memcmp(data, "SPEA", 4) == 0;
            if (isCode(property.key, "ivrs") && property.length == 4) std::memcpy(&properties->interfaceVersion, data, 4);
            if (isCode(property.key, "wx86")) properties->entryPoint.assign(data, strnlen(data, property.length));
        }
        offset += paddedToFour(property.length);
    }
    return true;
}

}  // namespace

std::string readPluginEntryPoint(const std::string& path, std::string* error)
{
    Bytes file, section, pipl;
    PiplProperties properties;
    if (!readFile(path, &file)) {
        *error = "cannot read " + path;
    } else if (!findSection(file, QM_RESOURCE_SECTION, &section) || !findPipl(section, &pipl)) {
        *error = path + " has no PiPL resource";
    } else if (!readPiplProperties(pipl, &properties)) {
        *error = path + " has a malformed PiPL resource";
    } else if (!properties.kindIsPlugin) {
        *error = path + " is not a plug-in of kind SPEA";
    } else if (properties.interfaceVersion != 2) {
        *error = path + " speaks interface version " + std::to_string(properties.interfaceVersion) + ", not 2";
    } else if (properties.entryPoint.empty()) {
        *error = path + " names no entry point";
    } else {
        return properties.entryPoint;
    }
    return std::string();
}

std::unique_ptr<PluginModule> PluginModule::load(const std::string& path, std::string* error)
{
    std::string entryName = readPluginEntryPoint(path, error);
    if (entryName.empty()) return nullptr;
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        *error = dlerror();
        return nullptr;
    }
    auto entryPoint = reinterpret_cast<EntryPoint>(dlsym(library, entryName.c_str()));
    if (!entryPoint) {
        *error = path + " does not export " + entryName;
        return nullptr;
    }
    return std::unique_ptr<PluginModule>(new PluginModule(path, library, entryPoint));
}

bool PluginModule::freeLibrary(std::string* error)
{
    if (!library_) {
        *error = path_ + " is already freed";
        return false;
    }
    if (dlclose(library_) != 0) {
        *error = dlerror();
        return false;
    }
    library_ = nullptr;
    entryPoint_ = nullptr;
    return true;
}

ASErr PluginModule::call(const char* caller, const char* selector, void* message) const
{
    return entryPoint_(caller, selector, message);
}

}  // namespace qmhost
