// Native failures travel as these exceptions, thrown by pointer and deleted by the catcher, until a
// native's guard raises them in Java or a host callback reports them.
#pragma once

#include <jni.h>

#include <exception>

#include "sdk/ASTypes.h"

class QuillmorphException : public std::exception {
public:
    QuillmorphException() = default;
    ~QuillmorphException() override = default;

    // Makes the matching Java exception pending in `env`.
    virtual void raiseInJava(JNIEnv* env);
    // A new text (delete[] it) describing the failure; `env` may be null where Java is not needed.
    virtual char* describe(JNIEnv* env);

    // Shows or prints the failure once: through Java once the engine is initialised, else in the
    // host's error alert. Never lets an exception out.
    void report(JNIEnv* env);
};

class StringException : public QuillmorphException {
public:
    // `format` is always a fixed text of the system; outside text only ever enters as an argument.
    explicit StringException(const char* format, ...) __attribute__((format(printf, 2, 3)));
    ~StringException() override;

    void raiseInJava(JNIEnv* env) override;
    char* describe(JNIEnv* env) override;

    static constexpr size_t kMaxMessage = 1023;

private:
    char* message;
};

class ASErrException : public QuillmorphException {
public:
    explicit ASErrException(ASErr code) : code(code) {}

    void raiseInJava(JNIEnv* env) override;
    char* describe(JNIEnv* env) override;

private:
    ASErr code;
};

class JThrowableException : public QuillmorphException {
public:
    explicit JThrowableException(jthrowable throwable) : throwable(throwable) {}

    // Throws the very same Throwable again; gives up the local reference, so it runs once.
    void raiseInJava(JNIEnv* env) override;
    char* describe(JNIEnv* env) override;

private:
    jthrowable throwable;
};

class JThrowableClassException : public QuillmorphException {
public:
    explicit JThrowableClassException(jclass exceptionClass) : exceptionClass(exceptionClass) {}

    void raiseInJava(JNIEnv* env) override;
    char* describe(JNIEnv* env) override;

private:
    jclass exceptionClass;
};

// A new text holding a copy of `text`.
char* copyText(const char* text);

// What host callbacks and the engine's initialisation do with a caught failure: report it, log
// "Exception: %s" with its description, delete it.
void reportAndLog(JNIEnv* env, QuillmorphException* failure);
// The same for a failure from outside the family: reported as a plain QuillmorphException, not logged.
void reportUnknownFailure(JNIEnv* env);
