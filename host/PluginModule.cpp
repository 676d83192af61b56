/*
 * Reads a plug-in's resources straight from its ELF file and, when they name a usable entry point,
 * loads the library and calls it. Finding an entry point goes from the named section to the PiPL
 * resource in it, and from there to the resource's properties, with offsets and sizes checked
 * against the data at hand. Loading comes after these checks, so a file that fails them is never
 * opened as a library. A loaded module can be called until its library is freed.
 */
#include "host/PluginModule.h"

#include <dlfcn.h>
#include <elf.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "sdk/Pipl.h"

namespace qmhost {

namespace {

using Bytes = std::vector<char>;

// Reads pieces of a file, each checked against the file's size: a library's resources are found
// without reading the whole library.
class FilePieces {
public:
    explicit FilePieces(const std::string& path) : in_(path, std::ios::binary)
    {
        if (in_) {
            in_.seekg(0, std::ios::end);
            size_ = static_cast<size_t>(in_.tellg());
        }
    }
    bool read(size_t offset, size_t length, char* out)
    {
        // The offset is compared first so that the subtraction cannot wrap; adding offset and
        // length instead could overflow and pass.
        if (!in_ || offset > size_ || size_ - offset < length) return false;
        in_.seekg(static_cast<std::streamoff>(offset));
        return static_cast<bool>(in_.read(out, static_cast<std::streamsize>(length)));
    }
    template <class T>
    bool read(size_t offset, T* value)
    {
        // Fills the value with the raw bytes of the file, so T must be a plain structure in the
        // file's own layout and byte order.
        return read(offset, sizeof(T), reinterpret_cast<char*>(value));
    }
    bool read(size_t offset, size_t length, Bytes* bytes)
    {
        bytes->resize(length);
        return read(offset, length, bytes->data());
    }

private:
    std::ifstream in_;
    size_t size_ = 0;
};

template <class T>
bool readAt(const Bytes& bytes, size_t offset, T* value)
{
    // Copying instead of casting the pointer allows any offset, aligned or not. As in FilePieces,
    // the order of the tests keeps the subtraction from wrapping.
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
    std::memcpy(value, bytes.data() + offset, sizeof(T));
    return true;
}

// The contents of the named section of a 64-bit ELF file.
bool findSection(const std::string& path, const char* wanted, Bytes* section)
{
    FilePieces file(path);
    Elf64_Ehdr header;
    // Headers are located below by multiplying with sizeof(Elf64_Shdr), which holds only when the
    // file states that same entry size.
    if (!file.read(0, &header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr))
        return false;
    Elf64_Shdr namesHeader;
    Bytes names;
    // Section names are offsets into a string table that is itself a section; e_shstrndx is its
    // index.
    if (!file.read(header.e_shoff + size_t{header.e_shstrndx} * sizeof(Elf64_Shdr), &namesHeader) ||
        !file.read(namesHeader.sh_offset, namesHeader.sh_size, &names))
        return false;
    for (size_t i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr candidate;
        if (!file.read(header.e_shoff + i * sizeof(Elf64_Shdr), &candidate)) return false;
        if (candidate.sh_name >= names.size()) continue;
        size_t room = names.size() - candidate.sh_name;
        const char* name = names.data() + candidate.sh_name;
        // A strnlen equal to the room left means the name has no terminator within the table;
        // strcmp would then run past its end.
        if (strnlen(name, room) == room || std::strcmp(name, wanted) != 0) continue;
        return file.read(candidate.sh_offset, candidate.sh_size, section);
    }
    return false;
}

// The field has four characters and no terminator, so it is compared as bytes, not as a string.
bool isCode(const char (&field)[4], const char* code) { return std::memcmp(field, code, 4) == 0; }

// Rounds up to a multiple of four: 10 becomes 12, and 12 stays 12.
size_t paddedToFour(size_t size) { return (size + 3) & ~size_t{3}; }

// The data of a resource of the section, or false when the section holds none of that type and id.
bool findResource(const Bytes& section, const char* type, int32_t id, Bytes* data)
{
    // Resources lie one after another, each a header and its data padded to four bytes. The
    // condition makes sure a whole header is left, so the result of readAt needs no check, and
    // padding that runs past the end just ends the loop.
    for (size_t offset = 0; offset + sizeof(ResourceHeader) <= section.size();) {
        ResourceHeader resource;
        readAt(section, offset, &resource);
        offset += sizeof(ResourceHeader);
        // A size beyond the section means the rest cannot be walked, so the search stops.
        if (resource.size > section.size() - offset) return false;
        if (isCode(resource.type, type) && resource.id == id) {
            data->assign(section.begin() + offset, section.begin() + offset + resource.size);
            return true;
        }
        offset += paddedToFour(resource.size);
    }
    return false;
}

struct PiplProperties {
    bool kindIsPlugin = false;
    // Stays -1 when the property is absent, so such a plug-in is turned down as speaking version
    // -1.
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
        // A count larger than the properties present ends here, and the resource is reported as
        // malformed.
        if (!readAt(pipl, offset, &property)) return false;
        offset += sizeof(PiplPropertyHeader);
        // The unpadded length is checked, so the last property may come without its padding.
        if (property.length > pipl.size() - offset) return false;
        const char* data = pipl.data() + offset;
        if (isCode(property.vendor, "ADBE")) {
            // The length test comes first because four bytes are compared or copied. Properties of
            // other vendors or keys are passed over.
            if (isCode(property.key, "kind") && property.length == 4) properties->kindIsPlugin = std::memcmp(data, "SPEA", 4) == 0;
            if (isCode(property.key, "ivrs") && property.length == 4) std::memcpy(&properties->interfaceVersion, data, 4);
            // The text may be followed by zero bytes within its length, or have no terminator at
            // all; strnlen handles both.
            if (isCode(property.key, "wx86")) properties->entryPoint.assign(data, strnlen(data, property.length));
        }
        offset += paddedToFour(property.length);
    }
    return true;
}

}  // namespace

// Answers an empty text on failure, with the first reason found in the error. The file is tested
// on its own first, so that an unreadable one is not reported as lacking a resource.
std::string readPluginEntryPoint(const std::string& path, std::string* error)
{
    Bytes section, pipl;
    PiplProperties properties;
    if (!std::ifstream(path, std::ios::binary)) {
        *error = "cannot read " + path;
    } else if (!findSection(path, QM_RESOURCE_SECTION, &section) || !findResource(section, "PiPL", kPiplResourceId, &pipl)) {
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

// The type is four characters and a terminator. Unlike readPluginEntryPoint, failure comes without
// a reason.
bool readPluginResource(const std::string& path, const char (&type)[5], int32_t id, std::vector<char>* data)
{
    Bytes section;
    return findSection(path, QM_RESOURCE_SECTION, &section) && findResource(section, type, id, data);
}

std::unique_ptr<PluginModule> PluginModule::load(const std::string& path, std::string* error)
{
    std::string entryName = readPluginEntryPoint(path, error);
    if (entryName.empty()) return nullptr;
    // RTLD_NOW makes unresolved symbols fail here, with a message, rather than at the first call;
    // RTLD_LOCAL keeps the plug-in's symbols from being used by libraries loaded later.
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
    // When dlclose fails, both pointers are kept and the module stays as it was. After success
    // they are cleared, so a second call reports the library as already freed.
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
    // Needs a loaded library: freeLibrary clears the entry point.
    return entryPoint_(caller, selector, message);
}

}  // namespace qmhost
