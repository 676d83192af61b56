// A test's own way into the VM the plug-in started, to read what the Java side recorded.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

// The VM options every test runs with: -Xcheck:jni makes JNI misuse visible in the output.
extern const std::vector<std::string> kTestJvmOptions;

// The calling thread's environment in the process's VM, or null when no VM runs.
JNIEnv* attachToJava();
// A class as the plug-in sees it: through the loader's own class loader.
jclass findCoreClass(JNIEnv* env, const char* slashName);
// The lines a Java class recorded in its static `calls` list.
std::vector<std::string> recordedCalls(JNIEnv* env, const char* slashName);
int staticIntField(JNIEnv* env, const char* slashName, const char* field);
void setStaticIntField(JNIEnv* env, const char* slashName, const char* field, jint value);
void setStaticBooleanField(JNIEnv* env, const char* slashName, const char* field, bool value);
// Makes the Java callback named "Class.method" throw once it has recorded its call; null for none.
void makeJavaCallbackFail(JNIEnv* env, const char* callback);
// What Java's System.out receives from now on, until readCapturedOutput.
void captureJavaOutput(JNIEnv* env);
std::string readCapturedOutput(JNIEnv* env);
// The dotted name of a Java object's class, or "(null)".
std::string javaClassName(JNIEnv* env, jobject object);
// A Java string as UTF-8 text.
std::string javaText(JNIEnv* env, jstring text);
