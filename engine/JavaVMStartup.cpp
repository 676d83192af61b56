// Starts the Java VM inside the host: finds the installed runtime through the registry, loads its VM
// library, creates the VM with the loader archive on its class path and the options of jvm.ini, then
// initialises the loader, fills the binding cache and registers the natives.
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/LocalFrame.h"
#include "engine/QuillmorphEngine.h"
#include "engine/QuillmorphException.h"
#include "plugin/QuillmorphPlugin.h"
#include "sdk/win32/Windows.h"

namespace {

using CreateJavaVM = jint (*)(JavaVM** vm, void** env, void* arguments);

// Names the folder below the runtime's lib folder that holds the VM library, and appears again in
// the error message when no such library is there.
constexpr char kVmType[] = "server";
constexpr char kJavaRuntimeKey[] = "Software\\JavaSoft\\Java Runtime Environment";
constexpr DWORD kVersionSize = 64;
constexpr DWORD kJavaHomeSize = 260;
constexpr size_t kPathSize = 1024;
constexpr int kMaxOptions = 128;
constexpr size_t kMaxOptionLength = 2047;
constexpr int kJvmIniPieceSize = 512;  // pieces of at most 511 characters
constexpr char kDebugSetting[] = "QUILLMORPH_JVM_DEBUG";
constexpr const char* kDebugOptions[] = {"-Xdebug", "-Xnoagent", "-Djava.compiler=NONE",
                                         "-Xrunjdwp:transport=dt_socket,address=8000,server=y,suspend=n"};

// Asks for the value twice: first without a buffer, to learn its type and size, then for the data
// itself. A missing value, one that is not REG_SZ or one too long for the buffer gives false, and
// the buffer must then not be read.
bool queryRegistryString(HKEY key, const char* valueName, char* buffer, DWORD bufferSize)
{
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key, valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
    // The test is strict so that one byte stays free for the NUL: with the 64 bytes of a version
    // buffer, a value of 63 bytes is read and one of 64 is refused.
    if (type != REG_SZ || size >= bufferSize) return false;
    // Goes in as the capacity of the buffer and comes back as the number of bytes read, which is
    // where the terminator then belongs.
    DWORD readSize = bufferSize;
    if (RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &readSize) != ERROR_SUCCESS)
        return false;
    // The registry need not store the terminating NUL; the size test left room for it.
    buffer[readSize < bufferSize ? readSize : bufferSize - 1] = '\0';
    return true;
}

// Closes the keys it was given when it goes out of scope, whatever way getJavaHome leaves.
class OpenKeys {
public:
    // Closes in reverse order of opening, so the version's subkey goes before the key it was
    // opened from.
    ~OpenKeys()
    {
        for (int i = count - 1; i >= 0; --i) RegCloseKey(keys[i]);
    }
    // There is room for two keys, as many as getJavaHome opens; opening a third there needs a
    // larger array.
    void add(HKEY key) { keys[count++] = key; }

private:
    HKEY keys[2] = {};
    int count = 0;
};

// Follows two steps: CurrentVersion names a subkey, and that subkey's JavaHome is the folder. If
// CurrentVersion is "1.8", JavaHome is read from the subkey "1.8". The caller's buffer must hold
// kJavaHomeSize bytes, since the pointer carries no size. Failures are thrown as pointers, so a
// handler must catch a pointer type.
void getJavaHome(char* javaHome)
{
    OpenKeys open;
    HKEY runtimeKey = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kJavaRuntimeKey, 0, KEY_READ, &runtimeKey) != ERROR_SUCCESS)
        throw new StringException("Error opening registry key 'Software\\JavaSoft\\Java Runtime Environment");
    // Handed over as soon as it is open, so that each throw below still closes it.
    open.add(runtimeKey);
    char version[kVersionSize];
    if (!queryRegistryString(runtimeKey, "CurrentVersion", version, sizeof(version)))
        throw new StringException(
            "Failed to read registry key 'Software\\JavaSoft\\Java Runtime Environment\\CurrentVersion'");
    HKEY versionKey = nullptr;
    if (RegOpenKeyExA(runtimeKey, version, 0, KEY_READ, &versionKey) != ERROR_SUCCESS)
        throw new StringException("Error opening registry key 'Software\\JavaSoft\\Java Runtime Environment\\%s'",
                                  version);
    open.add(versionKey);
    if (!queryRegistryString(versionKey, "JavaHome", javaHome, kJavaHomeSize))
        throw new StringException(
            "Failed to read registry key 'Software\\JavaSoft\\Java Runtime Environment\\%s\\JavaHome'", version);
}

// Builds the path into a buffer that must hold kPathSize bytes: "/opt/jre" and "server" give
// "/opt/jre/lib/server/libjvm.so". Testing for the file before loading it keeps a missing VM apart
// from one that is there but fails to load.
void locateJvmLibrary(const char* javaHome, const char* vmType, char* path)
{
    std::snprintf(path, kPathSize, "%s/lib/%s/libjvm.so", javaHome, vmType);
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES)
        throw new StringException("No JVM of type `%s' found at `%s'", vmType, path);
}

// On success the library stays loaded and its handle is dropped, because the returned function,
// and later the VM itself, run from its code.
CreateJavaVM loadJvmLibrary(const char* vmType)
{
    char javaHome[kJavaHomeSize];
    getJavaHome(javaHome);
    char path[kPathSize];
    locateJvmLibrary(javaHome, vmType, path);
    HMODULE library = LoadLibraryA(path);
    if (!library) throw new StringException("Cannot load JVM at %s", path);
    FARPROC create = GetProcAddress(library, "JNI_CreateJavaVM");
    // Looked up only to test that the library offers it; the arguments are filled in by
    // JvmOptions::fillInitArgs.
    FARPROC defaults = GetProcAddress(library, "JNI_GetDefaultJavaVMInitArgs");
    if (!create || !defaults) throw new StringException("Cannot find JNI interfaces in: %s", path);
    return reinterpret_cast<CreateJavaVM>(create);
}

// The options handed to the VM; owns their texts until it is destroyed, after the VM exists.
class JvmOptions {
public:
    JvmOptions() = default;
    ~JvmOptions()
    {
        for (int i = 0; i < count; ++i) delete[] options[i].optionString;
    }
    // A copy would hold the same text pointers, and both destructors would delete them.
    JvmOptions(const JvmOptions&) = delete;
    JvmOptions& operator=(const JvmOptions&) = delete;

    // One of the system's fixed option formats, filled with its arguments.
    void addFormatted(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        // Holds 2047 characters and the NUL; vsnprintf cuts a longer result to fit.
        char text[kMaxOptionLength + 1];
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(text, sizeof(text), format, arguments);
        va_end(arguments);
        add(text);
    }

    // A text taken unchanged. Beyond the VM's limit of options, further ones are not passed.
    void add(const char* text)
    {
        if (count == kMaxOptions) return;
        size_t length = strnlen(text, kMaxOptionLength);
        char* option = new char[length + 1];
        std::memcpy(option, text, length);
        option[length] = '\0';
        options[count].optionString = option;
        options[count].extraInfo = nullptr;
        ++count;
        // An empty option is stored and counted but not logged. The plug-in pointer may be null,
        // and the option is then added silently.
        if (length > 0 && gPlugin) gPlugin->log("JVM Option: %s", option);
    }

    // Hands out a pointer to this object's own array, not a copy, so the object must outlive the
    // call that creates the VM.
    void fillInitArgs(JavaVMInitArgs* arguments)
    {
        arguments->version = JNI_VERSION_1_4;
        arguments->nOptions = count;
        arguments->options = options;
        // Lets the VM skip unknown options that begin with -X or an underscore, where it would
        // otherwise refuse to start.
        arguments->ignoreUnrecognized = JNI_TRUE;
    }

private:
    JavaVMOption options[kMaxOptions] = {};
    int count = 0;
};

// The cast is needed because isspace is undefined for negative values, which a plain char above
// 127 can become.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Each piece of a line, of at most 511 characters, is one option once trimmed; '#' pieces are
// comments. A blank piece is passed as an empty option.
void addJvmIniOptions(const char* javaFolder, JvmOptions& options)
{
    // The sizeof counts the NUL too, so the longest folder, 1023 characters, still fits with the 7
    // of the file name.
    char path[kPathSize + sizeof("jvm.ini")];
    std::snprintf(path, sizeof(path), "%sjvm.ini", javaFolder);
    FILE* file = std::fopen(path, "r");
    // The file is optional: without it the VM starts with the options added so far.
    if (!file) return;
    char piece[kJvmIniPieceSize];
    // fgets stops after a newline or 511 characters, so a line of 600 characters arrives as pieces
    // of 511 and 89 and becomes two options.
    while (std::fgets(piece, sizeof(piece), file)) {
        char* start = piece;
        while (*start && isBlank(*start)) ++start;
        if (*start == '#') continue;
        char* end = start + std::strlen(start);
        while (end > start && isBlank(end[-1])) --end;
        *end = '\0';
        options.add(start);
    }
    std::fclose(file);
}

// Only the exact text "1" turns debugging on; "true", "01" or an unset variable leaves it off.
bool isDebuggingOn()
{
    const char* setting = std::getenv(kDebugSetting);
    return setting && std::strcmp(setting, "1") == 0;
}

}  // namespace

void QuillmorphEngine::createJavaVM(JNIEnv** env)
{
    CreateJavaVM create = loadJvmLibrary(kVmType);
    char javaFolder[kPathSize];
    // Joined without a separator, so the home folder must end in one: "/opt/qm/" gives
    // "/opt/qm/Core/Java/".
    std::snprintf(javaFolder, sizeof(javaFolder), "%sCore/Java/", homeFolder);
    JvmOptions options;
    // The two paths go in first so that a long jvm.ini cannot crowd them out: 126 of the 128
    // places remain for its pieces, and the debug options get what is left after those.
    options.addFormatted("-Djava.class.path=%sloader.jar", javaFolder);
    options.addFormatted("-Djava.library.path=%slib", javaFolder);
    addJvmIniOptions(javaFolder, options);
    if (isDebuggingOn())
        for (const char* option : kDebugOptions) options.add(option);
    JavaVMInitArgs arguments;
    options.fillInitArgs(&arguments);
    jint result = create(&vm, reinterpret_cast<void**>(env), &arguments);
    if (result < 0) {
        // getEnv takes a null vm to mean that there is no VM, so a failed start must not leave a
        // value here.
        vm = nullptr;
        if (gPlugin) gPlugin->log("Error creataing Java VM: %i", result);
        throw new StringException("Unable to create Java VM.");
    }
}

void QuillmorphEngine::findLoader(JNIEnv* env)
{
    jclass loader = env->FindClass("com/quillmorph/loader/Loader");
    if (!loader) {
        // The Java exception of the failed lookup must not stay pending once the clearer message
        // below replaces it.
        env->ExceptionClear();
        throw new StringException(
            "Unable to load loader.jar. Make sure that the java folder was copied together with the Quillmorph plugin.");
    }
    // The global reference keeps the class loaded after the local frame is gone, and with it the
    // method IDs below. From here on findClass asks the loader first.
    replaceGlobalRef(env, clsLoader, static_cast<jclass>(takeGlobalRef(env, loader)));
    midLoaderInit = getStaticMethodID(env, clsLoader, "init", "(Ljava/lang/String;)V");
    midLoaderReload = getStaticMethodID(env, clsLoader, "reload", "()Ljava/lang/String;");
    midLoaderLoadClass = getStaticMethodID(env, clsLoader, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
}

// The order matters: the frame can be pushed only once the VM has given an environment, and
// findLoader must set the class and method IDs before init is called. The caller owns the frame,
// so local references made here last until the caller pops it.
void QuillmorphEngine::startJavaVM(LocalFrame& frame)
{
    JNIEnv* env = nullptr;
    createJavaVM(&env);
    frame.push(env);
    findLoader(env);
    jstring folder = env->NewStringUTF(homeFolder);
    throwPendingException(env);
    // Uses the reporting form, so an exception from the loader's init is reported and the start
    // goes on.
    callStaticVoidMethodReport(env, clsLoader, midLoaderInit, folder);
    env->DeleteLocalRef(folder);
    cacheJavaBindings(env);
    registerAllNatives(env);
}
