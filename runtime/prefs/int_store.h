#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/prefs/results.h"

namespace tw::prefs {

// What game code needs from a preferences store: signed 32-bit integers by case-sensitive key.
// Code written against this can run on the persistent store or on an in-memory fake.
class IntStore {
public:
    virtual ~IntStore() = default;

    [[nodiscard]] virtual int32_t getInt(std::string_view key, int32_t defaultValue = 0) const = 0;
    virtual void setInt(std::string_view key, int32_t value) = 0;
    // As setInt, telling the caller whether the value reached the disk.
    [[nodiscard]] virtual WriteResult trySetInt(std::string_view key, int32_t value) {
        setInt(key, value);
        return {};
    }

protected:
    IntStore() = default;
    IntStore(const IntStore&) = default;
    IntStore(IntStore&&) = default;
    IntStore& operator=(const IntStore&) = default;
    IntStore& operator=(IntStore&&) = default;
};

}  // namespace tw::prefs
