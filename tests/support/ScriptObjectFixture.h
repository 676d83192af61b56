// For the tests of the objects scripts make for the host to call back (tools, live effects,
// annotators): an engine with a document, and the lists their natives answer read back as what
// each listed object's toString says.
#pragma once

#include <string>
#include <vector>

#include "tests/support/ItemFixture.h"

class ScriptObjectFixture : public ItemFixture {
protected:
    // Each element's toString, in order; "(null)" alone for no list.
    std::vector<std::string> listTexts(jobject list)
    {
        if (!list) return {"(null)"};
        jclass listClass = env->FindClass("java/util/List");
        jmethodID size = env->GetMethodID(listClass, "size", "()I");
        jmethodID get = env->GetMethodID(listClass, "get", "(I)Ljava/lang/Object;");
        jint count = env->CallIntMethod(list, size);
        EXPECT_FALSE(env->ExceptionCheck());
        std::vector<std::string> texts;
        for (jint i = 0; i < count; ++i) {
            jobject element = env->CallObjectMethod(list, get, i);
            EXPECT_FALSE(env->ExceptionCheck());
            texts.push_back(text(element));
            env->DeleteLocalRef(element);
        }
        env->DeleteLocalRef(listClass);
        return texts;
    }
    // A static list native of the class: what it lists, and the list itself when asked for.
    std::vector<std::string> listed(jclass cls, const char* native, jobject* list = nullptr)
    {
        jobject answered = this->native<jobject>(cls, native, "()Ljava/util/ArrayList;");
        EXPECT_TRUE(thrown.className.empty()) << thrown.message;
        if (list) *list = answered;
        return listTexts(answered);
    }
    jstring newString(const char* text) { return text ? env->NewStringUTF(text) : nullptr; }
};
