// Records made from their JSON text by type, for replies whose payload type the caller names.
#pragma once

#include <optional>
#include <string_view>

#include "framework/core/MapperJsonHelper.h"

namespace qk {

class ClassFactory {
public:
    // The record read from the text, or nothing (logged with the record's type) when it does not read.
    template <class T>
    static std::optional<T> GetClassByName(std::string_view data) {
        return MapperJsonHelper::ToObject<T>(data);
    }
};

}  // namespace qk
