// The table of tokens that stand in Java for memory the plug-in owns.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "engine/TokenTable.h"

namespace {

struct Record {
    int value;
};

TEST(TokenTableTest, IssuedTokensAreDistinctPositiveIntsThatResolveToTheirMemory)
{
    Record records[3] = {{1}, {2}, {3}};
    std::set<uint32_t> tokens;
    for (Record& record : records) {
        uint32_t token = issueToken(&record);
        EXPECT_NE(token, kNoToken);
        // Java's int is signed. A token that is positive there has the same value on both sides,
        // which the round trip below confirms.
        EXPECT_GT(tokenToJava(token), 0) << "a token crosses to Java as a positive int";
        EXPECT_EQ(tokenFromJava(tokenToJava(token)), token);
        EXPECT_EQ(resolveToken<Record>(token), &record);
        tokens.insert(token);
    }
    EXPECT_EQ(tokens.size(), 3u);
    // The table is shared by the whole process, so each test takes back what it issued.
    for (uint32_t token : tokens) revokeToken(token);
}

TEST(TokenTableTest, TokensTheTableDidNotIssueOrHasRevokedResolveToNothing)
{
    Record record{7};
    uint32_t live = issueToken(&record);
    uint32_t revoked = issueToken(&record);
    revokeToken(revoked);
    // In order: the value for no token, a revoked token, a number well beyond the one just issued,
    // the last of the range, and a negative int as Java could pass it.
    const uint32_t refused[] = {kNoToken, revoked, live + 1000, kLastToken, tokenFromJava(-5)};
    for (uint32_t token : refused) {
        SCOPED_TRACE(token);
        EXPECT_EQ(resolveToken<Record>(token), nullptr);
        revokeToken(token);  // harmless
    }
    EXPECT_EQ(resolveToken<Record>(live), &record) << "revoking other tokens leaves this one";
    // The address is the same; only the requested type differs.
    EXPECT_EQ(resolveToken<int>(live), nullptr) << "a token resolves only for the type it was issued for";
    revokeToken(live);
    EXPECT_EQ(resolveToken<Record>(live), nullptr);
}

TEST(TokenTableTest, NullMemoryGetsNoTokenAndRevokedTokensAreNotHandedOutAgainAtOnce)
{
    EXPECT_EQ(issueToken<Record>(nullptr), kNoToken);
    Record record{1};
    uint32_t first = issueToken(&record);
    revokeToken(first);
    // The same memory is registered again right after the revocation. With the old number back in
    // use, a stale token kept in Java would resolve again.
    uint32_t second = issueToken(&record);
    EXPECT_NE(second, first);
    revokeToken(second);
}

TEST(TokenTableTest, ScopedTokensAreRevokedWhenTheScopeEnds)
{
    // Counts are compared with this one and not with zero, so tokens that are live for other
    // reasons do not matter.
    size_t before = liveTokenCount();
    Record record{4};
    // Declared outside the block, so that the number can still be asked for after the destructor
    // has run.
    uint32_t token;
    {
        ScopedToken scoped(&record);
        token = scoped.value();
        EXPECT_EQ(tokenFromJava(scoped.javaValue()), token);
        EXPECT_EQ(resolveToken<Record>(token), &record);
        EXPECT_EQ(liveTokenCount(), before + 1);
    }
    EXPECT_EQ(resolveToken<Record>(token), nullptr);
    EXPECT_EQ(liveTokenCount(), before);
}

TEST(TokenTableTest, ThreadsIssueResolveAndRevokeConcurrently)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 2000;
    std::atomic<int> wrong{0};
    // Thread t touches only kept[t] and records[t], and both vectors have their full size before
    // the threads start, so they need no lock. The counter is shared and therefore atomic.
    std::vector<std::vector<uint32_t>> kept(kThreads);
    std::vector<std::thread> threads;
    std::vector<Record> records(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                uint32_t token = issueToken(&records[t]);
                if (resolveToken<Record>(token) != &records[t]) ++wrong;
                // Odd rounds revoke and even ones keep, so numbers are given back while others
                // stay live.
                if (round % 2)
                    revokeToken(token);
                else
                    kept[t].push_back(token);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
    std::set<uint32_t> distinct;
    for (const auto& tokens : kept) distinct.insert(tokens.begin(), tokens.end());
    // 8 threads keep 1000 tokens each; a number issued twice among these 8000 would make the set
    // smaller.
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kThreads * kRounds / 2)) << "no live token was issued twice";
    for (uint32_t token : distinct) revokeToken(token);
}

}  // namespace
