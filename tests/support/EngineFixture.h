// An engine started in the test's own process, from a plug-in object linked into the test, with a
// plug-in folder laid out in a temporary directory.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/QuillmorphEngine.h"
#include "engine/QuillmorphException.h"
#include "host/Host.h"
#include "host/PluginFolder.h"
#include "plugin/QuillmorphPlugin.h"
#include "plugin/Suites.h"
#include "tests/support/InProcessEngine.h"
#include "tests/support/JavaAccess.h"

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Tests of another Java side override this.
    virtual std::string loaderJar() const { return QM_LOADER_JAR; }

    // Acquires the second suite table and initialises the engine, as post-start-up does.
    void initializeEngine();
    qmhost::Host& host() { return qmhost::Host::instance(); }
    // A new text from `describe`, as a string.
    static std::string description(QuillmorphException* failure, JNIEnv* env);
    // The description of the failure `work` throws, or "(nothing thrown)"; nothing stays pending.
    std::string failureOf(const std::function<void()>& work);
    // An object of a core class made without running its constructor, with int fields set; a local
    // reference of the test's.
    jobject allocate(const char* className, std::initializer_list<std::pair<const char*, jint>> intFields = {});
    void setIntField(jobject object, const char* field, jint value);
    jint intField(jobject object, const char* field);
    // The art handles of an ItemList's items, each with its Java class's simple name.
    std::vector<std::pair<uint32_t, std::string>> listedItems(jobject list);

    InProcessEngine started;
    std::string temporaryRoot;
    std::string folder;  // with its trailing separator
    std::unique_ptr<QuillmorphPlugin> plugin;
    QuillmorphEngine* engine = nullptr;
    JNIEnv* env = nullptr;
};
