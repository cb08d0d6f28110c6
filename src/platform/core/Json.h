#pragma once
// The JSON library itself, for the files that read or write JSON values.
// Headers name `platform::Json` through FieldCodec.h, which only declares
// it: parsing the library costs seconds per translation unit, so only the
// readers (the scene loader, the codecs, the config files) pay for it.
#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"
