/*
 * Brings the plug-in's engine up in the calling process in stages, and takes its surroundings down
 * again. Starting lays out a plug-in folder, makes the plug-in object with the host's reference,
 * acquires the first suites and constructs the engine; initialising needs that plug-in and engine
 * to exist. Each stage stores its result in the caller's InProcessEngine as soon as it has it, so
 * stopInProcessEngine can clean up after a start that failed halfway.
 */
#include "tests/support/InProcessEngine.h"

#include <cstdio>
#include <filesystem>

#include "engine/QuillmorphException.h"
#include "host/Host.h"
#include "host/PluginFolder.h"
#include "plugin/Suites.h"

bool startInProcessEngine(InProcessEngine* started, const std::string& loaderJar, const std::string& coreJar,
                          const std::vector<std::string>& jvmOptions, std::string* error)
{
    started->temporaryRoot = qmhost::makeTemporaryFolder("qmengine");
    if (started->temporaryRoot.empty()) {
        *error = "cannot make a temporary folder";
        return false;
    }
    qmhost::PluginFolderLayout layout;
    layout.loaderJar = loaderJar;
    layout.coreJar = coreJar;
    layout.jvmOptions = jvmOptions;
    std::string pluginPath = qmhost::layOutPluginFolder(started->temporaryRoot, layout, error);
    if (pluginPath.empty()) return false;
    started->folder = started->temporaryRoot + "/";
    qmhost::Host& host = qmhost::Host::instance();
    // Comes before the message is filled, because the plug-in object is linked into this process
    // and takes its reference from the host that adopts the path here.
    host.adoptPlugin(pluginPath);
    host.fillJavaRegistry(QM_JDK_HOME);

    PluginMessage message{};
    message.self = host.pluginRef();
    message.basic = host.basicSuite();
    started->plugin = std::make_unique<QuillmorphPlugin>(&message);
    // acquireSuites answers an error code, so a nonzero value means failure.
    if (started->plugin->acquireSuites(startupSuites)) {
        *error = "cannot acquire the start-up suites";
        return false;
    }
    try {
        started->engine = new QuillmorphEngine(started->folder.c_str());
    } catch (QuillmorphException* failure) {
        // Described without a Java environment: the constructor threw, so there is no engine to
        // ask for one.
        std::unique_ptr<char[]> text(failure->describe(nullptr));
        *error = std::string("the engine did not start: ") + text.get();
        delete failure;
        return false;
    }
    started->env = started->engine->getEnv();
    return started->env != nullptr;
}

bool initializeInProcessEngine(InProcessEngine* started)
{
    if (started->plugin->acquireSuites(postStartupSuites)) return false;
    started->engine->initialize();
    return started->engine->isInitialized();
}

bool startBenchmarkEngine(InProcessEngine* started, const std::string& coreJar)
{
    // Printed when initialising fails, as that step reports no reason of its own; a failing start
    // step overwrites it. The || below also keeps initialising from running after a failed start,
    // when the plug-in may be null.
    std::string error = "the engine did not initialise";
    if (!startInProcessEngine(started, QM_LOADER_JAR, coreJar, {"-Djava.awt.headless=true", "-Dfile.encoding=UTF-8"},
                              &error) ||
        !initializeInProcessEngine(started)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    qmhost::Host::instance().setRecordingCalls(false);
    return true;
}

void stopInProcessEngine(InProcessEngine* started)
{
    // The plug-in is null when the start failed before making it, for example while laying out the
    // folder.
    if (started->plugin) {
        started->plugin->releaseSuites(startupSuites);
        started->plugin->releaseSuites(postStartupSuites);
    }
    // Selects the overload that reports through an error code, so a file that cannot be removed
    // does not throw during clean-up.
    std::error_code ignored;
    if (!started->temporaryRoot.empty()) std::filesystem::remove_all(started->temporaryRoot, ignored);
}
