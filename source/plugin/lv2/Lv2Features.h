#pragma once

#include <lv2/core/lv2.h>

#include <cstring>

/** The data of the features a host hands over, by URI. */
class Lv2Features final
{
public:
    /** The data of the feature with this URI, or null when the host offers none. */
    template <typename Data>
    static Data* find (const LV2_Feature* const* features, const char* uri) noexcept
    {
        for (auto* const* feature = features; feature != nullptr && *feature != nullptr; ++feature)
            if ((*feature)->URI != nullptr && std::strcmp ((*feature)->URI, uri) == 0)
                return static_cast<Data*> ((*feature)->data);

        return nullptr;
    }

private:
    Lv2Features() = delete;
};
