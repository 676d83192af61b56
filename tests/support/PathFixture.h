// Paths for tests: path art built in the host model from anchors, its segments read back, and the
// static natives of SegmentList and Curve called through JNI as Java calls them.
#pragma once

#include <cstring>
#include <vector>

#include "host/PathSuites.h"
#include "tests/support/ItemFixture.h"

class PathFixture : public ItemFixture {
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        segmentListClass = globalClass("com/quillmorph/ai/SegmentList");
        curveClass = globalClass("com/quillmorph/ai/Curve");
        qmhost::clearPathCalls();
    }
    void TearDown() override
    {
        for (jclass cls : {segmentListClass, curveClass})
            if (cls) env->DeleteGlobalRef(cls);
        ItemFixture::TearDown();
    }

    // A segment whose handles lie on its anchor.
    static qmhost::Segment corner(float x, float y) { return qmhost::Segment{{x, y}, {x, y}, {x, y}, true}; }
    uint32_t newPath(const std::vector<qmhost::Segment>& segments, bool closed = false)
    {
        return qmhost::artwork().newPath(layerArt, segments, closed);
    }
    static std::vector<qmhost::Segment>& segmentsOf(uint32_t path) { return qmhost::artwork().findArt(path)->segments; }
    // Every segment's anchor, handles, corner and selection, to compare a path with itself.
    static std::vector<float> geometryOf(uint32_t path)
    {
        std::vector<float> values;
        for (const qmhost::Segment& s : segmentsOf(path))
            values.insert(values.end(), {s.anchor.x, s.anchor.y, s.in.x, s.in.y, s.out.x, s.out.y,
                                         static_cast<float>(s.corner), static_cast<float>(s.selection)});
        return values;
    }

    jfloatArray floats(const std::vector<float>& values)
    {
        jfloatArray array = env->NewFloatArray(static_cast<jsize>(values.size()));
        env->SetFloatArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
        EXPECT_FALSE(env->ExceptionCheck());
        return array;
    }
    std::vector<float> valuesOf(jfloatArray array)
    {
        std::vector<float> values(static_cast<size_t>(env->GetArrayLength(array)));
        env->GetFloatArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
        EXPECT_FALSE(env->ExceptionCheck());
        return values;
    }
    // The corner slot of a segment record holds an int's bits.
    static int32_t bitsOf(float value)
    {
        int32_t bits = 0;
        std::memcpy(&bits, &value, sizeof(bits));
        return bits;
    }
    static float floatWithBits(int32_t bits)
    {
        float value = 0;
        std::memcpy(&value, &bits, sizeof(value));
        return value;
    }

    // Static natives of SegmentList and Curve; each call takes what the native left pending into
    // `thrown`.
    template <class... Arguments>
    jint segmentsInt(const char* name, const char* descriptor, Arguments... arguments)
    {
        return native<jint>(segmentListClass, name, descriptor, arguments...);
    }
    template <class... Arguments>
    jshort segmentsShort(const char* name, const char* descriptor, Arguments... arguments)
    {
        return native<jshort>(segmentListClass, name, descriptor, arguments...);
    }
    template <class... Arguments>
    void segmentsVoid(const char* name, const char* descriptor, Arguments... arguments)
    {
        native<void>(segmentListClass, name, descriptor, arguments...);
    }
    template <class... Arguments>
    jdouble curveDouble(const char* name, const char* descriptor, Arguments... arguments)
    {
        return native<jdouble>(curveClass, name, descriptor, arguments...);
    }
    template <class... Arguments>
    void curveVoid(const char* name, const char* descriptor, Arguments... arguments)
    {
        native<void>(curveClass, name, descriptor, arguments...);
    }

    jint documentInt() const { return static_cast<jint>(document); }

    jclass segmentListClass = nullptr;
    jclass curveClass = nullptr;

private:
    jclass globalClass(const char* name)
    {
        jclass local = findCoreClass(env, name);
        auto global = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        return global;
    }
};
