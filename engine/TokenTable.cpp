#include "engine/TokenTable.h"

#include <mutex>
#include <unordered_map>

namespace {

struct Issued {
    void* memory;
    const std::type_info* type;
};

class TokenTable {
public:
    uint32_t issue(void* memory, const std::type_info& type)
    {
        if (!memory) return kNoToken;
        std::lock_guard<std::mutex> lock(mutex);
        uint32_t token = nextFreeToken();
        issued[token] = Issued{memory, &type};
        return token;
    }

    void* resolve(uint32_t token, const std::type_info& type)
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = issued.find(token);
        if (found == issued.end() || *found->second.type != type) return nullptr;
        return found->second.memory;
    }

    void revoke(uint32_t token)
    {
        std::lock_guard<std::mutex> lock(mutex);
        issued.erase(token);
    }

    size_t liveCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return issued.size();
    }

private:
    // Counts upwards and wraps to 1 after the last token, so that a revoked token is not handed out
    // again until every other value has been; live tokens are skipped.
    uint32_t nextFreeToken()
    {
        do {
            last = last >= kLastToken ? 1 : last + 1;
        } while (issued.count(last));
        return last;
    }

    std::mutex mutex;
    std::unordered_map<uint32_t, Issued> issued;
    uint32_t last = kNoToken;
};

// Never destroyed: finalizers may still resolve tokens while the process exits.
TokenTable& table()
{
    static TokenTable* tokens = new TokenTable;
    return *tokens;
}

}  // namespace

uint32_t issueToken(void* memory, const std::type_info& type) { return table().issue(memory, type); }

void* resolveToken(uint32_t token, const std::type_info& type) { return table().resolve(token, type); }

void revokeToken(uint32_t token) { table().revoke(token); }

size_t liveTokenCount() { return table().liveCount(); }
